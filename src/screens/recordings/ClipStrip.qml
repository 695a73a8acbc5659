import QtQuick
import QtQuick.Controls.Material
import Korvane

// The day's clips as cards over the monitor's snapshot, or a line saying there are none.
Item {
    id: strip
    required property TimelineScreen controller
    implicitHeight: controller.clipsNotice !== "" ? 96 : 112

    Label {
        objectName: "clipsNotice"
        visible: strip.controller.clipsNotice !== ""
        anchors.centerIn: parent
        text: strip.controller.clipsNotice
        color: AppTheme.onSurfaceVariant
    }

    ListView {
        id: list
        objectName: "clipStrip"
        visible: strip.controller.clipsNotice === ""
        anchors.fill: parent
        orientation: ListView.Horizontal
        spacing: 8
        clip: true
        model: strip.controller.clips
        ScrollBar.horizontal: ScrollBar {}

        delegate: ItemDelegate {
            id: card
            required property var modelData
            objectName: "clipCard"
            width: 150
            height: 112
            padding: 0
            text: modelData.startLabel + (modelData.durationLabel !== "" ? ", " + modelData.durationLabel : "")
            Accessible.name: text
            onClicked: strip.controller.select(modelData.index)

            contentItem: Item {}
            background: Rectangle {
                color: "black"
                radius: 8
                border.width: card.modelData.selected ? 2 : 1
                border.color: card.modelData.selected ? AppTheme.primary : AppTheme.outline
                clip: true

                Image {
                    anchors.fill: parent
                    anchors.margins: parent.border.width
                    source: strip.controller.snapshotUrl
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    cache: true
                }
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: Qt.rgba(0, 0, 0, 0.35)
                }
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "play_arrow"
                    size: 32
                    color: "white"
                }
                Column {
                    anchors.left: parent.left
                    anchors.bottom: parent.bottom
                    anchors.margins: 8
                    Label {
                        text: card.modelData.startLabel
                        color: "white"
                        font.bold: true
                        font.pixelSize: 13
                    }
                    Label {
                        visible: text !== ""
                        text: card.modelData.durationLabel
                        color: "white"
                        font.pixelSize: 11
                    }
                }
            }
        }
    }
}
