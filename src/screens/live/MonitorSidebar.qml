import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The side panel beside the grid: every monitor with its status, a search, "Fill All", "Clear"
// and a reload. Its search lasts as long as the panel is shown.
Rectangle {
    id: panel
    required property LiveViewTab controller
    readonly property bool loading: controller.loadState.status === LoadState.Loading
    readonly property bool failed: controller.loadState.status === LoadState.Failed

    objectName: "monitorSidebar"
    color: AppTheme.surface
    clip: true

    MonitorSidebarList {
        id: list
        tab: panel.controller
        query: search.text
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            Label {
                text: "Monitors"
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: AppTheme.onSurface
                Layout.fillWidth: true
            }
            IconButton {
                objectName: "sidebarRefresh"
                iconName: "refresh"
                tip: "Refresh monitors"
                onClicked: panel.controller.loadMonitors()
            }
        }
        MonitorSearchField {
            id: search
            objectName: "sidebarSearch"
            Layout.fillWidth: true
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Button {
                objectName: "fillAllButton"
                text: "Fill All"
                enabled: panel.controller.canFill
                flat: false
                ToolTip.visible: hovered
                readonly property string tooltip: "Fill empty cells with active monitors"
                readonly property string keyHint: "F"
                ToolTip.text: KeyHint.tooltip(tooltip, keyHint)
                Accessible.description: KeyHint.description(tooltip, keyHint)
                ToolTip.delay: 500
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                onClicked: panel.controller.fillAll()
            }
            Button {
                objectName: "clearButton"
                text: "Clear"
                enabled: panel.controller.canClear
                Material.foreground: AppTheme.error
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                onClicked: panel.controller.clearAll()
            }
        }
        Rectangle {
            implicitHeight: 1
            color: AppTheme.outlineVariant
            Layout.fillWidth: true
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                objectName: "sidebarSpinner"
                anchors.centerIn: parent
                visible: panel.loading
                running: visible
            }
            SidebarError {
                objectName: "sidebarError"
                visible: !panel.loading && panel.failed
                width: parent.width
                anchors.verticalCenter: parent.verticalCenter
                message: panel.controller.loadState.error
                onRetry: panel.controller.loadMonitors()
            }
            Label {
                objectName: "sidebarEmpty"
                visible: !panel.loading && !panel.failed && list.emptyText !== ""
                anchors.centerIn: parent
                text: list.emptyText
                color: AppTheme.onSurfaceVariant
            }
            ListView {
                objectName: "sidebarList"
                anchors.fill: parent
                visible: !panel.loading && !panel.failed && list.emptyText === ""
                model: list.rows
                clip: true
                ScrollBar.vertical: ScrollBar {}
                delegate: SidebarTile {
                    width: ListView.view.width
                    onClicked: panel.controller.toggleMonitor(monitor)
                }
            }
        }
    }
}
