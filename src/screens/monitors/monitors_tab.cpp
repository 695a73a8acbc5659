/*
 * Loads the monitors into the grid's model and works out how many columns fit. Both ways of
 * loading share start() and differ only in the flag that marks a refresh.
 */
#include "screens/monitors/monitors_tab.h"

#include "app/app_scope.h"
#include "services/korvane_api.h"
#include "services/session.h"

#include <algorithm>
#include <cmath>

int MonitorsTab::columnsFor(qreal width) {
    constexpr qreal columnWidth = 340;
    // A width of 1000 gives 2 columns; 300 gives 0, raised to 1, and 1700 gives 5, cut to 4.
    const qreal columns = std::floor(width / columnWidth);
    return int(std::clamp(columns, 1.0, 4.0));
}

MonitorsTab::MonitorsTab(QObject *parent) : QObject(parent) {
    connect(&m_load, &LoadState::changed, this, &MonitorsTab::stateChanged);
}

void MonitorsTab::load() {
    start(false);
}

void MonitorsTab::refresh() {
    start(true);
}

void MonitorsTab::start(bool refreshing) {
    // Set before the load starts, so state changes it causes are read with the right flag.
    m_refreshing = refreshing;
    KorvaneApi &api = AppScope::instance().session()->api();
    m_load.run(api.getMonitors(), [this, &api](const QList<Monitor> &monitors) {
        m_model.setMonitors(monitors, api);
    });
}
