import QtQuick
import QtQuick.Controls.Material
import QtQuick.Templates as T
import QtQuick.Dialogs
import QtQuick.Layouts
import Korvane

// Every setting of one monitor in the server's own form, with save, reset, export and import,
// delete, and the region and event filter editors. Unsaved edits are asked about before they
// would be dropped.
Item {
    id: page
    objectName: "monitorSettingsScreen"
    property var monitor
    // The monitor changed on the server (saved); the page that opened this one reloads.
    signal savedToServer()

    MonitorSettingsScreen {
        id: controller
        monitor: page.monitor
        onNotice: (text, error) => messageBar.show(text, error)
        onSaved: page.savedToServer()
        onDeleted: {
            page.deleted = true;
            Pages.close(true);
        }
    }
    property bool deleted: false
    readonly property SettingsForm form: controller.form

    // Pages asks this before the page closes (back, Esc, the window).
    function leaveGuard(proceed) {
        if (deleted || !form.dirty)
            return true;
        discardDialog.ask(proceed);
        return false;
    }
    // Runs `action` once the form holds no unsaved edits, asking first when it does.
    function whenDiscarded(action) {
        if (!form.dirty) {
            action();
            return;
        }
        discardDialog.ask(() => {
            controller.discardChanges();
            action();
        });
    }
    // The form shows the monitor as saved once an editor closes.
    function openEditor(component, properties) {
        whenDiscarded(() => Pages.open(component, properties, () => controller.load()));
    }
    function openRegionEditor() {
        openEditor(regionEditorPage, { monitor: controller.editorMonitor });
    }
    function openEventFilters() {
        openEditor(eventFiltersPage, { monitor: controller.editorMonitor });
    }

    Component {
        id: regionEditorPage
        RegionEditorScreenView {}
    }
    Component {
        id: eventFiltersPage
        EventFiltersScreenView {}
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PageHeader {
            Layout.fillWidth: true
            title: controller.title
            IconButton {
                objectName: "eventFiltersButton"
                iconName: "filter_list"
                tip: "Event Filters"
                onClicked: page.openEventFilters()
            }
            IconButton {
                objectName: "regionEditorButton"
                iconName: "crop_free"
                tip: "Region Editor"
                onClicked: page.openRegionEditor()
            }
            IconButton {
                objectName: "settingsMenuButton"
                iconName: "more_vert"
                tip: "More actions"
                onClicked: menu.open()
                MonitorSettingsMenu {
                    id: menu
                    y: parent.height
                    canExport: controller.canExport
                    onReset: controller.reset()
                    onExportText: {
                        exportDialog.text = controller.exportText();
                        exportDialog.open();
                    }
                    onImportText: importDialog.open()
                    onExportFile: exportFileDialog.open()
                    onImportFile: importFileDialog.open()
                    onDeleteMonitor: deleteDialog.open()
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                objectName: "settingsSpinner"
                anchors.centerIn: parent
                visible: controller.loadState.status === LoadState.Loading
                running: visible
            }
            Label {
                objectName: "settingsError"
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 520)
                visible: controller.loadState.status === LoadState.Failed
                text: controller.loadState.error
                color: AppTheme.error
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            SettingsFormView {
                anchors.fill: parent
                visible: controller.loadState.status === LoadState.Loaded
                form: page.form
            }
        }

        SettingsBottomBar {
            Layout.fillWidth: true
            dirty: page.form.dirty
            saving: controller.saving
            canSave: page.form.seeded && !controller.deleting
            onSave: controller.save()

            // Two segments, exactly one selected.
            TabBar {
                objectName: "viewChoice"
                implicitWidth: 240
                currentIndex: page.form.showAdvanced ? 1 : 0
                Material.background: "transparent"
                Repeater {
                    model: ["Simple", "Advanced"]
                    TabButton {
                        required property string modelData
                        required property int index
                        objectName: "view" + modelData
                        text: modelData
                        font.capitalization: Font.MixedCase
                        Accessible.name: text
                        onClicked: page.form.showAdvanced = index === 1
                    }
                }
            }
        }
    }

    DiscardChangesDialog {
        id: discardDialog
    }
    ConfigExportDialog {
        id: exportDialog
    }
    ConfigImportDialog {
        id: importDialog
        onImportRequested: text => controller.importText(text)
    }
    FileDialog {
        id: exportFileDialog
        title: "Export monitor config"
        fileMode: FileDialog.SaveFile
        nameFilters: ["JSON files (*.json)", "All files (*)"]
        currentFile: "file:monitor-" + page.monitor.mid + ".json"
        onAccepted: controller.exportToFile(selectedFile)
    }
    FileDialog {
        id: importFileDialog
        title: "Import monitor config"
        fileMode: FileDialog.OpenFile
        nameFilters: ["JSON files (*.json)", "All files (*)"]
        onAccepted: controller.importFromFile(selectedFile)
    }
    ConfirmDialog {
        id: deleteDialog
        objectName: "deleteMonitorDialog"
        parent: T.Overlay.overlay
        title: "Delete monitor?"
        message: controller.deletePrompt
        confirmText: "Delete"
        destructive: true
        onAccepted: controller.deleteMonitor()
    }
    TransientMessage {
        id: messageBar
        objectName: "settingsMessageBar"
        messageName: "settingsMessage"
        anchors.bottomMargin: 72
    }
}
