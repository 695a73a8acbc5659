/*
 * Picks the colour for a status word, ignoring case, so "Recording" and "recording" both give red;
 * an unknown or empty word gives grey.
 */
#include "screens/live/live_status.h"

QColor statusColor(const QString &status) {
    const QString word = status.toLower();
    if (word == QLatin1String("recording"))
        return QColor::fromRgba(0xFFFF5252);
    if (word == QLatin1String("watching") || word == QLatin1String("started"))
        return QColor::fromRgba(0xFF69F0AE);
    if (word == QLatin1String("idle"))
        return QColor::fromRgba(0xFFFFAB40);
    return QColor::fromRgba(0xFF9E9E9E);
}
