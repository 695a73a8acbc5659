#pragma once

#include "support/json.h"

#include <QDateTime>

// One motion event of a monitor.
class KorvaneEvent {
public:
    // A missing or unparseable "time" places the event at the epoch start.
    [[nodiscard]] static KorvaneEvent fromJson(const Json &record);

    [[nodiscard]] const QDateTime &time() const { return m_time; } // local time

private:
    QDateTime m_time;
};
