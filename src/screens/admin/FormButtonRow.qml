import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The foot of an admin form: "Delete" in the error colour on the left when editing, the primary
// button on the right. Each shows a small spinner while its request runs; both wait meanwhile.
RowLayout {
    id: row
    property bool isEdit: false
    property bool saving: false
    property bool deleting: false
    property string primaryText
    property string primaryIcon
    property string deleteName: "deleteButton"
    property string primaryName: "saveButton"
    signal deleteClicked()
    signal primaryClicked()

    spacing: 12
    Button {
        id: deleteButton
        objectName: row.deleteName
        visible: row.isEdit
        text: "Delete"
        flat: true
        enabled: !row.saving && !row.deleting
        Material.foreground: AppTheme.error
        Accessible.name: text
        onClicked: row.deleteClicked()
        contentItem: Row {
            spacing: 8
            BusyIndicator {
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                visible: row.deleting
                running: visible
            }
            Label {
                text: deleteButton.text
                color: deleteButton.enabled ? AppTheme.error : Qt.alpha(AppTheme.error, 0.38)
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    Item { Layout.fillWidth: true }
    Button {
        objectName: row.primaryName
        text: row.primaryText
        highlighted: true
        enabled: !row.saving && !row.deleting
        Accessible.name: text
        onClicked: row.primaryClicked()
        contentItem: Row {
            spacing: 8
            Item {
                width: 18
                height: 18
                anchors.verticalCenter: parent.verticalCenter
                MaterialIcon {
                    anchors.fill: parent
                    visible: !row.saving
                    name: row.primaryIcon
                    size: 18
                    color: AppTheme.onPrimary
                }
                BusyIndicator {
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    visible: row.saving
                    running: visible
                }
            }
            Label {
                text: row.primaryText
                color: AppTheme.onPrimary
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
