#pragma once

#include <QColor>
#include <QString>

// Rules of the card that shows one monitor in the monitors grid (MonitorCardView.qml).
namespace MonitorCard {

// The colour of the status dot, by the status word in any case; `outline` for any other word.
[[nodiscard]] QColor statusColor(const QString &status, const QColor &outline);

} // namespace MonitorCard
