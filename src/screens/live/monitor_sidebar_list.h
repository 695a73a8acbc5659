#pragma once

#include "screens/live/monitor_choice_list.h"

// The side panel's list: every monitor of the tab that the search finds, each with whether it
// is in the grid and whether it may be added. Lives as long as the panel is shown.
class MonitorSidebarList : public MonitorChoiceList {
    Q_OBJECT
    QML_ELEMENT
public:
    using MonitorChoiceList::MonitorChoiceList;

protected:
    [[nodiscard]] QList<MonitorRow> buildRows(const LiveViewTab &tab,
                                              const QString &query) const override;
    [[nodiscard]] QString nothingToList() const override { return QStringLiteral("No monitors"); }
};
