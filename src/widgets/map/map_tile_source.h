#pragma once

#include <QString>

// Where the map's tiles come from: the "mapTileUrl" preference, an address with "{z}", "{x}" and
// "{y}" in it, or the standard OpenStreetMap tiles when it is not set.
namespace MapTileSource {

inline const QString preferenceKey = QStringLiteral("mapTileUrl");
inline const QString defaultTemplate =
    QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png");
// What the tile service asks every map to show.
inline const QString attribution = QStringLiteral("© OpenStreetMap contributors");

[[nodiscard]] QString urlTemplate();

} // namespace MapTileSource
