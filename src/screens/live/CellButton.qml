import QtQuick
import QtQuick.Controls.Material
import Korvane

// A pill-shaped button over a live stream: icon and label in its colour, or dimmed white when
// disabled.
AbstractButton {
    id: button
    property string iconName
    property color tint: "white"
    property string tooltip
    property string keyHint

    readonly property color shown: enabled ? tint : Qt.rgba(1, 1, 1, 0.38)
    implicitHeight: 28
    leftPadding: 10
    rightPadding: 10
    focusPolicy: Qt.NoFocus
    Accessible.name: text
    Accessible.description: KeyHint.description(tooltip, keyHint)
    Accessible.role: Accessible.Button
    ToolTip.visible: hovered && tooltip !== ""
    ToolTip.text: KeyHint.tooltip(tooltip, keyHint)
    ToolTip.delay: 500

    background: Rectangle {
        radius: 20
        color: Qt.rgba(0, 0, 0, 0.54)
        border.width: button.hovered && button.enabled ? 1 : 0
        border.color: Qt.rgba(1, 1, 1, 0.4)
    }
    contentItem: Row {
            spacing: 4
            MaterialIcon {
                name: button.iconName
                size: 14
                color: button.shown
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                text: button.text
                font.pixelSize: 11
                color: button.shown
                anchors.verticalCenter: parent.verticalCenter
            }
    }
}
