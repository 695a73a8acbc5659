import QtQuick
import QtQuick.Controls.Material
import Korvane

// The "Map" destination: the list of cameras beside a street map with the wedge each camera sees,
// the selected monitor's panel at the bottom, and buttons to reload, frame every camera and zoom.
Item {
    id: tab
    objectName: "monitorMapTab"
    property string title
    readonly property bool loaded: controller.loadState.status === LoadState.Loaded
    // Beside the map while there is room for both, until the operator shows or hides it.
    property bool cameraListShown: width >= 720

    MonitorMapTab {
        id: controller
        onCentreRequested: (latitude, longitude, zoom) => map.centreOn(latitude, longitude, zoom)
        onCameraShown: (latitude, longitude) => map.centreOn(latitude, longitude, map.zoom)
        onSelectionChanged: cameraList.followSelection()
    }
    Component.onCompleted: controller.load()

    CameraListPanel {
        id: cameraList
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: Math.min(300, tab.width / 2)
        visible: tab.loaded && tab.cameraListShown
        cameras: controller.cameras
        onChosen: mid => controller.showCamera(mid)
        onHideRequested: byKeyboard => {
            tab.cameraListShown = false;
            showCameraList.forceActiveFocus(byKeyboard ? Qt.TabFocusReason : Qt.OtherFocusReason);
        }
    }
    Rectangle {
        id: divider
        anchors.left: cameraList.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: cameraList.visible ? 1 : 0
        visible: cameraList.visible
        color: AppTheme.outlineVariant
    }

    Item {
        id: mapArea
        anchors.left: cameraList.visible ? divider.right : parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        visible: tab.loaded
        // Where a pin that takes the keyboard focus must stand to be seen: clear of the edges
        // and of the monitor panel.
        readonly property int pinMargin: 32
        readonly property rect clearArea: Qt.rect(pinMargin, pinMargin, width - 2 * pinMargin,
                                                  height - 2 * pinMargin - panelHost.height)

        SlippyMap {
            id: map
            objectName: "monitorMap"
            anchors.fill: parent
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
                    required property string title
                    required property bool active
                    required property bool selected

                    width: selected ? 40 : 32
                    height: width
                    z: selected ? 1 : 0
                    MapPin {
                        objectName: "mapPin_" + marker.mid
                        anchors.fill: parent
                        tip: marker.title
                        active: marker.active
                        selected: marker.selected
                        onClicked: controller.tapPin(marker.index)
                        onVisualFocusChanged: {
                            if (visualFocus)
                                map.bringIntoView(marker.latitude, marker.longitude, mapArea.clearArea);
                        }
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

        FloatingIconButton {
            id: showCameraList
            objectName: "cameraListShow"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.margins: 12
            visible: !tab.cameraListShown
            iconName: "list"
            tip: "Show camera list"
            onClicked: {
                tab.cameraListShown = true;
                cameraList.focusSearch();
            }
        }

        Column {
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 12
            spacing: 8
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

        Loader {
            id: panelHost
            objectName: "monitorPanelHost"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            active: controller.hasSelection
            sourceComponent: MonitorPanel {
                monitor: controller.selected
                snapshotUrl: controller.selectedSnapshotUrl
                active: controller.selectedActive
                geolocation: controller.selectedGeolocation
                onCloseRequested: controller.clearSelection()
            }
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
}
