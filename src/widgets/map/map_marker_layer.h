#pragma once

#include <QQuickItem>

class MapMarker;

// The plane a SlippyMap's markers sit on. A pan moves the whole plane, one item, instead of every
// marker; the map lays the markers out afresh only when the zoom changes or the plane has moved
// far. Reports the markers that come and go.
class MapMarkerLayer : public QQuickItem {
    Q_OBJECT
public:
    explicit MapMarkerLayer(QQuickItem *parent = nullptr);

Q_SIGNALS:
    void markerAdded(MapMarker *marker);
    void markerRemoved(MapMarker *marker);

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
};
