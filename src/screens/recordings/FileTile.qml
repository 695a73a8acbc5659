import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// One file of the bin: its kind, name, monitor and times, size, and what can be done with it.
ItemDelegate {
    id: tile
    required property var modelData
    required property int index
    signal play()
    signal download()
    signal remove()

    objectName: "fileTile_" + index
    text: modelData.name
    Accessible.name: text
    onClicked: if (modelData.isVideo) play()

    contentItem: RowLayout {
        spacing: 16
        MaterialIcon {
            name: tile.modelData.isVideo ? "movie" : "description"
            color: tile.modelData.isVideo ? AppTheme.primary : AppTheme.onSurfaceVariant
            Layout.alignment: Qt.AlignTop
        }
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Label {
                text: tile.modelData.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 15
                Layout.fillWidth: true
            }
            Label {
                text: tile.modelData.monitorName
                textFormat: Text.PlainText
                color: AppTheme.primary
                font.bold: true
            }
            Repeater {
                model: tile.modelData.lines
                delegate: Label {
                    required property string modelData
                    text: modelData
                    font.pixelSize: 12
                    color: AppTheme.onSurfaceVariant
                }
            }
        }
        Label {
            text: tile.modelData.size
            color: AppTheme.onSurfaceVariant
        }
        IconButton {
            objectName: "playFileButton"
            visible: tile.modelData.isVideo
            iconName: "play_arrow"
            tip: "Play"
            onClicked: tile.play()
        }
        IconButton {
            objectName: "downloadFileButton"
            iconName: "file_download"
            tip: "Download"
            onClicked: tile.download()
        }
        IconButton {
            objectName: "deleteFileButton"
            iconName: "delete"
            iconColor: AppTheme.error
            tip: "Delete"
            onClicked: tile.remove()
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        x: 16
        width: parent.width - 16
        height: 1
        color: AppTheme.outlineVariant
    }
}
