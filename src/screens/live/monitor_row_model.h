#pragma once

#include "records/monitor.h"
#include "widgets/mid_list_model.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

// One monitor in the side panel or the picker.
struct MonitorRow {
    Monitor monitor;
    bool inGrid = false;
    bool active = false;
    QString section; // the picker's heading above the row
};

// The rows of the side panel or the picker. The same monitors in the same order only change
// their data, so the list keeps its place while the grid or the statuses change.
class MonitorRowModel : public MidListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role {
        MonitorRole = Qt::UserRole + 1,
        MidRole,
        NameRole,
        SubtitleRole,
        StatusKindRole,
        InGridRole,
        ActiveRole,
        SectionRole,
    };

    explicit MonitorRowModel(QObject *parent = nullptr);

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setRows(QList<MonitorRow> rows);

private:
    QList<MonitorRow> m_rows;
};
