#include "screens/monitors/monitor_list_model.h"

#include "services/korvane_api.h"

MonitorListModel::MonitorListModel(QObject *parent) : QAbstractListModel(parent) {}

int MonitorListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant MonitorListModel::data(const QModelIndex &index, int role) const {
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

bool MonitorListModel::sameMonitors(const QList<Monitor> &monitors) const {
    if (monitors.size() != m_rows.size())
        return false;
    for (qsizetype i = 0; i < monitors.size(); ++i) {
        if (monitors[i].mid() != m_rows[i].monitor.mid())
            return false;
    }
    return true;
}

void MonitorListModel::setMonitors(const QList<Monitor> &monitors, const KorvaneApi &api) {
    QList<Row> rows;
    rows.reserve(monitors.size());
    for (const Monitor &monitor : monitors)
        rows.append({monitor, api.snapshotUrl(monitor)});
    ++m_revision;

    if (sameMonitors(monitors)) {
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
