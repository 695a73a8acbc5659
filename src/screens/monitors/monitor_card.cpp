/*
 * Picks the status dot's colour by comparing the whole lower-cased word: "Recording" matches,
 * while "recording stopped" falls back to the caller's outline colour.
 */
#include "screens/monitors/monitor_card.h"

namespace MonitorCard {

QColor statusColor(const QString &status, const QColor &outline) {
    const QString word = status.toLower();
    if (word == QLatin1String("recording"))
        return QColor::fromRgba(0xFFFF5252);
    if (word == QLatin1String("watching") || word == QLatin1String("started"))
        return QColor::fromRgba(0xFF4CAF50);
    if (word == QLatin1String("idle"))
        return QColor::fromRgba(0xFFFFAB40);
    return outline;
}

} // namespace MonitorCard
