import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The motion regions of one monitor drawn over its snapshot, edited by pointer and keyboard, with
// the selected region's properties beside (wide windows) or below the canvas.
Item {
    id: page
    objectName: "regionEditorScreen"
    property var monitor

    RegionEditorScreen {
        id: controller
        monitor: page.monitor
        onNotice: (text, error) => messageBar.show(text, error)
    }

    // Pages asks this before the page closes (back, Esc, the window).
    function leaveGuard(proceed) {
        if (!controller.dirty)
            return true;
        discardDialog.ask(proceed);
        return false;
    }

    readonly property bool ready: controller.loadState.status === LoadState.Loaded

    Shortcut {
        sequences: ["Ctrl+Z"]
        enabled: page.ready
        onActivated: controller.undo()
    }
    Shortcut {
        sequences: ["Ctrl+Shift+Z"]
        enabled: page.ready
        onActivated: controller.redo()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PageHeader {
            Layout.fillWidth: true
            title: controller.title
            IconButton {
                objectName: "regionUndoButton"
                visible: page.ready
                enabled: controller.canUndo
                iconName: "undo"
                tip: "Undo"
                keyHint: "Ctrl+Z"
                onClicked: controller.undo()
            }
            IconButton {
                objectName: "regionRedoButton"
                visible: page.ready
                enabled: controller.canRedo
                iconName: "redo"
                tip: "Redo"
                keyHint: "Ctrl+Shift+Z"
                onClicked: controller.redo()
            }
            TonalButton {
                objectName: "regionSaveButton"
                visible: page.ready
                text: "Save"
                iconName: controller.saving ? "" : "save"
                enabled: !controller.saving
                Accessible.name: text
                onClicked: controller.save()
                BusyIndicator {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 4
                    width: 28
                    height: 28
                    visible: controller.saving
                    running: visible
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                objectName: "regionSpinner"
                anchors.centerIn: parent
                visible: controller.loadState.status === LoadState.Loading
                running: visible
            }
            ErrorState {
                objectName: "regionErrorState"
                anchors.fill: parent
                visible: controller.loadState.status === LoadState.Failed
                message: controller.loadState.error
                onRetry: controller.load()
            }
            GridLayout {
                id: editor
                anchors.fill: parent
                visible: page.ready
                readonly property bool wide: width >= 800
                flow: wide ? GridLayout.LeftToRight : GridLayout.TopToBottom
                rows: wide ? 1 : 3
                columns: wide ? 3 : 1
                rowSpacing: 0
                columnSpacing: 0

                RegionCanvas {
                    id: canvas
                    editor: controller
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredHeight: editor.wide ? -1 : editor.height * 0.6
                }
                Rectangle {
                    color: AppTheme.outlineVariant
                    Layout.preferredWidth: editor.wide ? 1 : -1
                    Layout.preferredHeight: editor.wide ? -1 : 1
                    Layout.fillWidth: !editor.wide
                    Layout.fillHeight: editor.wide
                }
                RegionPanel {
                    editor: controller
                    Layout.preferredWidth: editor.wide ? 320 : -1
                    Layout.fillWidth: !editor.wide
                    Layout.fillHeight: true
                    Layout.preferredHeight: editor.wide ? -1 : editor.height * 0.4
                }
            }
        }
    }

    DiscardChangesDialog {
        id: discardDialog
    }
    TransientMessage {
        id: messageBar
        objectName: "regionMessageBar"
        messageName: "regionMessage"
    }
}
