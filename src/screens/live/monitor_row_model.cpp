/*
 * Serves monitor rows to QML by role. setRows hands the base class the new mids together with a
 * callback that swaps in the rows data() reads, so the swap happens inside the base class's own
 * update.
 */
#include "screens/live/monitor_row_model.h"

#include "screens/live/monitor_search.h"

MonitorRowModel::MonitorRowModel(QObject *parent) : MidListModel(parent) {}

QVariant MonitorRowModel::data(const QModelIndex &index, int role) const {
    // Turns away invalid and child indexes before m_rows is accessed.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MonitorRow &row = m_rows[index.row()];
    switch (role) {
    case MonitorRole:
        return QVariant::fromValue(row.monitor);
    case MidRole:
        return row.monitor.mid();
    case NameRole:
        return row.monitor.name();
    case SubtitleRole:
        return monitorSubtitle(row.monitor);
    case StatusKindRole:
        return row.monitor.statusKind();
    case InGridRole:
        return row.inGrid;
    case ActiveRole:
        return row.active;
    case SectionRole:
        return row.section;
    default:
        return {};
    }
}

QHash<int, QByteArray> MonitorRowModel::roleNames() const {
    // Delegates refer to these names. A new role needs an entry here and a case in data().
    return {{MonitorRole, "monitor"},
            {MidRole, "mid"},
            {NameRole, "name"},
            {SubtitleRole, "subtitle"},
            {StatusKindRole, "statusKind"},
            {InGridRole, "inGrid"},
            {ActiveRole, "active"},
            {SectionRole, "section"}};
}

void MonitorRowModel::setRows(QList<MonitorRow> rows) {
    // The mids are collected first, because the callback below moves the rows away.
    QStringList mids;
    mids.reserve(rows.size());
    for (const MonitorRow &row : rows)
        mids.append(row.monitor.mid());
    replaceRows(std::move(mids), [&] { m_rows = std::move(rows); });
}
