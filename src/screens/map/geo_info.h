#pragma once

#include "widgets/map/map_polygon.h"

#include <QList>
#include <QString>

// Where a camera stands and where it looks, from its "geolocation" detail.
struct GeoInfo {
    static constexpr double defaultLatitude = 49.2578298;
    static constexpr double defaultLongitude = -123.2634732;

    double lat = defaultLatitude;
    double lng = defaultLongitude;
    double direction = 90; // degrees counter-clockwise from east
    double fov = 60;       // degrees, the whole opening
    double distance = 1;   // kilometres
};

// "lat,lng,zoom,direction,fov,distance": each part trimmed, with every "@" and "v" taken out, read
// as a decimal number; a missing or unreadable part keeps its default. The zoom is not used.
[[nodiscard]] GeoInfo parseGeo(const QString &text);

// A closed wedge: the apex, one point per degree of the arc (361 at most), the apex again.
[[nodiscard]] QList<GeoPoint> fovPolygon(double lat, double lng, double direction, double fov,
                                         double distance);
