/*
 * Builds the side panel's rows from the searched monitors, keeping those already in the grid and
 * marking them.
 */
#include "screens/live/monitor_sidebar_list.h"

#include "screens/live/live_view_tab.h"
#include "screens/live/monitor_search.h"

QList<MonitorRow> MonitorSidebarList::buildRows(const LiveViewTab &tab,
                                                const QString &query) const {
    QList<MonitorRow> rows;
    const LiveGrid &grid = tab.state().grid();
    // The section stays empty, since these rows have no headings.
    for (const Monitor &monitor : applySearch(tab.state().monitors(), query))
        rows.append({monitor, grid.isInGrid(monitor.mid()), isActive(monitor), {}});
    return rows;
}
