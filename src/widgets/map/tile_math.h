#pragma once

#include <QPointF>
#include <QSizeF>

// Web-Mercator maths of a slippy map with square tiles of 256 px. "World pixels" are pixels of
// the whole world drawn at a zoom level: 256 · 2^zoom of them across, x growing east from
// longitude -180 and y growing south from latitude 85.0511.
namespace TileMath {

constexpr int tileSize = 256;
constexpr double maxLatitude = 85.05112877980659; // where the square world ends

struct TileId {
    int z = 0;
    int x = 0;
    int y = 0;
    friend bool operator==(const TileId &, const TileId &) = default;
};

// The tiles a view covers at one zoom level, both ends included. Columns may run past the
// world's edges (the world repeats east and west); rows are limited to the world.
struct TileRange {
    int z = 0;
    int firstX = 0;
    int lastX = -1;
    int firstY = 0;
    int lastY = -1;
    [[nodiscard]] bool isEmpty() const { return lastX < firstX || lastY < firstY; }
    [[nodiscard]] int count() const {
        return isEmpty() ? 0 : (lastX - firstX + 1) * (lastY - firstY + 1);
    }
    [[nodiscard]] bool contains(int x, int y) const {
        return x >= firstX && x <= lastX && y >= firstY && y <= lastY;
    }
};

[[nodiscard]] double worldSize(double zoom);
// (longitude, latitude) in degrees to world pixels at `zoom`; latitudes beyond the square
// world are held at its edge.
[[nodiscard]] QPointF toWorld(double latitude, double longitude, double zoom);
// World pixels at `zoom` back to (x = longitude, y = latitude) in degrees.
[[nodiscard]] QPointF toLngLat(QPointF world, double zoom);
// The tile that holds a point at an integer zoom.
[[nodiscard]] TileId tileAt(double latitude, double longitude, int zoom);

// The tiles at integer zoom `tileZoom` that a view of `size` screen pixels shows when its centre
// is at `centreWorld` (world pixels at `zoom`).
[[nodiscard]] TileRange visibleTiles(QPointF centreWorld, double zoom, QSizeF size, int tileZoom);

// A column that runs past the world's edge, brought back into it.
[[nodiscard]] int wrapColumn(int x, int z);

} // namespace TileMath
