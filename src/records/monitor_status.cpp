/*
 * Compares whole lower-cased words, so "Recording" matches, while " recording" with a leading
 * space falls through to Other.
 */
#include "records/monitor_status.h"

MonitorStatus::Kind MonitorStatus::kindOf(const QString &status) {
    const QString word = status.toLower();
    if (word == QLatin1String("recording"))
        return Recording;
    if (word == QLatin1String("watching") || word == QLatin1String("started"))
        return Watching;
    if (word == QLatin1String("idle"))
        return Idle;
    return Other;
}
