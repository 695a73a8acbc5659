/*
 * Holds the fixed table of grid layouts and looks one up by its column count.
 */
#include "screens/live/live_layout.h"

namespace LiveLayouts {

const QList<LiveLayout> &all() {
    static const QList<LiveLayout> layouts{
        {1, QStringLiteral("1×1"), QStringLiteral("crop_square")},
        {2, QStringLiteral("2×2"), QStringLiteral("grid")},
        {3, QStringLiteral("3×3"), QStringLiteral("apps")},
        {4, QStringLiteral("4×4"), QStringLiteral("grid_outline")},
    };
    return layouts;
}

const LiveLayout &withColumns(int columns) {
    for (const LiveLayout &layout : all()) {
        if (layout.columns == columns)
            return layout;
    }
    // Relies on the table's order: the layout of n columns sits at index n - 1, so the default of
    // 2 is at index 1.
    return all()[defaultColumns - 1];
}

} // namespace LiveLayouts
