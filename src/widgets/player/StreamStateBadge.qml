import QtQuick
import QtQuick.Controls.Material

// A small dark label over a picture saying what its stream is doing; the tooltip tells more.
Rectangle {
    id: badge

    property string text
    property string tip

    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 10
    radius: height / 2
    color: "#D9000000"

    Label {
        id: label
        anchors.centerIn: parent
        text: badge.text
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 13
        font.weight: Font.Medium
        Accessible.name: badge.text
        Accessible.description: badge.tip
    }

    HoverHandler {
        id: hover
    }
    ToolTip.visible: hover.hovered && badge.tip !== ""
    ToolTip.text: badge.tip
    ToolTip.delay: 500
}
