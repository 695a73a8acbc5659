import QtQuick
import QtQuick.Controls.Material
import Korvane

// The "Map" destination: the monitors on a street map with the wedge each camera sees, the
// selected monitor's panel at the bottom, and buttons to reload, frame every camera and zoom.
Item {
    id: tab
    objectName: "monitorMapTab"
    property string title

    MonitorMapTab {
        id: controller
        onCentreRequested: (latitude, longitude, zoom) => map.centreOn(latitude, longitude, zoom)
    }
    Component.onCompleted: controller.load()

    SlippyMap {
        id: map
        objectName: "monitorMap"
        anchors.fill: parent
        visible: controller.loadState.status === LoadState.Loaded
        polygons: controller.wedges
        onTapped: controller.clearSelection()
        onTileFailure: message => controller.reportTileFailure(message)

        Repeater {
            parent: map.markerLayer
            model: controller.pins
            delegate: MapMarker {
                id: marker
                required property int index
                required latitude
                required longitude
                required property string mid
                required property string name
                required property bool active
                required property bool selected

                width: selected ? 40 : 32
                height: width
                z: selected ? 1 : 0
                MapPin {
                    objectName: "mapPin_" + marker.mid
                    anchors.fill: parent
                    tip: marker.name
                    active: marker.active
                    selected: marker.selected
                    onClicked: controller.tapPin(marker.index)
                }
            }
        }

        Label {
            objectName: "mapAttribution"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            z: 2
            padding: 4
            leftPadding: 6
            rightPadding: 6
            text: map.attribution
            font.pixelSize: 11
            color: "#333333"
            background: Rectangle {
                color: "#c8ffffff"
            }
        }
    }

    Column {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 12
        spacing: 8
        visible: map.visible
        FloatingIconButton {
            objectName: "mapRefresh"
            iconName: "refresh"
            tip: "Refresh"
            onClicked: controller.load()
        }
        FloatingIconButton {
            objectName: "mapFitAll"
            iconName: "zoom_out_map"
            tip: "Fit all"
            enabled: controller.pins.count > 0
            onClicked: map.fitPoints(controller.fitPoints)
        }
        FloatingIconButton {
            objectName: "mapZoomIn"
            iconName: "add"
            tip: "Zoom in"
            onClicked: map.zoomIn()
        }
        FloatingIconButton {
            objectName: "mapZoomOut"
            iconName: "remove"
            tip: "Zoom out"
            onClicked: map.zoomOut()
        }
    }

    BusyIndicator {
        objectName: "mapSpinner"
        anchors.centerIn: parent
        visible: controller.loadState.status === LoadState.Loading
        running: visible
    }

    ErrorState {
        objectName: "errorState"
        anchors.fill: parent
        visible: controller.loadState.status === LoadState.Failed
        message: controller.loadState.error
        onRetry: controller.load()
    }

    Loader {
        objectName: "monitorPanelHost"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: controller.hasSelection && map.visible
        sourceComponent: MonitorPanel {
            monitor: controller.selected
            snapshotUrl: controller.selectedSnapshotUrl
            active: controller.selectedActive
            geolocation: controller.selectedGeolocation
            onCloseRequested: controller.clearSelection()
        }
    }
}
