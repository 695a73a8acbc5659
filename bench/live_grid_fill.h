#pragma once

#include "await.h"
#include "records/monitor.h"
#include "screens/live/live_view_tab.h"
#include "services/korvane_api.h"
#include "services/session.h"
#include "ui_driver.h"

#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <vector>

// Opens Live View 4x4 and puts the first `tiles` active cameras with a live stream in its cells;
// returns the cells' players in cell order ("cell_{index}_{mid}_player"), once all are there
// (nullptr where one never showed).
inline std::vector<QQuickItem *> fillLiveGrid(UiDriver &ui, int tiles) {
    ui.click(QStringLiteral("rail_Live View"));
    ui.click(QStringLiteral("layoutChip_4"));
    auto *tab = ui.waitFor(QStringLiteral("liveViewTab"))->findChild<LiveViewTab *>();
    KorvaneApi &api = ui.app().session().api();
    tab->clearAll();
    int cell = 0;
    for (const Monitor &monitor : awaitTask(api.getMonitors())) {
        if (cell < tiles && isActive(monitor) && api.liveStreamUrl(monitor))
            tab->assignSlot(cell++, QVariant::fromValue(monitor));
    }
    std::vector<QQuickItem *> views(tiles);
    (void)QTest::qWaitFor(
        [&] {
            std::fill(views.begin(), views.end(), nullptr);
            for (QQuickItem *item : ui.visibleItems()) {
                const QString name = item->objectName();
                const int index = name.section(u'_', 1, 1).toInt();
                if (name.startsWith(QStringLiteral("cell_")) &&
                    name.endsWith(QStringLiteral("_player")) && index < tiles)
                    views[index] = item;
            }
            return std::find(views.begin(), views.end(), nullptr) == views.end();
        },
        30000);
    return views;
}
