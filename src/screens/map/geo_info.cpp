#include "screens/map/geo_info.h"

#include <QStringList>
#include <cmath>
#include <optional>

namespace {

constexpr double pi = 3.141592653589793;
constexpr double oneDegree = 0.017453292519943295;
constexpr double kilometresPerDegree = 111.325;
constexpr int maxArcPoints = 361;

std::optional<double> readPart(const QStringList &parts, qsizetype index) {
    if (parts.size() <= index)
        return std::nullopt;
    QString part = parts[index].trimmed();
    part.remove(QLatin1Char('@')).remove(QLatin1Char('v'));
    bool ok = false;
    const double value = part.toDouble(&ok);
    // "nan" and "inf" read as numbers but would put the camera nowhere.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

GeoInfo parseGeo(const QString &text) {
    GeoInfo geo;
    if (text.isEmpty())
        return geo;
    const QStringList parts = text.split(QLatin1Char(','));
    geo.lat = readPart(parts, 0).value_or(geo.lat);
    geo.lng = readPart(parts, 1).value_or(geo.lng);
    geo.direction = readPart(parts, 3).value_or(geo.direction);
    geo.fov = readPart(parts, 4).value_or(geo.fov);
    geo.distance = readPart(parts, 5).value_or(geo.distance);
    return geo;
}

QList<GeoPoint> fovPolygon(double lat, double lng, double direction, double fov, double distance) {
    QList<GeoPoint> points{{lat, lng}};
    const double k = std::cos(pi * lat / 180);
    const double end = (direction + fov / 2) * pi / 180;
    // One degree added again and again, so the end angle itself may fall away by rounding. Past a
    // full turn the arc only covers itself again: a huge opening from a mistyped detail would
    // mean billions of points, and a huge direction a step too small to move the angle at all.
    double theta = (direction - fov / 2) * pi / 180;
    for (int step = 0; theta <= end && step < maxArcPoints; ++step, theta += oneDegree) {
        points.append({lat + std::sin(theta) * distance / kilometresPerDegree,
                       lng + std::cos(theta) * distance / (k * kilometresPerDegree)});
    }
    points.append({lat, lng});
    return points;
}
