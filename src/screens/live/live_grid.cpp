/*
 * Keeps the slots of the live grid, each empty or holding a monitor with the time it was put
 * there. Entries are made by entryOf(), whose time stamp lets add() find the oldest cell once the
 * grid is full. fill() works through the active monitors page by page, with m_cycleOffset as the
 * start of the current page; setColumns() and clear() set it back to zero. The number of slots is
 * the square of the column count.
 */
#include "screens/live/live_grid.h"

#include "screens/live/live_layout.h"

#include <algorithm>
#include <iterator>

// An empty clock is replaced, so entryOf() can call m_clock unchecked. m_columns must stay
// declared before m_slots, whose size is computed from it.
LiveGrid::LiveGrid(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })),
      m_columns(LiveLayouts::defaultColumns), m_slots(m_columns * m_columns) {}

int LiveGrid::indexOf(const QString &mid) const {
    for (int i = 0; i < cellCount(); ++i) {
        if (m_slots[i] && m_slots[i]->monitor.mid() == mid)
            return i;
    }
    return -1;
}

int LiveGrid::firstEmpty() const {
    for (int i = 0; i < cellCount(); ++i) {
        if (!m_slots[i])
            return i;
    }
    return -1;
}

bool LiveGrid::anyOccupied() const {
    return std::any_of(m_slots.begin(), m_slots.end(),
                       [](const Slot &slot) { return slot.has_value(); });
}

QStringList LiveGrid::slotIds() const {
    QStringList ids;
    ids.reserve(cellCount());
    for (const Slot &slot : m_slots)
        ids.append(slot ? slot->monitor.mid() : QString());
    return ids;
}

void LiveGrid::setColumns(int columns) {
    m_columns = LiveLayouts::withColumns(columns).columns;
    // The offset was counted in pages of the old size, so paging starts over.
    m_cycleOffset = 0;
    m_slots.resize(m_columns * m_columns);
}

bool LiveGrid::assign(int index, const std::optional<Monitor> &monitor) {
    if (index < 0 || index >= cellCount())
        return false;
    if (!monitor)
        m_slots[index].reset();
    else if (isActive(*monitor))
        m_slots[index] = entryOf(*monitor);
    // Also true when an inactive monitor left the cell as it was; only a bad index gives false.
    return true;
}

bool LiveGrid::add(const Monitor &monitor) {
    if (!isActive(monitor) || isInGrid(monitor.mid()))
        return false;
    int target = firstEmpty();
    if (target < 0) {
        // The oldest cell; on a tie the lowest index.
        target = 0;
        // firstEmpty() found no gap, so each slot holds an entry and can be dereferenced.
        for (int i = 1; i < cellCount(); ++i) {
            if (m_slots[i]->assignedAt < m_slots[target]->assignedAt)
                target = i;
        }
    }
    m_slots[target] = entryOf(monitor);
    return true;
}

bool LiveGrid::remove(const QString &mid) {
    const int index = indexOf(mid);
    if (index < 0)
        return false;
    m_slots[index].reset();
    return true;
}

void LiveGrid::clear() {
    m_slots.fill(Slot(), cellCount());
    m_cycleOffset = 0;
}

bool LiveGrid::fill(const QList<Monitor> &monitors) {
    QList<Monitor> active;
    std::copy_if(monitors.begin(), monitors.end(), std::back_inserter(active),
                 [](const Monitor &monitor) { return isActive(monitor); });
    const int n = int(active.size());
    if (n == 0)
        return false;
    if (firstEmpty() < 0) {
        // With 4 cells and 6 active monitors, the first turn moves the offset from 0 to 4, and the
        // cells show monitors 4, 5, 0 and 1; the next turn gives (4 + 4) % 6 = 2.
        m_cycleOffset = (m_cycleOffset + cellCount()) % n;
        m_slots.fill(Slot(), cellCount());
    }
    int k = 0;
    // Stopping at n keeps the index from wrapping round to a monitor already tried: 3 active
    // monitors in 4 empty cells leave the last one empty.
    for (int j = 0; j < cellCount() && k < n; ++j) {
        if (m_slots[j])
            continue;
        const Monitor &candidate = active[(k + m_cycleOffset) % n];
        if (!isInGrid(candidate.mid()))
            m_slots[j] = entryOf(candidate);
        ++k;
    }
    return true;
}

void LiveGrid::restore(const QList<std::optional<QString>> &ids, const QList<Monitor> &monitors) {
    for (int i = 0; i < cellCount() && i < ids.size(); ++i) {
        if (!ids[i])
            continue;
        const auto found = std::find_if(monitors.begin(), monitors.end(),
                                        [&](const Monitor &m) { return m.mid() == *ids[i]; });
        if (found != monitors.end())
            m_slots[i] = entryOf(*found);
    }
}

bool LiveGrid::update(const Monitor &monitor) {
    bool changed = false;
    // Goes through all slots instead of using indexOf(), because assign() and restore() can put
    // one monitor into several cells.
    for (Slot &slot : m_slots) {
        if (slot && slot->monitor.mid() == monitor.mid()) {
            slot->monitor = monitor;
            changed = true;
        }
    }
    return changed;
}

SlotEntry LiveGrid::entryOf(const Monitor &monitor) const {
    return {monitor, m_clock()};
}
