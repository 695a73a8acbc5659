import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The servers signed in to before: choosing one fills the form (and signs in at once when its
// password is remembered). Arrow keys move, Enter chooses, Delete removes after asking.
ColumnLayout {
    id: section
    required property KnownServerList servers
    signal chosen(string key)

    visible: servers.count > 0
    spacing: 4

    Label {
        text: "Your servers"
        color: AppTheme.onSurfaceVariant
        font.pixelSize: 13
        font.bold: true
    }
    ListView {
        id: list
        objectName: "knownServerList"
        Layout.fillWidth: true
        implicitHeight: Math.min(contentHeight, 3.5 * 56)
        clip: true
        model: section.servers
        keyNavigationEnabled: true
        activeFocusOnTab: true
        currentIndex: -1
        ScrollBar.vertical: ScrollBar {}
        Accessible.role: Accessible.List
        Accessible.name: "Your servers"
        Keys.onReturnPressed: if (currentIndex >= 0) section.chosen(section.servers.keyAt(currentIndex))
        Keys.onEnterPressed: if (currentIndex >= 0) section.chosen(section.servers.keyAt(currentIndex))
        Keys.onDeletePressed: {
            if (currentIndex >= 0)
                removal.ask(section.servers.keyAt(currentIndex), section.servers.nameAt(currentIndex));
        }
        onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0

        delegate: ItemDelegate {
            id: row
            required property int index
            required property string key
            required property string name
            required property string summary
            required property string description

            objectName: "knownServer_" + index
            width: ListView.view.width
            focusPolicy: Qt.NoFocus
            highlighted: ListView.isCurrentItem && list.activeFocus
            text: name
            Accessible.role: Accessible.ListItem
            Accessible.name: name
            Accessible.description: description
            onClicked: {
                list.currentIndex = index;
                section.chosen(key);
            }

            contentItem: RowLayout {
                spacing: 12
                MaterialIcon {
                    name: "dns"
                    size: 20
                    color: AppTheme.onSurfaceVariant
                }
                ColumnLayout {
                    spacing: 0
                    Layout.fillWidth: true
                    Label {
                        text: row.name
                        textFormat: Text.PlainText
                        font.bold: true
                        color: AppTheme.onSurface
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                    Label {
                        text: row.summary
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: AppTheme.onSurfaceVariant
                        elide: Text.ElideMiddle
                        Layout.fillWidth: true
                    }
                }
                IconButton {
                    objectName: "renameServer_" + row.index
                    iconName: "edit"
                    tip: "Rename"
                    onClicked: renaming.ask(row.key, row.name)
                }
                IconButton {
                    objectName: "removeServer_" + row.index
                    iconName: "delete"
                    tip: "Remove"
                    onClicked: removal.ask(row.key, row.name)
                }
            }
        }
    }

    ConfirmDialog {
        id: removal
        property string key
        function ask(key, name) {
            removal.key = key;
            message = "Remove " + name + " from your servers? Its remembered password is forgotten too.";
            open();
        }
        parent: Overlay.overlay
        title: "Remove server?"
        confirmText: "Remove"
        destructive: true
        acceptName: "removeServerAccept"
        onAccepted: section.servers.remove(key)
    }

    RenameServerDialog {
        id: renaming
        onRenamed: (key, name) => section.servers.rename(key, name)
    }
}
