#pragma once

#include "screens/live/monitor_choice_list.h"

// The picker's list: the monitors of the tab not in its grid that the search finds, under the
// headings "Active" and "Offline / Idle". Lives as long as the picker is open.
class MonitorPickerList : public MonitorChoiceList {
    Q_OBJECT
    QML_ELEMENT
public:
    static constexpr qreal initialHeight = 0.6; // of the window
    static constexpr qreal minHeight = 0.4;
    static constexpr qreal maxHeight = 0.92;

    using MonitorChoiceList::MonitorChoiceList;

    // The sheet's share of the window height, kept between its smallest and largest.
    Q_INVOKABLE [[nodiscard]] static qreal sheetHeight(qreal fraction);

protected:
    [[nodiscard]] QList<MonitorRow> buildRows(const LiveViewTab &tab,
                                              const QString &query) const override;
    [[nodiscard]] QString nothingToList() const override {
        return QStringLiteral("No monitors available");
    }
};
