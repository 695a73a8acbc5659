#pragma once

#include "records/monitor.h"

#include <QList>
#include <QSet>
#include <QString>

// Choosing monitors for the live view: the search of the side panel and the picker, the line
// under a monitor's name, and what the picker offers.

// The "host" of the monitor's details as text; "" when absent.
[[nodiscard]] QString monitorHost(const Monitor &monitor);

// "mid · STREAMTYPE · host", leaving out the parts that are empty.
[[nodiscard]] QString monitorSubtitle(const Monitor &monitor);

// The monitors whose name, mid or host contains the trimmed query, in any case; all of them for
// a query of white space only.
[[nodiscard]] QList<Monitor> applySearch(const QList<Monitor> &monitors, const QString &query);

struct PickerChoice {
    Monitor monitor;
    bool choosable = false; // active; inactive monitors are listed but cannot be chosen
};

// What the picker lists: the monitors not in the grid that the query finds, active ones first,
// each group in list order.
[[nodiscard]] QList<PickerChoice>
pickerChoices(const QList<Monitor> &monitors, const QSet<QString> &inGridIds, const QString &query);
