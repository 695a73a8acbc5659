import QtQuick
import QtQuick.Controls.Material
import Korvane

// One frame of the day in the grid: the picture cropped to a square, decoded small, its time on
// a dark band; the current frame framed in the primary colour with a check badge.
// A click shows the frame; a long press or a right click asks to delete it.
AbstractButton {
    id: cell
    required property int index
    required property var modelData
    property bool current: false
    signal deleteRequested(int index)

    text: modelData.timeLabel
    focusPolicy: Qt.NoFocus
    Accessible.name: text
    Accessible.description: "Long press or right click to delete"

    background: Rectangle {
        color: "black"
    }
    Item {
        anchors.fill: parent
        Image {
            id: picture
            anchors.fill: parent
            source: cell.modelData.url
            sourceSize.width: 200
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        MaterialIcon {
            anchors.centerIn: parent
            visible: picture.status === Image.Error
            name: "broken_image"
            color: Qt.rgba(1, 1, 1, 0.6)
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: timeLabel.implicitHeight + 6
            color: Qt.rgba(0, 0, 0, 0.6)
            Label {
                id: timeLabel
                anchors.centerIn: parent
                text: cell.modelData.timeLabel
                font.pixelSize: 12
                color: "white"
            }
        }
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: 2
            border.color: cell.current ? AppTheme.primary : "transparent"
            Behavior on border.color {
                ColorAnimation { duration: 150 }
            }
        }
        Rectangle {
            objectName: "currentFrameBadge"
            visible: cell.current
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 6
            width: 20
            height: 20
            radius: 10
            color: AppTheme.primary
            MaterialIcon {
                anchors.centerIn: parent
                name: "check_circle"
                size: 20
                color: AppTheme.onPrimary
            }
        }
    }

    onPressAndHold: deleteRequested(index)
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: cell.deleteRequested(cell.index)
    }
}
