/*
 * Gives the saved tile address, or the built-in template when that is blank.
 */
#include "widgets/map/map_tile_source.h"

#include "services/preferences.h"

namespace MapTileSource {

QString urlTemplate() {
    const QString stored = Preferences::text(preferenceKey).trimmed();
    return stored.isEmpty() ? defaultTemplate : stored;
}

} // namespace MapTileSource
