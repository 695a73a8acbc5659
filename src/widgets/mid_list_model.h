#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <utility>

// The base of the monitor lists: one row per monitor, known by its mid. When the same monitors
// come back in the same order the rows stay and only their data changes, so views keep their
// place and delegates (a card keeps its picture while a new snapshot loads).
class MidListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit MidListModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    [[nodiscard]] int count() const { return int(m_mids.size()); }
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;

Q_SIGNALS:
    void countChanged();

protected:
    // Shows new rows, given by their mids in order; `store` puts the rows in place.
    template <typename Store> void replaceRows(QStringList mids, Store store) {
        if (mids == m_mids) {
            store();
            if (!m_mids.isEmpty())
                Q_EMIT dataChanged(index(0), index(count() - 1));
            return;
        }
        const int before = count();
        beginResetModel();
        m_mids = std::move(mids);
        store();
        endResetModel();
        if (count() != before)
            Q_EMIT countChanged();
    }

private:
    QStringList m_mids;
};
