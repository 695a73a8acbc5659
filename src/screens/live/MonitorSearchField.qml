import QtQuick
import QtQuick.Controls.Material
import Korvane

// The search of the side panel and the picker: a search icon, the hint, and a clear button
// while there is a query. The hint is also the field's caption for screen readers.
FocusScope {
    id: scope
    readonly property string label: "Search name, host, ID…"
    property alias text: field.text

    implicitWidth: field.implicitWidth
    implicitHeight: field.implicitHeight

    TextField {
        id: field
        anchors.fill: parent
        focus: true
        placeholderText: scope.label
        Accessible.name: scope.label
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
            objectName: scope.objectName + "Clear"
            visible: field.text !== ""
            iconName: "close"
            tip: "Clear search"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            onClicked: field.clear()
        }
    }
}
