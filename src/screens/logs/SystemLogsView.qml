import QtQuick
import QtQuick.Controls.Material
import Korvane

// The server's system log: a spinner while it loads, then its lines, the empty notice or the
// failure; pull down or use the floating button to load it again.
Item {
    id: view
    required property LogsScreen controller
    readonly property bool loading: controller.systemLoad.status === LoadState.Loading
    readonly property real rowWidth: list.width - list.leftMargin - list.rightMargin

    // Loaded the first time the tab is shown; later showings keep what is there.
    SwipeView.onIsCurrentItemChanged: if (SwipeView.isCurrentItem) controller.showSystemLogs()
    Component.onCompleted: if (SwipeView.isCurrentItem) controller.showSystemLogs()

    BusyIndicator {
        objectName: "systemLogsSpinner"
        anchors.centerIn: parent
        visible: view.loading
        running: view.loading
    }

    ListView {
        id: list
        objectName: "systemLogList"
        anchors.fill: parent
        visible: !view.loading
        model: view.loading ? [] : view.controller.systemLines
        leftMargin: 12
        rightMargin: 12
        topMargin: 12
        bottomMargin: 80 // the floating button never hides the last line
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}

        header: Item {
            width: view.rowWidth
            height: notice.text !== "" ? notice.implicitHeight : 0
            Label {
                id: notice
                objectName: "systemLogsNotice"
                visible: text !== ""
                width: parent.width
                topPadding: view.controller.systemLoad.status === LoadState.Failed ? 80 : 100
                text: view.controller.systemNotice
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: AppTheme.onSurfaceVariant
            }
        }

        delegate: Item {
            id: row
            required property var modelData
            required property int index
            width: view.rowWidth
            implicitHeight: column.implicitHeight + 16

            Rectangle {
                visible: row.index > 0
                width: parent.width
                height: 1
                color: AppTheme.outlineVariant
            }
            Rectangle {
                objectName: "systemLogDot"
                property color dotColor: AppTheme.toneColors[row.modelData.tone]
                x: 4
                y: 8 + (message.implicitHeight / Math.max(1, message.lineCount) - height) / 2 // first line
                width: 12
                height: 12
                radius: 6
                color: dotColor
            }
            Column {
                id: column
                x: 28
                y: 8
                width: parent.width - x - 4
                spacing: 2
                Label {
                    id: message
                    objectName: "systemLogMessage"
                    width: parent.width
                    text: row.modelData.message
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: AppTheme.onSurface
                }
                Label {
                    objectName: "systemLogDetails"
                    width: parent.width
                    text: row.modelData.details
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 11
                    color: AppTheme.onSurfaceVariant
                }
            }
        }
    }

    PullToRefresh {
        anchors.top: list.top
        anchors.left: list.left
        anchors.right: list.right
        flickable: list
        refreshing: view.loading
        onTriggered: view.controller.refresh()
    }

    FloatingIconButton {
        objectName: "refreshSystemLogsButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        iconName: "refresh"
        tip: "Refresh"
        onClicked: view.controller.refresh()
    }
}
