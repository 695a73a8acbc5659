#pragma once

#include <QColor>
#include <QList>
#include <QMetaType>

// A point on the earth, in degrees.
struct GeoPoint {
    double latitude = 0;
    double longitude = 0;
    friend bool operator==(const GeoPoint &, const GeoPoint &) = default;
};

// A filled and outlined shape on a map. It is filled as a fan from its first point, which suits
// wedges and every convex shape.
struct MapPolygon {
    QList<GeoPoint> points;
    QColor fill;
    QColor stroke;
    double strokeWidth = 1; // screen pixels
};

// Maps take their polygons and the points to frame as QVariants holding these lists.
Q_DECLARE_METATYPE(QList<GeoPoint>)
Q_DECLARE_METATYPE(QList<MapPolygon>)
