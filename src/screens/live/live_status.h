#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The colour of a monitor's status dot wherever live streams are shown: red while recording,
// green while watching or started, orange when idle, grey otherwise.
[[nodiscard]] QColor statusColor(const QString &status);

// The same rule for views.
class LiveStatus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit LiveStatus(QObject *parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE [[nodiscard]] QColor color(const QString &status) const {
        return statusColor(status);
    }
};
