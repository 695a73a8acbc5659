#pragma once

#include <QObject>
#include <QString>

// What a monitor's status word means for the dots that show it.
class MonitorStatus {
    Q_GADGET
public:
    enum Kind { Recording, Watching, Idle, Other };
    Q_ENUM(Kind)

    // "recording"; "watching" or "started"; "idle"; in any case. Any other word is Other.
    [[nodiscard]] static Kind kindOf(const QString &status);
};
