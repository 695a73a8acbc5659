#pragma once

#include <QCollator>
#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

class MapPinModel;

// The map's cameras as a list, for those who cannot or would rather not look for a pin: every
// camera on the map that the search finds (by name, host or mid, as the live view's side panel
// searches), ordered by name as people read it ("Cam 2" before "Cam 10"), then by mid.
class CameraList : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The map tab makes its camera list.")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // What the list says instead of rows: "" while it has some.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY countChanged)
public:
    explicit CameraList(MapPinModel *pins, QObject *parent = nullptr);

    [[nodiscard]] const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] int count() const { return rowCount(); }
    [[nodiscard]] QString emptyText() const;

    // The row of the selected camera, -1 when it is not listed.
    Q_INVOKABLE [[nodiscard]] int selectedRow() const;
    // The mid of that row, "" when there is none.
    Q_INVOKABLE [[nodiscard]] QString midAt(int row) const;

Q_SIGNALS:
    void queryChanged();
    void countChanged();

protected:
    [[nodiscard]] bool filterAcceptsRow(int sourceRow,
                                        const QModelIndex &sourceParent) const override;
    [[nodiscard]] bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    MapPinModel *m_pins;
    QString m_query;
    QCollator m_collator;
};
