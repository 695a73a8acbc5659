#pragma once

#include "records/monitor.h"
#include "screens/live/live_grid.h"
#include "screens/live/live_view_store.h"

#include <QList>
#include <optional>

// The live view's state without its window or its server: the monitor list, the grid, the
// "Remember" switch and what each operation writes to the preferences. Operations that change
// the grid return true when it changed.
class LiveViewState {
public:
    explicit LiveViewState(LiveViewStore store = LiveViewStore(), LiveGrid::Clock clock = {});

    [[nodiscard]] const LiveGrid &grid() const { return m_grid; }
    [[nodiscard]] const QList<Monitor> &monitors() const { return m_monitors; }
    [[nodiscard]] bool remember() const { return m_remember; }
    [[nodiscard]] bool anyActive() const;

    // Start-up: the switch, the layout and, when remembering, the cells waiting for the monitor
    // list. A store that cannot be read leaves the defaults; false then.
    bool readPreferences();
    // A fetched monitor list; the first one after start-up also restores the remembered cells.
    void setMonitors(QList<Monitor> monitors);
    // A newer record of one monitor (its status from the socket) for the list and the grid.
    bool updateMonitor(const Monitor &monitor);

    void setRemember(bool remember);
    void setColumns(int columns);
    void assignSlot(int index, const std::optional<Monitor> &monitor);
    bool addMonitor(const Monitor &monitor);
    bool removeMonitor(const Monitor &monitor);
    void clearAll();
    bool fillAll();

private:
    // Writes the layout and the cells when remembering.
    void persist() const;

    LiveViewStore m_store;
    LiveGrid m_grid;
    QList<Monitor> m_monitors;
    bool m_remember = false;
    QList<std::optional<QString>> m_pendingSlotIds;
};
