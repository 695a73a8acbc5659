import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The sheet's content for creating or editing an API key: key information, behaviour,
// permissions, monitor access and the buttons. Everything it shows and does is the form's.
AdminFormFrame {
    id: view
    objectName: "apiKeyForm"
    required property ApiKeyForm form
    signal done()

    title: form.isEdit ? "Edit API Key" : "New API Key"
    titleName: "apiKeyFormTitle"
    busy: form.busy

    deleteTitle: "Delete API key?"
    deletePrompt: form.deletePrompt
    deletePromptName: "deleteKeyPrompt"
    onDeleteConfirmed: view.form.deleteKey()

    Connections {
        target: view.form
        function onFinished() { view.done(); }
        function onFailed(message) { view.showMessage(message, true); }
    }

    Item { implicitHeight: 4 }
    SectionHeader { title: "Key Information"; Layout.leftMargin: 20 }
    RowLayout {
        visible: view.form.isEdit
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        Label {
            objectName: "formKeyCode"
            text: view.form.code
            font.family: "monospace"
            color: AppTheme.onSurface
            wrapMode: Text.WrapAnywhere
            Layout.fillWidth: true
        }
        IconButton {
            objectName: "formCopyKeyButton"
            iconName: "content_copy"
            tip: "Copy key"
            onClicked: {
                view.form.copyCode();
                view.showMessage("Key copied to clipboard", false);
            }
        }
    }
    FormField {
        label: "Allowed IPs"
        iconName: "lan"
        inputName: "ipField"
        hint: "0.0.0.0 for Global Access"
        text: view.form.ip
        onTextEdited: (text) => view.form.ip = text
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
    }
    Label {
        objectName: "ipHelper"
        text: view.form.ipError !== "" ? view.form.ipError
                                       : "Enter 0.0.0.0 to allow access from any IP"
        font.pixelSize: 12
        color: view.form.ipError !== "" ? AppTheme.error : AppTheme.onSurfaceVariant
        Layout.leftMargin: 32
    }

    SectionHeader { title: "Behavior"; Layout.leftMargin: 20 }
    Switch {
        objectName: "treatAsSubSwitch"
        text: "Treat as Sub-Account"
        checked: view.form.treatAsSub
        onToggled: view.form.treatAsSub = checked
        Accessible.name: text
        Layout.leftMargin: 12
    }
    RowLayout {
        id: permissionGroupRow
        // The caption of the row, which labels its drop-down.
        readonly property string label: "Permission Group"
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        Label {
            text: permissionGroupRow.label
            color: AppTheme.onSurface
            Layout.fillWidth: true
        }
        ComboBox {
            objectName: "permissionGroupBox"
            model: view.form.permissionSetChoices
            currentIndex: view.form.permissionSetIndex
            displayText: currentIndex < 0 ? "" : currentText
            onActivated: (index) => view.form.choosePermissionSet(index)
            Accessible.name: permissionGroupRow.label
            Layout.preferredWidth: 220
        }
    }

    SectionHeader { title: "Permissions"; Layout.leftMargin: 20 }
    GridLayout {
        columns: Math.max(1, Math.floor((view.width - 40) / 230))
        columnSpacing: 0
        rowSpacing: 0
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        Repeater {
            // By count: a box keeps its keyboard focus while the permissions change.
            model: view.form.permissions.length
            CheckBox {
                required property int index
                readonly property var modelData: view.form.permissions[index]
                objectName: "permission_" + modelData.key
                text: modelData.label
                checked: modelData.on
                onToggled: view.form.setPermission(modelData.key, checked)
                Accessible.name: text
                Layout.fillWidth: true
            }
        }
    }

    SectionHeader { title: "Monitor Access"; Layout.leftMargin: 20 }
    Switch {
        objectName: "restrictMonitorsSwitch"
        text: "Restrict to Specific Monitors"
        checked: view.form.restrictMonitors
        onToggled: view.form.restrictMonitors = checked
        Accessible.name: text
        Layout.leftMargin: 12
    }
    MonitorPermTable {
        visible: view.form.restrictMonitors
        rows: view.form.permRows
        columns: view.form.permColumns
        onChanged: (name, mid, on) => view.form.setMonitorPermission(name, mid, on)
        onToggleAll: (name, on) => view.form.setAllMonitors(name, on)
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
    }

    FormButtonRow {
        isEdit: view.form.isEdit
        saving: view.form.saving
        deleting: view.form.deleting
        primaryText: view.form.isEdit ? "Save" : "Create"
        primaryIcon: view.form.isEdit ? "save" : "add"
        deleteName: "deleteKeyButton"
        primaryName: "saveKeyButton"
        onDeleteClicked: view.confirmDelete()
        onPrimaryClicked: view.form.save()
        Layout.topMargin: 8
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        Layout.bottomMargin: 16
    }
}
