import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// A monitor's event filters: the list of filters and the selected one's settings, conditions and
// actions, saved all at once from the title bar.
Item {
    id: page
    objectName: "eventFiltersScreen"
    property var monitor

    EventFiltersScreen {
        id: controller
        monitor: page.monitor
    }
    Component.onCompleted: controller.load()

    readonly property bool ready: controller.loadState.status === LoadState.Loaded

    Connections {
        target: controller
        function onSaved() { snack.show("Event filters saved.", false, 4000); }
        function onFailed(message) { snack.show(message, true); }
    }

    PageHeader {
        id: header
        width: parent.width
        title: controller.title
        Button {
            objectName: "saveFiltersButton"
            visible: page.ready
            text: "Save"
            enabled: !controller.saving
            Accessible.name: text
            onClicked: controller.save()
            contentItem: Row {
                spacing: 8
                Item {
                    width: 18
                    height: 18
                    anchors.verticalCenter: parent.verticalCenter
                    MaterialIcon {
                        anchors.fill: parent
                        visible: !controller.saving
                        name: "save"
                        size: 18
                        color: AppTheme.primary
                    }
                    BusyIndicator {
                        anchors.centerIn: parent
                        width: 24
                        height: 24
                        visible: controller.saving
                        running: visible
                    }
                }
                Label {
                    text: "Save"
                    color: AppTheme.primary
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    BusyIndicator {
        objectName: "eventFiltersSpinner"
        anchors.centerIn: parent
        visible: controller.loadState.status === LoadState.Loading
        running: visible
    }

    Label {
        objectName: "eventFiltersError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, implicitWidth)
        visible: controller.loadState.status === LoadState.Failed
        text: controller.loadState.error
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: AppTheme.error
    }

    GridLayout {
        id: editor
        readonly property bool compact: controller.compactAt(width)
        visible: page.ready
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        flow: compact ? GridLayout.TopToBottom : GridLayout.LeftToRight
        rows: compact ? 3 : 1
        columns: compact ? 1 : 3
        rowSpacing: 0
        columnSpacing: 0

        FilterList {
            objectName: "filterList"
            filters: controller.filterEntries
            selected: controller.selected
            compact: editor.compact
            onSelect: (index) => controller.selectFilter(index)
            onAdd: controller.addFilter()
            onRemove: controller.deleteFilter()
            Layout.preferredWidth: editor.compact ? -1 : 220
            Layout.fillWidth: editor.compact
            Layout.fillHeight: !editor.compact
        }
        Rectangle {
            color: AppTheme.outlineVariant
            implicitWidth: 1
            implicitHeight: 1
            Layout.fillWidth: editor.compact
            Layout.fillHeight: !editor.compact
        }
        FilterDetail {
            controller: controller
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    TransientMessage {
        id: snack
    }
}
