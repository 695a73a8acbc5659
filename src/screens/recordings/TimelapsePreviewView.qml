import QtQuick
import QtQuick.Controls.Material
import Korvane

// The current frame, large, on black: the image on show stays until the next one is in, and the
// frames playback shows next are loaded ahead.
Rectangle {
    id: preview
    required property TimelapseScreen controller
    color: "black"

    TimelapseImageLayers {
        id: layers
        source: preview.controller.currentUrl
    }

    // A 16:9 box, as large as fits.
    Item {
        id: box
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height * 16 / 9)
        height: width * 9 / 16

        Repeater {
            model: 2
            Image {
                required property int index
                objectName: "previewLayer" + index
                anchors.fill: parent
                source: index === 0 ? layers.firstSource : layers.secondSource
                visible: layers.front === index && !layers.failed
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                onStatusChanged: layers.settle(index, status, source)
            }
        }
    }

    // Held, never shown: the loaded images wait in the image cache for their turn.
    Repeater {
        model: preview.controller.loadAhead
        Image {
            required property int index
            visible: false
            asynchronous: true
            source: preview.controller.upcomingUrls[index] ?? ""
        }
    }

    BusyIndicator {
        objectName: "previewSpinner"
        anchors.centerIn: parent
        visible: layers.loading
        running: visible
        Material.accent: "white"
    }
    MaterialIcon {
        objectName: "previewBroken"
        anchors.centerIn: parent
        visible: layers.failed
        name: "broken_image"
        size: 48
        color: Qt.rgba(1, 1, 1, 0.6)
    }
    Column {
        visible: preview.controller.previewNotice !== ""
        anchors.centerIn: parent
        spacing: 8
        MaterialIcon {
            visible: preview.controller.frameCount === 0
            name: "burst_mode"
            size: 48
            color: Qt.rgba(1, 1, 1, 0.5)
            anchors.horizontalCenter: parent.horizontalCenter
        }
        Label {
            objectName: "previewNotice"
            text: preview.controller.previewNotice
            color: Qt.rgba(1, 1, 1, 0.5)
        }
    }
}
