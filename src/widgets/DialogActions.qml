import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The foot of a dialog that asks first: "Cancel", then the confirming button, on one line at the
// right. A destructive confirmation is a button filled in the error colour.
RowLayout {
    id: actions
    property string confirmText
    property bool destructive: false
    property string cancelName: "confirmCancel"
    property string acceptName: "confirmAccept"
    signal cancelled()
    signal confirmed()

    spacing: 8

    Item { Layout.fillWidth: true }
    Button {
        objectName: actions.cancelName
        text: "Cancel"
        flat: true
        Accessible.name: text
        onClicked: actions.cancelled()
        Layout.bottomMargin: 8
    }
    Button {
        objectName: actions.acceptName
        text: actions.confirmText
        flat: !actions.destructive
        Material.background: actions.destructive ? AppTheme.error : undefined
        Material.foreground: actions.destructive ? AppTheme.onError : AppTheme.primary
        Accessible.name: text
        onClicked: actions.confirmed()
        Layout.rightMargin: 16
        Layout.bottomMargin: 8
    }
}
