#pragma once

#include "records/region.h"
#include "support/json.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSize>

// The rules of the region editor's canvas: the detector's frame, the regions stored in a
// monitor's details, where a pointer hits a vertex, where a label goes.

// The frame regions are drawn in: "detector_scale_x" by "detector_scale_y" of the details
// (640 by 480 when missing). `usable` is false when either is 0 or less; the editor then shows
// the regions on a 640 by 480 frame.
struct DetectorFrame {
    QSize size;
    bool usable = true;
};
[[nodiscard]] DetectorFrame detectorFrame(const Json &details);

// Region n (counted from 1) as a new region: the top-left 60 % of the frame.
[[nodiscard]] Region defaultRegion(int n, QSize frame);

// The regions under "cords" (JSON text of an object, or an object) in document order; an entry
// that is not an object becomes a default region named after its position. Unreadable or empty
// "cords" give one default region.
[[nodiscard]] QList<Region> parseRegions(const Json &details, QSize frame);

// "cords" as saved: compact JSON text of an object from region name to region, in region order;
// a later region replaces an earlier one of the same name.
[[nodiscard]] QString cordsText(const QList<Region> &regions);

// The colour of region i: eight colours by position.
[[nodiscard]] QColor regionColor(int index);

// The first vertex, in list order, drawn less than 22 logical pixels from the pointer.
struct VertexHit {
    int region = -1;
    int point = -1;
    [[nodiscard]] bool isHit() const { return region >= 0; }
};
inline constexpr double hitRadius = 22;
[[nodiscard]] VertexHit hitTest(const QList<Region> &regions, QPointF position, double scaleX,
                                double scaleY);

// A canvas position as a stored point, clamped to the frame.
[[nodiscard]] QPointF toDetector(QPointF position, double scaleX, double scaleY, QSize frame);

// The centroid of a polygon's drawn points; the mean of the points when its area is below one
// square pixel.
[[nodiscard]] QPointF centroid(const QList<QPointF> &points);
