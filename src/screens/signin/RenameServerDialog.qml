import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// Asks for a server's new name; a blank name gives it back its host's.
Dialog {
    id: dialog
    property string key
    signal renamed(string key, string name)

    function ask(key, name) {
        dialog.key = key;
        nameInput.text = name;
        open();
        nameInput.forceActiveFocus();
        nameInput.selectAll();
    }

    parent: Overlay.overlay
    modal: true
    title: "Rename server"
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    width: Math.min(400, (parent ? parent.width : 400) - 48)

    TextField {
        id: nameInput
        objectName: "serverNameInput"
        width: dialog.availableWidth
        placeholderText: "Name"
        Accessible.name: "Name"
        onAccepted: dialog.accept()
    }

    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        Button {
            text: "Cancel"
            flat: true
            Accessible.name: text
            onClicked: dialog.reject()
        }
        Button {
            objectName: "renameServerAccept"
            text: "Save"
            flat: true
            Accessible.name: text
            onClicked: dialog.accept()
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
        }
    }
    onAccepted: renamed(key, nameInput.text)
}
