import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The sheet's content for adding or editing a sub-account. Everything it shows and does is the
// form's.
AdminFormFrame {
    id: view
    objectName: "subAccountForm"
    required property SubAccountForm form
    signal done()

    title: form.isEdit ? "Edit Sub-Account" : "Add Sub-Account"
    titleName: "subAccountFormTitle"
    busy: form.busy

    deleteTitle: "Delete sub-account?"
    deletePrompt: form.deletePrompt
    deletePromptName: "deleteAccountPrompt"
    onDeleteConfirmed: view.form.deleteAccount()

    Connections {
        target: view.form
        function onFinished() { view.done(); }
        function onFailed(message) { view.showMessage(message, true); }
    }

    Item { implicitHeight: 4 }
    SectionHeader { title: "Account Information"; Layout.leftMargin: 20 }
    FormField {
        label: "Email"
        iconName: "mail"
        inputName: "mailField"
        inputMethodHints: Qt.ImhEmailCharactersOnly
        text: view.form.mail
        onTextEdited: (text) => view.form.mail = text
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
    }
    FieldError { text: view.form.mailError; objectName: "mailError" }
    FormField {
        label: view.form.passwordLabel
        iconName: "lock"
        inputName: "passwordField"
        echoMode: TextInput.Password
        text: view.form.password
        onTextEdited: (text) => view.form.password = text
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
    }
    FieldError { text: view.form.passwordError; objectName: "passwordError" }
    FormField {
        label: "Password Again"
        iconName: "lock"
        inputName: "passwordAgainField"
        echoMode: TextInput.Password
        text: view.form.passwordAgain
        onTextEdited: (text) => view.form.passwordAgain = text
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
    }

    SectionHeader { title: "Account Privileges"; Layout.leftMargin: 20 }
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
    Rectangle {
        implicitHeight: 1
        color: AppTheme.outlineVariant
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
    }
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
        primaryText: view.form.isEdit ? "Save" : "Add"
        primaryIcon: view.form.isEdit ? "save" : "person_add"
        deleteName: "deleteAccountButton"
        primaryName: "saveAccountButton"
        onDeleteClicked: view.confirmDelete()
        onPrimaryClicked: view.form.save()
        Layout.topMargin: 8
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        Layout.bottomMargin: 16
    }
}
