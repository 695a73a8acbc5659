import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane
import Korvane.Player

// One stream over the whole window on black, with its own player. Hovering shows the monitor's
// name and status and a way back; a double click anywhere closes the page.
Rectangle {
    id: page
    objectName: "fullscreenStream"
    property var monitor
    property string url
    readonly property bool hovered: hover.hovered

    color: "black"

    LivePlayerView {
        objectName: "fullscreenPlayer"
        anchors.fill: parent
        url: page.url
        aspectRatio: page.width > 0 && page.height > 0 ? page.width / page.height : 16 / 9
    }

    HoverHandler {
        id: hover
    }
    TapHandler {
        onDoubleTapped: Pages.close(false)
    }

    Item {
        objectName: "fullscreenOverlay"
        anchors.fill: parent
        opacity: page.hovered ? 1 : 0
        visible: opacity > 0
        enabled: page.hovered
        Behavior on opacity { NumberAnimation { duration: 150 } }

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#CC000000" }
                GradientStop { position: 0.25; color: "#00000000" }
                GradientStop { position: 0.75; color: "#00000000" }
                GradientStop { position: 1.0; color: "#99000000" }
            }
        }

        RowLayout {
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 12
            spacing: 10
            StatusDot {
                kind: page.monitor ? page.monitor.statusKind : MonitorStatus.Other
            }
            Label {
                objectName: "fullscreenName"
                text: page.monitor ? page.monitor.name : ""
                color: "white"
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            IconButton {
                objectName: "exitFullscreenButton"
                iconName: "fullscreen_exit"
                iconColor: "white"
                tip: "Exit fullscreen"
                onClicked: Pages.close(false)
            }
        }

        Label {
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Double-click to exit fullscreen"
            color: Qt.rgba(1, 1, 1, 120 / 255)
        }
    }
}
