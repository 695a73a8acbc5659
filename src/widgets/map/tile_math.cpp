/*
 * Converts between degrees, world pixels and tile numbers. Each conversion scales by the world's
 * size at a zoom, so world pixels mean something only together with the zoom they were made at.
 * tileAt builds on toWorld, while visibleTiles leaves its columns unwrapped, for wrapColumn to
 * bring back.
 */
#include "widgets/map/tile_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace TileMath {

double worldSize(double zoom) {
    return tileSize * std::exp2(zoom);
}

QPointF toWorld(double latitude, double longitude, double zoom) {
    const double size = worldSize(zoom);
    // The clamp keeps the tangent and 1/cos below finite, which they are not at the poles.
    const double lat = std::clamp(latitude, -maxLatitude, maxLatitude) * std::numbers::pi / 180;
    const double x = (longitude + 180) / 360 * size;
    const double y =
        (1 - std::log(std::tan(lat) + 1 / std::cos(lat)) / std::numbers::pi) / 2 * size;
    return {x, y};
}

QPointF toLngLat(QPointF world, double zoom) {
    const double size = worldSize(zoom);
    const double longitude = world.x() / size * 360 - 180;
    const double n = std::numbers::pi * (1 - 2 * world.y() / size);
    const double latitude = std::atan(std::sinh(n)) * 180 / std::numbers::pi;
    return {longitude, latitude};
}

TileId tileAt(double latitude, double longitude, int zoom) {
    const QPointF world = toWorld(latitude, longitude, zoom);
    // Longitude 180 lies one tile past the end: at zoom 2 it gives column 4, held to 3.
    const int last = (1 << zoom) - 1;
    return {zoom, std::clamp(int(std::floor(world.x() / tileSize)), 0, last),
            std::clamp(int(std::floor(world.y() / tileSize)), 0, last)};
}

TileRange visibleTiles(QPointF centreWorld, double zoom, QSizeF size, int tileZoom) {
    if (size.isEmpty())
        return {tileZoom};
    // Screen pixels per tile of the integer zoom level.
    const double tilePixels = tileSize * std::exp2(zoom - tileZoom);
    const double left = centreWorld.x() - size.width() / 2;
    const double top = centreWorld.y() - size.height() / 2;
    const int last = (1 << tileZoom) - 1;
    TileRange range{tileZoom};
    range.firstX = int(std::floor(left / tilePixels));
    // The right edge is exclusive: with 256 px tiles, a view from 0 to 512 ends at ceil(2) - 1 =
    // 1, so a tile it merely touches is left out.
    range.lastX = int(std::ceil((left + size.width()) / tilePixels)) - 1;
    range.firstY = std::max(0, int(std::floor(top / tilePixels)));
    range.lastY = std::min(last, int(std::ceil((top + size.height()) / tilePixels)) - 1);
    return range;
}

int wrapColumn(int x, int z) {
    const int count = 1 << z;
    // A C++ remainder keeps the sign of x: at z 2, column -1 gives -1, then 3 once 4 is added.
    return ((x % count) + count) % count;
}

} // namespace TileMath
