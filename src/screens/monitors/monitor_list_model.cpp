/*
 * Serves the monitors grid from rows that pair each monitor with its snapshot URL, both prepared
 * when a load arrives. A new list is built on the side and handed to the base class as mids plus a
 * function that swaps the rows in. A revision number, raised on every load, goes out with each
 * row.
 */
#include "screens/monitors/monitor_list_model.h"

#include "services/korvane_api.h"

MonitorListModel::MonitorListModel(QObject *parent) : MidListModel(parent) {}

QVariant MonitorListModel::data(const QModelIndex &index, int role) const {
    // The list is flat, so an index with a parent is refused along with one out of range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows[index.row()];
    const Monitor &monitor = row.monitor;
    switch (role) {
    case NameRole:
        return monitor.name();
    case MidRole:
        return monitor.mid();
    case StatusTextRole:
        return monitor.status().isEmpty() ? QStringLiteral("Unknown") : monitor.status();
    case StatusKindRole:
        return monitor.statusKind();
    case StreamTypeRole:
        return monitor.streamType().toUpper();
    case SnapshotUrlRole:
        return row.snapshotUrl;
    case SnapshotRevisionRole:
        // One number for the whole model: it differs after a reload even where the snapshot URL is
        // the same.
        return m_revision;
    case MonitorRole:
        return QVariant::fromValue(monitor);
    default:
        return {};
    }
}

QHash<int, QByteArray> MonitorListModel::roleNames() const {
    return {{NameRole, "name"},
            {MidRole, "mid"},
            {StatusTextRole, "statusText"},
            {StatusKindRole, "statusKind"},
            {StreamTypeRole, "streamType"},
            {SnapshotUrlRole, "snapshotUrl"},
            {SnapshotRevisionRole, "snapshotRevision"},
            {MonitorRole, "monitor"}};
}

void MonitorListModel::setMonitors(const QList<Monitor> &monitors, const KorvaneApi &api) {
    QList<Row> rows;
    QStringList mids;
    rows.reserve(monitors.size());
    mids.reserve(monitors.size());
    for (const Monitor &monitor : monitors) {
        rows.append({monitor, api.snapshotUrl(monitor)});
        mids.append(monitor.mid());
    }
    // Raised before the rows are replaced, so a view that reads during the replacement gets the
    // new number.
    ++m_revision;
    // The function captures the local rows by reference and moves them out, so it must run at most
    // once and before this method returns.
    replaceRows(std::move(mids), [&] { m_rows = std::move(rows); });
}
