/*
 * Reads the detector frame and the regions out of a monitor's details, writes the regions back as
 * JSON text, and converts between canvas and detector positions. Stored points are in detector
 * pixels: hitTest multiplies them by the scales and toDetector divides by them, so both need the
 * same scales. The frame from detectorFrame is the size that parseRegions and toDetector work
 * within. The functions keep no state between calls.
 */
#include "screens/settings/region_canvas.h"

#include "support/json_text.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace {
constexpr int defaultWidth = 640;
constexpr int defaultHeight = 480;
} // namespace

DetectorFrame detectorFrame(const Json &details) {
    const auto read = [&](const char *key, int fallback) {
        const auto it = details.is_object() ? details.find(key) : details.end();
        return it == details.end() ? fallback : Region::parseInt(*it, fallback);
    };
    const int width = read("detector_scale_x", defaultWidth);
    const int height = read("detector_scale_y", defaultHeight);
    // One bad side discards both: 1920 by 0 gives 640 by 480, not 1920 by 480.
    if (width <= 0 || height <= 0)
        return {{defaultWidth, defaultHeight}, false};
    return {{width, height}, true};
}

Region defaultRegion(int n, QSize frame) {
    Region region;
    region.name = QStringLiteral("Region %1").arg(n);
    const double w = 0.6 * frame.width();
    const double h = 0.6 * frame.height();
    // The corners run top-left, bottom-left, bottom-right, top-right; a 640 by 480 frame gives w =
    // 384 and h = 288.
    region.points = {{0, 0}, {0, h}, {w, h}, {w, 0}};
    return region;
}

QList<Region> parseRegions(const Json &details, QSize frame) {
    Json cords;
    const auto it = details.is_object() ? details.find("cords") : details.end();
    if (it != details.end() && it->is_object())
        cords = *it;
    else if (it != details.end() && it->is_string())
        cords = parseJson(std::string_view(it->get_ref<const std::string &>())).value_or(Json());
    QList<Region> regions;
    if (cords.is_object()) {
        for (const auto &entry : cords.items()) {
            // The number counts the regions read so far, so a third entry that is not an object
            // becomes "Region 3".
            regions.append(entry.value().is_object()
                               ? Region::fromJson(entry.value())
                               : defaultRegion(int(regions.size()) + 1, frame));
        }
    }
    if (regions.isEmpty())
        regions.append(defaultRegion(1, frame));
    return regions;
}

QString cordsText(const QList<Region> &regions) {
    Json cords = Json::object();
    for (const Region &region : regions)
        cords[toStd(region.name)] = region.toJson();
    return toJsonText(cords);
}

QColor regionColor(int index) {
    static const QRgb palette[] = {0xFF2196F3, 0xFF4CAF50, 0xFFF44336, 0xFFFF9800,
                                   0xFF9C27B0, 0xFF00BCD4, 0xFFE91E63, 0xFFCDDC39};
    // Index 8 starts again at the first colour; abs keeps a negative index from reading before the
    // palette.
    return QColor::fromRgba(palette[std::abs(index) % 8]);
}

VertexHit hitTest(const QList<Region> &regions, QPointF position, double scaleX, double scaleY) {
    for (int r = 0; r < regions.size(); ++r) {
        const QList<QPointF> &points = regions[r].points;
        for (int p = 0; p < points.size(); ++p) {
            // The distance is measured on the canvas, so the hit radius stays the same at every
            // scale.
            const QPointF drawn(points[p].x() * scaleX, points[p].y() * scaleY);
            if (QLineF(drawn, position).length() < hitRadius)
                return {r, p};
        }
    }
    return {};
}

QPointF toDetector(QPointF position, double scaleX, double scaleY, QSize frame) {
    // A canvas without a size has scale 0; the origin is returned instead of dividing by it.
    if (scaleX <= 0 || scaleY <= 0)
        return {};
    return {std::clamp(position.x() / scaleX, 0.0, double(frame.width())),
            std::clamp(position.y() / scaleY, 0.0, double(frame.height()))};
}

QPointF centroid(const QList<QPointF> &points) {
    const qsizetype n = points.size();
    if (n == 0)
        return {};
    double area = 0;
    double cx = 0;
    double cy = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF &a = points[i];
        const QPointF &b = points[(i + 1) % n];
        // Shoelace term of the edge from a to b; the modulo closes the polygon. For (0,0), (0,2),
        // (2,2), (2,0) the terms add up to -8, so the area is -4, cx and cy are -24, and -24 / (6
        // * -4) gives the centre (1, 1). The sign from the winding direction cancels out.
        const double c = a.x() * b.y() - b.x() * a.y();
        area += c;
        cx += (a.x() + b.x()) * c;
        cy += (a.y() + b.y()) * c;
    }
    area /= 2;
    if (std::abs(area) >= 1)
        return {cx / (6 * area), cy / (6 * area)};
    // Points on one line have no area to divide by; two points give their midpoint here.
    QPointF sum;
    for (const QPointF &point : points)
        sum += point;
    return sum / double(n);
}
