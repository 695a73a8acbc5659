#include "screens/live/monitor_row_model.h"

#include "screens/live/monitor_search.h"

MonitorRowModel::MonitorRowModel(QObject *parent) : QAbstractListModel(parent) {}

int MonitorRowModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant MonitorRowModel::data(const QModelIndex &index, int role) const {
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
    const bool sameMonitors = std::equal(rows.begin(), rows.end(), m_rows.begin(), m_rows.end(),
                                         [](const MonitorRow &a, const MonitorRow &b) {
                                             return a.monitor.mid() == b.monitor.mid();
                                         });
    if (sameMonitors) {
        m_rows = std::move(rows);
        if (!m_rows.isEmpty())
            Q_EMIT dataChanged(index(0), index(count() - 1));
        return;
    }
    const int before = count();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}
