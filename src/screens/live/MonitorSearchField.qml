import QtQuick
import QtQuick.Controls.Material
import Korvane

// The search of the side panel and the picker: a search icon, the hint, and a clear button
// while there is a query.
TextField {
    id: field
    placeholderText: "Search name, host, ID…"
    Accessible.name: "Search name, host, ID…"
    leftPadding: 36
    rightPadding: clear.visible ? 40 : 12
    selectByMouse: true

    MaterialIcon {
        name: "search"
        size: 20
        color: AppTheme.onSurfaceVariant
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
    }
    IconButton {
        id: clear
        objectName: field.objectName + "Clear"
        visible: field.text !== ""
        iconName: "close"
        tip: "Clear search"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        onClicked: field.clear()
    }
}
