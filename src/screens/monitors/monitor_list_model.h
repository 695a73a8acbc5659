#pragma once

#include "records/monitor.h"
#include "widgets/mid_list_model.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

class KorvaneApi;

// The monitors of the last load, in server order, with what a card shows ready for display.
class MonitorListModel : public MidListModel {
    Q_OBJECT
    QML_ANONYMOUS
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

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Replaces the list. When the same monitors come back in the same order the rows stay, so
    // the cards keep their pictures while the new snapshots load.
    void setMonitors(const QList<Monitor> &monitors, const KorvaneApi &api);

private:
    struct Row {
        Monitor monitor;
        QString snapshotUrl;
    };
    QList<Row> m_rows;
    int m_revision = 0;
};
