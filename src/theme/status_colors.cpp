#include "theme/status_colors.h"

namespace {

constexpr QRgb red = 0xFFFF5252;
constexpr QRgb orange = 0xFFFFAB40;

} // namespace

QColor cardStatusColor(MonitorStatus::Kind kind, const QColor &outline) {
    switch (kind) {
    case MonitorStatus::Recording:
        return QColor::fromRgba(red);
    case MonitorStatus::Watching:
        return QColor::fromRgba(0xFF4CAF50);
    case MonitorStatus::Idle:
        return QColor::fromRgba(orange);
    case MonitorStatus::Other:
        break;
    }
    return outline;
}

QColor liveStatusColor(MonitorStatus::Kind kind) {
    switch (kind) {
    case MonitorStatus::Recording:
        return QColor::fromRgba(red);
    case MonitorStatus::Watching:
        return QColor::fromRgba(0xFF69F0AE);
    case MonitorStatus::Idle:
        return QColor::fromRgba(orange);
    case MonitorStatus::Other:
        break;
    }
    return QColor::fromRgba(0xFF9E9E9E);
}
