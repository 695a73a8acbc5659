#pragma once

#include "records/monitor.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

class KorvaneApi;

// The monitors of the last load, in server order, with what a card shows ready for display.
class MonitorListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        MidRole,
        StatusTextRole, // the status as the server wrote it, "Unknown" when empty
        StatusKindRole, // MonitorStatus::Kind of the status
        StreamTypeRole, // upper case, "" when the monitor has none
        SnapshotUrlRole,
        SnapshotRevisionRole, // grows with every load that keeps the row's monitor
        MonitorRole,          // the Monitor itself, for the pages a card opens
    };

    explicit MonitorListModel(QObject *parent = nullptr);

    [[nodiscard]] int count() const { return int(m_rows.size()); }
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Replaces the list. When the same monitors come back in the same order the rows stay, so
    // the cards keep their pictures while the new snapshots load.
    void setMonitors(const QList<Monitor> &monitors, const KorvaneApi &api);

Q_SIGNALS:
    void countChanged();

private:
    struct Row {
        Monitor monitor;
        QString snapshotUrl;
    };
    [[nodiscard]] bool sameMonitors(const QList<Monitor> &monitors) const;

    QList<Row> m_rows;
    int m_revision = 0;
};
