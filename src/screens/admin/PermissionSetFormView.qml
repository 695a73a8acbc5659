import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The sheet's content for creating or editing a permission set. Everything it shows and does is
// the form's.
AdminFormFrame {
    id: view
    objectName: "permissionSetForm"
    required property PermissionSetForm form
    signal done()

    title: form.isEdit ? "Edit Permission Set" : "New Permission Set"
    titleName: "permissionSetFormTitle"
    busy: form.busy

    deleteTitle: "Delete permission set?"
    deletePrompt: form.deletePrompt
    deletePromptName: "deleteSetPrompt"
    onDeleteConfirmed: view.form.deleteSet()

    Connections {
        target: view.form
        function onFinished() { view.done(); }
        function onFailed(message) { view.showMessage(message, true); }
    }

    Item { implicitHeight: 4 }
    SectionHeader { title: "Set Name"; Layout.leftMargin: 20 }
    FormField {
        label: "Name"
        iconName: "label"
        inputName: "setNameField"
        enabled: !view.form.isEdit
        text: view.form.name
        onTextEdited: (text) => view.form.name = text
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
    }
    FieldError { text: view.form.nameError; objectName: "nameError" }
    Label {
        objectName: "nameHelper"
        visible: view.form.isEdit
        text: "Name cannot be changed after creation"
        font.pixelSize: 12
        color: AppTheme.onSurfaceVariant
        Layout.leftMargin: 32
    }

    SectionHeader { title: "Privileges"; Layout.leftMargin: 20 }
    PrivilegeFields {
        rows: view.form.privileges
        onChosen: (key, choice) => view.form.setPrivilege(key, choice)
    }

    SectionHeader { title: "Monitor Permissions"; Layout.leftMargin: 20 }
    MonitorPermTable {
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
        primaryIcon: "save"
        deleteName: "deleteSetButton"
        primaryName: "saveSetButton"
        onDeleteClicked: view.confirmDelete()
        onPrimaryClicked: view.form.save()
        Layout.topMargin: 8
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        Layout.bottomMargin: 16
    }
}
