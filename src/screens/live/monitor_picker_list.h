#pragma once

#include "screens/live/monitor_choice_list.h"

// The picker's list: the monitors of the tab not in its grid that the search finds, under the
// headings "Active" and "Offline / Idle". Lives as long as the picker is open.
class MonitorPickerList : public MonitorChoiceList {
    Q_OBJECT
    QML_ELEMENT
public:
    using MonitorChoiceList::MonitorChoiceList;

protected:
    [[nodiscard]] QList<MonitorRow> buildRows(const LiveViewTab &tab,
                                              const QString &query) const override;
    [[nodiscard]] QString nothingToList() const override {
        return QStringLiteral("No monitors available");
    }
};
