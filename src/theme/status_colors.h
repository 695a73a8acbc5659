#pragma once

#include "records/monitor_status.h"

#include <QColor>

// The dot on a monitor's card: red while recording, green while watching, orange when idle, and
// the theme's outline for any other status.
[[nodiscard]] QColor cardStatusColor(MonitorStatus::Kind kind, const QColor &outline);

// The dot beside a live stream: the same accents with a lighter green, and grey otherwise.
[[nodiscard]] QColor liveStatusColor(MonitorStatus::Kind kind);
