import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The sheet's content for creating or editing an API key: key information, behaviour,
// permissions, monitor access and the buttons. Everything it shows and does is the form's.
Item {
    id: view
    objectName: "apiKeyForm"
    required property ApiKeyForm form
    signal dismissed()
    signal done()

    implicitHeight: header.implicitHeight + body.implicitHeight + 16

    // Keyboard focus moving below or above the visible part scrolls the form to it.
    function reveal(item) {
        let inside = item;
        while (inside && inside !== body)
            inside = inside.parentItem;
        if (!inside)
            return;
        const flick = scroll.contentItem;
        const top = item.mapToItem(body, 0, 0).y;
        if (top < flick.contentY)
            flick.contentY = Math.max(0, top - 8);
        else if (top + item.height > flick.contentY + flick.height)
            flick.contentY = top + item.height - flick.height + 8;
    }
    Connections {
        target: view.Window.window
        function onActiveFocusItemChanged() { view.reveal(view.Window.activeFocusItem); }
    }

    Connections {
        target: view.form
        function onFinished() { view.done(); }
        function onFailed(message) { snack.show(message, true); }
    }

    RowLayout {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 20
        anchors.rightMargin: 8
        y: 8
        Label {
            objectName: "apiKeyFormTitle"
            text: view.form.isEdit ? "Edit API Key" : "New API Key"
            font.pixelSize: 22
            color: AppTheme.onSurface
            Layout.fillWidth: true
        }
        IconButton {
            objectName: "closeFormButton"
            iconName: "close"
            tip: "Close"
            onClicked: view.dismissed()
        }
    }

    ScrollView {
        id: scroll
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: availableWidth
        implicitHeight: body.implicitHeight
        clip: true

        ColumnLayout {
            id: body
            width: scroll.availableWidth
            spacing: 12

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
                        snack.show("Key copied to clipboard", false);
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
                columns: Math.max(1, Math.floor((body.width - 40) / 230))
                columnSpacing: 0
                rowSpacing: 0
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Repeater {
                    model: view.form.permissions
                    CheckBox {
                        required property var modelData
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

            RowLayout {
                Layout.topMargin: 8
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.bottomMargin: 16
                spacing: 12
                Button {
                    id: deleteButton
                    objectName: "deleteKeyButton"
                    visible: view.form.isEdit
                    text: "Delete"
                    flat: true
                    enabled: !view.form.saving && !view.form.deleting
                    Material.foreground: AppTheme.error
                    Accessible.name: text
                    onClicked: deleteDialog.open()
                    BusyIndicator {
                        visible: view.form.deleting
                        running: visible
                        width: 24
                        height: 24
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.right: parent.left
                    }
                }
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "saveKeyButton"
                    text: view.form.isEdit ? "Save" : "Create"
                    highlighted: true
                    enabled: !view.form.saving && !view.form.deleting
                    Accessible.name: text
                    onClicked: view.form.save()
                    contentItem: Row {
                        spacing: 8
                        Item {
                            width: 18
                            height: 18
                            anchors.verticalCenter: parent.verticalCenter
                            MaterialIcon {
                                anchors.fill: parent
                                visible: !view.form.saving
                                name: view.form.isEdit ? "save" : "add"
                                size: 18
                                color: AppTheme.onPrimary
                            }
                            BusyIndicator {
                                anchors.centerIn: parent
                                width: 24
                                height: 24
                                visible: view.form.saving
                                running: visible
                            }
                        }
                        Label {
                            text: view.form.isEdit ? "Save" : "Create"
                            color: AppTheme.onPrimary
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
        }
    }

    ConfirmDialog {
        id: deleteDialog
        objectName: "deleteKeyDialog"
        parent: Overlay.overlay
        title: "Delete API key?"
        message: view.form.deletePrompt
        confirmText: "Delete"
        destructive: true
        messageName: "deleteKeyPrompt"
        cancelName: "cancelDeleteButton"
        acceptName: "confirmDeleteButton"
        onAccepted: view.form.deleteKey()
    }

    TransientMessage {
        id: snack
    }
}
