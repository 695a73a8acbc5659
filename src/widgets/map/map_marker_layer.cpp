/*
 * Turns the layer's notifications about its children into signals for those that are markers.
 */
#include "widgets/map/map_marker_layer.h"

#include "widgets/map/map_marker.h"

MapMarkerLayer::MapMarkerLayer(QQuickItem *parent) : QQuickItem(parent) {}

void MapMarkerLayer::itemChange(ItemChange change, const ItemChangeData &value) {
    QQuickItem::itemChange(change, value);
    if (change != ItemChildAddedChange && change != ItemChildRemovedChange)
        return; // `value` holds an item only for these
    // Null for children of other types, which are then passed over.
    auto *marker = qobject_cast<MapMarker *>(value.item);
    if (marker && change == ItemChildAddedChange)
        Q_EMIT markerAdded(marker);
    else if (marker)
        Q_EMIT markerRemoved(marker);
}
