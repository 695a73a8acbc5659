/*
 * Offers the colour roles of the current brightness to QML as read-only properties, with `dark` as
 * the one that can be written. The role getters read the same m_colors, which is replaced as a
 * whole, so one signal serves the bindings on all of them. QML gets the object through create()
 * and C++ through instance(), and both hand out the same one. Views need no light and dark
 * branches for these roles, since each role already holds the right colour.
 */
#pragma once

#include "theme/theme_colors.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The theme as the views see it: the colour roles of the current brightness. Follows the desktop's
// light or dark setting until something sets `dark` explicitly.
class AppTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY changed)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer NOTIFY changed)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
    Q_PROPERTY(QColor onSecondary READ onSecondary NOTIFY changed)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer NOTIFY changed)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY changed)
    Q_PROPERTY(QColor onTertiary READ onTertiary NOTIFY changed)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer NOTIFY changed)
    Q_PROPERTY(QColor error READ error NOTIFY changed)
    Q_PROPERTY(QColor onError READ onError NOTIFY changed)
    Q_PROPERTY(QColor errorContainer READ errorContainer NOTIFY changed)
    Q_PROPERTY(QColor onErrorContainer READ onErrorContainer NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY changed)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerLowest READ surfaceContainerLowest NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerLow READ surfaceContainerLow NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainer READ surfaceContainer NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest NOTIFY changed)
    Q_PROPERTY(QColor outline READ outline NOTIFY changed)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant NOTIFY changed)
    // Colours by kind, so that views pick them by the kind a model gives: status dots on cards and
    // beside live streams by MonitorStatus.Kind, log lines by Tone.
    Q_PROPERTY(QVariantList statusColors READ statusColors NOTIFY changed)
    Q_PROPERTY(QVariantList liveStatusColors READ liveStatusColors CONSTANT)
    Q_PROPERTY(QVariantList toneColors READ toneColors NOTIFY changed)

public:
    // The QML engine calls this to get the singleton, because the private constructor is closed to
    // it.
    static AppTheme *create(QQmlEngine *, QJSEngine *);
    // Creates the theme on first use as a child of the application, so the QGuiApplication must
    // exist before the first call.
    static AppTheme *instance();

    [[nodiscard]] bool dark() const { return m_dark; }
    // From the first call on, even one with the current value, changes of the desktop's palette
    // are ignored; m_explicit is not reset anywhere.
    void setDark(bool dark);

    // The accent roles come in pairs, where an `on` role is for content drawn over the role it is
    // named after. In light mode primary has tone 40 and onPrimary tone 100; in dark mode they
    // have 80 and 20.
    [[nodiscard]] QColor primary() const { return m_colors.primary; }
    [[nodiscard]] QColor onPrimary() const { return m_colors.onPrimary; }
    [[nodiscard]] QColor primaryContainer() const { return m_colors.primaryContainer; }
    [[nodiscard]] QColor onPrimaryContainer() const { return m_colors.onPrimaryContainer; }
    [[nodiscard]] QColor secondary() const { return m_colors.secondary; }
    [[nodiscard]] QColor onSecondary() const { return m_colors.onSecondary; }
    [[nodiscard]] QColor secondaryContainer() const { return m_colors.secondaryContainer; }
    [[nodiscard]] QColor onSecondaryContainer() const { return m_colors.onSecondaryContainer; }
    [[nodiscard]] QColor tertiary() const { return m_colors.tertiary; }
    [[nodiscard]] QColor onTertiary() const { return m_colors.onTertiary; }
    [[nodiscard]] QColor tertiaryContainer() const { return m_colors.tertiaryContainer; }
    [[nodiscard]] QColor onTertiaryContainer() const { return m_colors.onTertiaryContainer; }
    [[nodiscard]] QColor error() const { return m_colors.error; }
    [[nodiscard]] QColor onError() const { return m_colors.onError; }
    [[nodiscard]] QColor errorContainer() const { return m_colors.errorContainer; }
    [[nodiscard]] QColor onErrorContainer() const { return m_colors.onErrorContainer; }
    [[nodiscard]] QColor surface() const { return m_colors.surface; }
    [[nodiscard]] QColor onSurface() const { return m_colors.onSurface; }
    [[nodiscard]] QColor onSurfaceVariant() const { return m_colors.onSurfaceVariant; }
    [[nodiscard]] QColor surfaceContainerLowest() const { return m_colors.surfaceContainerLowest; }
    [[nodiscard]] QColor surfaceContainerLow() const { return m_colors.surfaceContainerLow; }
    [[nodiscard]] QColor surfaceContainer() const { return m_colors.surfaceContainer; }
    [[nodiscard]] QColor surfaceContainerHigh() const { return m_colors.surfaceContainerHigh; }
    [[nodiscard]] QColor surfaceContainerHighest() const {
        return m_colors.surfaceContainerHighest;
    }
    // Also serves as the colour of a card's dot for MonitorStatus::Other and of Tone::Outline, so
    // a change here reaches those lists too.
    [[nodiscard]] QColor outline() const { return m_colors.outline; }
    [[nodiscard]] QColor outlineVariant() const { return m_colors.outlineVariant; }
    // Changes with the theme because its entry for Other is the outline role; the remaining
    // entries are fixed accents.
    [[nodiscard]] QVariantList statusColors() const;
    // Static and declared CONSTANT because none of its colours comes from the theme.
    [[nodiscard]] static QVariantList liveStatusColors();
    // Red and orange are fixed, while the last two entries follow the theme's primary and outline.
    [[nodiscard]] QVariantList toneColors() const;

Q_SIGNALS:
    // Emitted after both m_dark and m_colors have their new values, so a handler does not see a
    // mix of two themes.
    void changed();

protected:
    // Installed on the application object, so it is called for events of other objects too and
    // should stay cheap.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit AppTheme(QObject *parent = nullptr);
    // Does nothing when the brightness is unchanged and the colours exist, so repeated calls send
    // no signal.
    void apply(bool dark);

    bool m_dark = false;
    // True once setDark() has run; until then the desktop decides the brightness.
    bool m_explicit = false;
    // Holds invalid colours until the constructor's call of apply() fills it.
    ThemeColors m_colors;
};
