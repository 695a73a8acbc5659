/*
 * Declares the model that holds the pins and the selected mid, both changed only through its two
 * setters; views read it by role, while the camera list also takes whole pins from it.
 */
#pragma once

#include "screens/map/monitor_placement.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The pins of the map, one per placed monitor in list order, with whether each is the selected one.
class MapPinModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        // Starts past Qt's built-in roles so that none clashes with them.
        LatitudeRole = Qt::UserRole + 1,
        LongitudeRole,
        MidRole,
        TitleRole,
        SubtitleRole,
        ActiveRole,
        SelectedRole,
    };

    explicit MapPinModel(QObject *parent = nullptr);

    [[nodiscard]] int count() const { return int(m_pins.size()); }
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setPins(const QList<PlacedMonitor> &pins, const QString &selectedMid);
    void setSelectedMid(const QString &mid);
    // The row must lie between 0 and count() - 1, and the reference must not be kept past the next
    // setPins().
    [[nodiscard]] const PlacedMonitor &at(int row) const { return m_pins.at(row); }
    [[nodiscard]] bool containsMid(const QString &mid) const;

Q_SIGNALS:
    void countChanged();

private:
    void selectionMoved(const QString &mid);

    QList<PlacedMonitor> m_pins;
    // Null for no selection; it may also name a mid that no pin has, and then no row is selected.
    QString m_selectedMid;
};
