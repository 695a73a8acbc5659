/*
 * Keeps one shared theme object and rebuilds its colours when the brightness changes. Palette
 * events of the desktop and an explicit choice both end in apply(), which stores the brightness,
 * rebuilds the roles and then signals. The colour lists are put together on each read, from fixed
 * accents and the current roles.
 */
#include "theme/app_theme.h"

#include "theme/status_colors.h"
#include "theme/tone.h"

#include <QEvent>
#include <QGuiApplication>
#include <QJSEngine>
#include <QPalette>

namespace {

// Qt 6.4 has no colour-scheme hint; a dark window colour in the desktop's palette is the sign.
bool desktopPrefersDark() {
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

} // namespace

AppTheme::AppTheme(QObject *parent) : QObject(parent) {
    apply(desktopPrefersDark());
    qApp->installEventFilter(this);
}

AppTheme *AppTheme::instance() {
    static AppTheme *theme = new AppTheme(qApp);
    return theme;
}

AppTheme *AppTheme::create(QQmlEngine *, QJSEngine *) {
    AppTheme *theme = instance();
    // The object is shared with C++ and has the application as its parent, so the QML engine must
    // not delete it.
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    return theme;
}

void AppTheme::setDark(bool dark) {
    // Set even when the brightness stays the same, so that later palette changes cannot override
    // the choice.
    m_explicit = true;
    apply(dark);
}

bool AppTheme::eventFilter(QObject *watched, QEvent *event) {
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && !m_explicit)
        apply(desktopPrefersDark());
    // The filter only watches: the base class returns false, so the event still reaches its
    // target.
    return QObject::eventFilter(watched, event);
}

void AppTheme::apply(bool dark) {
    // m_dark starts as false, so comparing it alone would skip the first build on a light desktop;
    // an invalid primary shows that nothing has been built yet.
    if (dark == m_dark && m_colors.primary.isValid())
        return;
    m_dark = dark;
    m_colors = buildTheme(dark ? Brightness::Dark : Brightness::Light);
    Q_EMIT changed();
}

namespace {

// The colour of each kind of status, in the order of MonitorStatus::Kind.
template <typename ColorOf> QVariantList byStatusKind(ColorOf colorOf) {
    QVariantList colors;
    for (auto kind : {MonitorStatus::Recording, MonitorStatus::Watching, MonitorStatus::Idle,
                      MonitorStatus::Other})
        colors.append(colorOf(kind));
    return colors;
}

} // namespace

QVariantList AppTheme::statusColors() const {
    return byStatusKind(
        [this](MonitorStatus::Kind kind) { return cardStatusColor(kind, outline()); });
}

QVariantList AppTheme::liveStatusColors() {
    return byStatusKind(&liveStatusColor);
}

QVariantList AppTheme::toneColors() const {
    QVariantList colors;
    // Follows the order in which Tone declares its values, so a tone's number is its index: Orange
    // is 1 and finds the second entry.
    for (Tone tone : {Tone::Red, Tone::Orange, Tone::Primary, Tone::Outline})
        colors.append(toneColor(tone, primary(), outline()));
    return colors;
}
