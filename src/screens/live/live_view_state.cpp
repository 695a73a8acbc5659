/*
 * Joins the monitor list, the grid and the stored preferences. At start-up readPreferences() sets
 * the columns and keeps the remembered mids aside, since the grid needs whole records;
 * setMonitors() then places them once a list arrives. Later operations change the grid first and
 * then call persist(), which writes only while remembering is on.
 */
#include "screens/live/live_view_state.h"

#include <algorithm>

LiveViewState::LiveViewState(LiveViewStore store, LiveGrid::Clock clock)
    : m_store(std::move(store)), m_grid(std::move(clock)) {}

bool LiveViewState::anyActive() const {
    return std::any_of(m_monitors.begin(), m_monitors.end(),
                       [](const Monitor &monitor) { return isActive(monitor); });
}

bool LiveViewState::readPreferences() {
    const std::optional<LiveViewStore::Saved> saved = m_store.read();
    if (!saved)
        return false;
    m_remember = saved->remember;
    // The column count counts even when positions are not remembered.
    if (saved->columns)
        m_grid.setColumns(*saved->columns);
    if (m_remember) {
        // Saved ids of "a", "" and "b" become a, no value and b, so restore() skips the middle
        // cell while b keeps index 2.
        m_pendingSlotIds.clear();
        for (const QString &id : saved->slotIds)
            m_pendingSlotIds.append(id.isEmpty() ? std::nullopt : std::optional(id));
    }
    return true;
}

void LiveViewState::setMonitors(QList<Monitor> monitors) {
    m_monitors = std::move(monitors);
    if (!m_pendingSlotIds.isEmpty()) {
        m_grid.restore(m_pendingSlotIds, m_monitors);
        // Emptied after one use, so a later list does not put the saved cells back over what the
        // user has since arranged.
        m_pendingSlotIds.clear();
    }
}

bool LiveViewState::updateMonitor(const Monitor &monitor) {
    bool listed = false;
    for (Monitor &known : m_monitors) {
        if (known.mid() == monitor.mid()) {
            known = monitor;
            listed = true;
        }
    }
    // The grid update stands on the left so that it runs even when the list already had a match;
    // the other way round, || would skip it.
    return m_grid.update(monitor) || listed;
}

void LiveViewState::setRemember(bool remember) {
    m_remember = remember;
    // Switching on stores the present layout at once instead of waiting for the next change;
    // switching off writes just the switch.
    if (remember)
        m_store.writeLayout(m_grid.columns(), m_grid.slotIds());
    else
        m_store.writeRemember(false);
}

void LiveViewState::setColumns(int columns) {
    m_grid.setColumns(columns);
    persist();
}

void LiveViewState::assignSlot(int index, const std::optional<Monitor> &monitor) {
    m_grid.assign(index, monitor);
    persist();
}

bool LiveViewState::addMonitor(const Monitor &monitor) {
    if (!m_grid.add(monitor))
        return false;
    persist();
    return true;
}

bool LiveViewState::removeMonitor(const Monitor &monitor) {
    if (!m_grid.remove(monitor.mid()))
        return false;
    persist();
    return true;
}

void LiveViewState::clearAll() {
    m_grid.clear();
    persist();
}

bool LiveViewState::fillAll() {
    if (!m_grid.fill(m_monitors))
        return false;
    persist();
    return true;
}

void LiveViewState::persist() const {
    if (m_remember)
        m_store.writeLayout(m_grid.columns(), m_grid.slotIds());
}
