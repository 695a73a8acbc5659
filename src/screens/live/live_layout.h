#pragma once

#include <QList>
#include <QString>

// One arrangement of the live view: a square grid of columns × columns cells.
struct LiveLayout {
    int columns = 2;
    QString label; // "2×2", with the multiplication sign
    QString icon;  // name of its icon

    [[nodiscard]] int cells() const { return columns * columns; }
};

namespace LiveLayouts {

// 1×1, 2×2, 3×3 and 4×4, in that order.
[[nodiscard]] const QList<LiveLayout> &all();
// The layout of that many columns; 2×2 when there is none.
[[nodiscard]] const LiveLayout &withColumns(int columns);

inline constexpr int defaultColumns = 2;

} // namespace LiveLayouts
