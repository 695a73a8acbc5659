#pragma once

#include "support/json.h"

#include <QDateTime>
#include <QString>

// One still frame of a monitor's timelapse.
class TimelapseFrame {
public:
    // frameBase is the monitor's timelapse address (token, group key and mid included, no final
    // "/"); the image lies under the frame's date, the part of its file name before "T".
    [[nodiscard]] static TimelapseFrame fromJson(const Json &record, const QString &frameBase);

    [[nodiscard]] const QDateTime &time() const { return m_time; } // local time
    // "" when the date or the file name is "." or "..", which would reach another resource.
    [[nodiscard]] const QString &url() const { return m_url; }

private:
    QDateTime m_time;
    QString m_url;
};
