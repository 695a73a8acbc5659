#pragma once

#include "records/monitor.h"
#include "screens/map/geo_info.h"

#include <QList>
#include <optional>

// A monitor as the map shows it: where it stands and looks.
struct PlacedMonitor {
    Monitor monitor;
    GeoInfo geo;
    QString geolocation;  // the detail's text, "" when it has none
    bool located = false; // placed by its own geolocation
};

struct MonitorPlacement {
    QList<PlacedMonitor> placed; // in list order
    // Where the map first looks: the first located monitor, if any.
    std::optional<GeoPoint> centre;
};

// Monitors with a geolocation stand where it says. Active monitors without one line up
// diagonally from the default position, 0.0001105° apart, looking north; the others are not on
// the map.
[[nodiscard]] MonitorPlacement placeMonitors(const QList<Monitor> &monitors);

// The "geolocation" detail as text, "" when missing.
[[nodiscard]] QString geolocationOf(const Monitor &monitor);

// What names a camera on the map: its name, or its mid when it has none.
[[nodiscard]] QString cameraTitle(const Monitor &monitor);

// The line under a camera's name in the map's list: its status, and whether it stands only where
// the map lines up monitors without a place.
[[nodiscard]] QString cameraSubtitle(const PlacedMonitor &placed);
