/*
 * Stores a marker's coordinates and signals only real changes, so setting the same value again
 * announces nothing.
 */
#include "widgets/map/map_marker.h"

MapMarker::MapMarker(QQuickItem *parent) : QQuickItem(parent) {}

void MapMarker::setLatitude(double latitude) {
    if (latitude == m_latitude)
        return;
    m_latitude = latitude;
    Q_EMIT coordinateChanged();
}

void MapMarker::setLongitude(double longitude) {
    if (longitude == m_longitude)
        return;
    m_longitude = longitude;
    Q_EMIT coordinateChanged();
}
