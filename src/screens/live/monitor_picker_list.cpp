/*
 * Turns the picker's choices into rows, where choosable sets both the active flag and the heading;
 * pickerChoices puts active monitors first, so each heading covers one unbroken run.
 */
#include "screens/live/monitor_picker_list.h"

#include "screens/live/live_view_tab.h"
#include "screens/live/monitor_search.h"

QList<MonitorRow> MonitorPickerList::buildRows(const LiveViewTab &tab, const QString &query) const {
    QList<MonitorRow> rows;
    for (const PickerChoice &choice :
         pickerChoices(tab.state().monitors(), tab.inGridIds(), query)) {
        rows.append(
            {choice.monitor, false, choice.choosable,
             choice.choosable ? QStringLiteral("Active") : QStringLiteral("Offline / Idle")});
    }
    return rows;
}
