#include "theme/status_colors.h"

namespace {

// Red while recording and orange when idle wherever a status shows; the green and the colour of
// any other status differ between cards and live streams.
QColor statusDotColor(MonitorStatus::Kind kind, QRgb watching, const QColor &other) {
    switch (kind) {
    case MonitorStatus::Recording:
        return QColor::fromRgba(0xFFFF5252);
    case MonitorStatus::Watching:
        return QColor::fromRgba(watching);
    case MonitorStatus::Idle:
        return QColor::fromRgba(0xFFFFAB40);
    case MonitorStatus::Other:
        break;
    }
    return other;
}

} // namespace

QColor cardStatusColor(MonitorStatus::Kind kind, const QColor &outline) {
    return statusDotColor(kind, 0xFF4CAF50, outline);
}

QColor liveStatusColor(MonitorStatus::Kind kind) {
    return statusDotColor(kind, 0xFF69F0AE, QColor::fromRgba(0xFF9E9E9E));
}
