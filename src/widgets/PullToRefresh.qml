import QtQuick
import QtQuick.Controls.Material
import Korvane

// Pull-down-to-reload for a Flickable: dragging its content down past the threshold and letting
// go emits `triggered`; the spinner stays while `refreshing` is true. Lay it over the flickable.
Item {
    id: pull
    required property Flickable flickable
    property bool refreshing: false
    readonly property real threshold: 72
    readonly property real pulled: Math.max(0, -flickable.verticalOvershoot)
    signal triggered()

    height: threshold
    clip: true

    Connections {
        target: pull.flickable
        function onDraggingChanged() {
            if (!pull.flickable.dragging && pull.pulled >= pull.threshold && !pull.refreshing)
                pull.triggered();
        }
    }

    Rectangle {
        objectName: "pullToRefreshSpinner"
        width: 40
        height: 40
        radius: 20
        anchors.horizontalCenter: parent.horizontalCenter
        y: pull.refreshing ? 16 : Math.min(pull.pulled, pull.threshold) - height
        visible: pull.refreshing || pull.pulled > 0
        color: AppTheme.surfaceContainerHigh
        BusyIndicator {
            anchors.fill: parent
            anchors.margins: 4
            running: pull.refreshing
            opacity: pull.refreshing ? 1 : Math.min(1, pull.pulled / pull.threshold)
        }
    }
}
