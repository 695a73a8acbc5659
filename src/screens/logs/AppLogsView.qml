import QtQuick
import QtQuick.Controls.Material
import Korvane

// The app's own log, newest first, live; the floating button clears it at once.
Item {
    id: view
    required property LogsScreen controller
    readonly property var lines: controller.appLines
    readonly property real rowWidth: list.width - list.leftMargin - list.rightMargin

    Label {
        objectName: "appLogsEmpty"
        anchors.centerIn: parent
        visible: view.lines.count === 0
        text: "No app logs yet."
        color: AppTheme.onSurfaceVariant
    }

    ListView {
        id: list
        objectName: "appLogList"
        anchors.fill: parent
        visible: view.lines.count > 0
        model: view.lines
        leftMargin: 12
        rightMargin: 12
        topMargin: 12
        bottomMargin: 80 // the floating button never hides the last line
        ScrollBar.vertical: ScrollBar {}

        delegate: Item {
            id: row
            required property int index
            required property string icon
            required property int tone
            required property string message
            required property string time
            width: view.rowWidth
            implicitHeight: column.implicitHeight + 16

            Rectangle {
                visible: row.index > 0
                width: parent.width
                height: 1
                color: AppTheme.outlineVariant
            }
            MaterialIcon {
                objectName: "appLogIcon"
                x: 2
                y: 8
                name: row.icon
                size: 18
                color: AppTheme.toneColors[row.tone]
            }
            Column {
                id: column
                x: 28
                y: 8
                width: parent.width - x - 4
                spacing: 2
                Label {
                    objectName: "appLogMessage"
                    width: parent.width
                    text: row.message
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: AppTheme.onSurface
                }
                Label {
                    objectName: "appLogTime"
                    text: row.time
                    font.pixelSize: 11
                    color: AppTheme.onSurfaceVariant
                }
            }
        }
    }

    FloatingIconButton {
        objectName: "clearAppLogButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        iconName: "delete_sweep"
        tip: "Clear app log"
        onClicked: view.controller.clearAppLog()
    }
}
