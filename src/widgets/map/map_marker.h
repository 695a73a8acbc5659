#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// An item that a SlippyMap keeps centred on a point of the earth, the same size at every zoom and
// never turned. Markers go on the map's marker layer: a Repeater inside the map with
// `parent: map.markerLayer`, or from C++ setParentItem(map->markerLayer()) once made.
class MapMarker : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double latitude READ latitude WRITE setLatitude NOTIFY coordinateChanged)
    Q_PROPERTY(double longitude READ longitude WRITE setLongitude NOTIFY coordinateChanged)
public:
    explicit MapMarker(QQuickItem *parent = nullptr);

    [[nodiscard]] double latitude() const { return m_latitude; }
    [[nodiscard]] double longitude() const { return m_longitude; }
    void setLatitude(double latitude);
    void setLongitude(double longitude);

Q_SIGNALS:
    void coordinateChanged();

private:
    double m_latitude = 0;
    double m_longitude = 0;
};
