/*
 * Filters and describes monitors for the side panel and the picker. pickerChoices first drops the
 * monitors in the grid, then runs applySearch on the rest and splits the result by activity.
 */
#include "screens/live/monitor_search.h"

#include "support/json_text.h"

#include <QStringList>

QString monitorHost(const Monitor &monitor) {
    return jsonTextOr(monitor.details(), "host");
}

QString monitorSubtitle(const Monitor &monitor) {
    // The mid comes first, even if empty. Mid "cam1", type "h264" and host "yard" give "cam1 ·
    // H264 · yard".
    QStringList parts{monitor.mid()};
    if (!monitor.streamType().isEmpty())
        parts.append(monitor.streamType().toUpper());
    if (const QString host = monitorHost(monitor); !host.isEmpty())
        parts.append(host);
    return parts.join(QStringLiteral(" · "));
}

QList<Monitor> applySearch(const QList<Monitor> &monitors, const QString &query) {
    // Lower-cased like the texts it is compared with: " Yard " becomes "yard" and finds
    // "Backyard".
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return monitors;
    QList<Monitor> found;
    for (const Monitor &monitor : monitors) {
        if (monitor.name().toLower().contains(q) || monitor.mid().toLower().contains(q) ||
            monitorHost(monitor).toLower().contains(q))
            found.append(monitor);
    }
    return found;
}

QList<PickerChoice> pickerChoices(const QList<Monitor> &monitors, const QSet<QString> &inGridIds,
                                  const QString &query) {
    QList<Monitor> candidates;
    for (const Monitor &monitor : monitors) {
        if (!inGridIds.contains(monitor.mid()))
            candidates.append(monitor);
    }
    QList<PickerChoice> active;
    QList<PickerChoice> inactive;
    for (const Monitor &monitor : applySearch(candidates, query))
        (isActive(monitor) ? active : inactive).append({monitor, isActive(monitor)});
    // Joining two groups keeps the list order within each: A, B, C with only B inactive becomes A,
    // C, B.
    return active + inactive;
}
