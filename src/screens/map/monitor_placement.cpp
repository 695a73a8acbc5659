#include "screens/map/monitor_placement.h"

#include "support/json_text.h"

#include <QStringList>

namespace {

constexpr double unlocatedStep = 0.0001105;

} // namespace

QString geolocationOf(const Monitor &monitor) {
    return jsonTextOr(monitor.details(), "geolocation");
}

QString cameraTitle(const Monitor &monitor) {
    return monitor.name().isEmpty() ? monitor.mid() : monitor.name();
}

QString cameraSubtitle(const PlacedMonitor &placed) {
    QStringList parts;
    if (!placed.monitor.status().isEmpty())
        parts.append(placed.monitor.status());
    if (!placed.located)
        parts.append(QStringLiteral("No location set"));
    return parts.join(QStringLiteral(" · "));
}

MonitorPlacement placeMonitors(const QList<Monitor> &monitors) {
    MonitorPlacement placement;
    double offset = 0;
    for (const Monitor &monitor : monitors) {
        const QString geolocation = geolocationOf(monitor);
        const bool located = !geolocation.isEmpty();
        if (!located && !isActive(monitor))
            continue;
        PlacedMonitor placed{monitor, {}, geolocation, located};
        if (located) {
            placed.geo = parseGeo(geolocation);
            if (!placement.centre)
                placement.centre = GeoPoint{placed.geo.lat, placed.geo.lng};
        } else {
            // Added before use, so the default position itself stays free: the first such monitor
            // gets latitude 49.2579403, the second 49.2580508. Skipped and located monitors do not
            // advance it.
            offset += unlocatedStep;
            placed.geo.lat = GeoInfo::defaultLatitude + offset;
            placed.geo.lng = GeoInfo::defaultLongitude + offset;
        }
        placement.placed.append(placed);
    }
    return placement;
}
