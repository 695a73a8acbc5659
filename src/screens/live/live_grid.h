#pragma once

#include "records/monitor.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

// One occupied cell of the live view: the monitor as it was when the cell was filled, and when.
struct SlotEntry {
    Monitor monitor;
    QDateTime assignedAt; // only to find the oldest cell
};

// The cells of the live view and every rule that fills, empties or pages them. Slot i sits at
// row i / columns, column i % columns. Monitors are matched by mid only.
class LiveGrid {
public:
    using Slot = std::optional<SlotEntry>;
    using Clock = std::function<QDateTime()>;

    // `clock` gives the time a cell is filled; the local time by default.
    explicit LiveGrid(Clock clock = {});

    [[nodiscard]] int columns() const { return m_columns; }
    [[nodiscard]] int cellCount() const { return int(m_slots.size()); }
    [[nodiscard]] const QList<Slot> &slotEntries() const { return m_slots; }
    [[nodiscard]] int cycleOffset() const { return m_cycleOffset; }
    [[nodiscard]] bool isInGrid(const QString &mid) const { return indexOf(mid) >= 0; }
    [[nodiscard]] int indexOf(const QString &mid) const; // -1 when not in the grid
    [[nodiscard]] int firstEmpty() const;                // -1 when every cell is occupied
    [[nodiscard]] bool anyOccupied() const;
    // The mid of every cell in order, "" for an empty one, as the preferences keep them.
    [[nodiscard]] QStringList slotIds() const;

    // A new layout: cells keep their index; cells beyond the new size are dropped.
    void setColumns(int columns);
    // Fills cell i with an active monitor, or empties it for none. An inactive monitor changes
    // nothing. False for an index outside the grid.
    bool assign(int index, const std::optional<Monitor> &monitor);
    // Puts an active monitor that is not in the grid into the first empty, else the oldest cell.
    // False when nothing changed.
    bool add(const Monitor &monitor);
    // Empties the cell of that monitor; false when it is not in the grid.
    bool remove(const QString &mid);
    void clear();
    // Fills the empty cells with the active monitors of `monitors` from the paging offset on,
    // turning the page first when every cell is occupied. False when no monitor is active.
    bool fill(const QList<Monitor> &monitors);
    // Puts the saved monitors back at their indexes; ids that match no monitor leave their cell
    // as it is. Restored monitors may be inactive.
    void restore(const QList<std::optional<QString>> &ids, const QList<Monitor> &monitors);
    // Gives every cell showing that monitor its newer record; the fill time stays.
    bool update(const Monitor &monitor);

private:
    [[nodiscard]] SlotEntry entryOf(const Monitor &monitor) const;

    Clock m_clock;
    int m_columns;
    QList<Slot> m_slots;
    int m_cycleOffset = 0;
};
