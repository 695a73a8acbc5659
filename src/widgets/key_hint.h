#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The key that works a control: sighted users read it in the tooltip, screen readers in the
// accessible description, so that the control's name stays its own label ("Play", not
// "Play (key Space)").
class KeyHint : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // "Play (key Space)"; the text alone when there is no key.
    Q_INVOKABLE [[nodiscard]] static QString tooltip(const QString &text, const QString &key);
    // "Key: Space", after the tooltip's text when that says more than the control's name
    // ("Cycle: Off. Key: C").
    Q_INVOKABLE [[nodiscard]] static QString description(const QString &detail, const QString &key);
};
