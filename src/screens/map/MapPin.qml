import QtQuick
import QtQuick.Controls.Material
import Korvane

// A camera on the map: blue when selected, green when active, grey otherwise, over a soft shadow.
// Named by its monitor, as its tooltip says.
AbstractButton {
    id: pin
    property string tip
    property bool selected
    property bool active
    readonly property int iconSize: selected ? 36 : 28

    padding: 0
    focusPolicy: Qt.StrongFocus
    contentItem: Item {
        MaterialIcon {
            // The shadow: the same glyph, dark and a little larger, just below.
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 1
            name: "videocam"
            size: pin.iconSize + 4
            color: "#55000000"
        }
        MaterialIcon {
            anchors.centerIn: parent
            name: "videocam"
            size: pin.iconSize
            color: pin.selected ? AppTheme.primary
                                : pin.active ? AppTheme.statusColors[MonitorStatus.Watching]
                                             : AppTheme.outline
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: pin.visualFocus ? 2 : 0
            border.color: AppTheme.primary
        }
    }
    background: null

    ToolTip.visible: (hovered || visualFocus) && tip !== ""
    ToolTip.text: tip
    ToolTip.delay: 500
    Accessible.name: tip
    Accessible.role: Accessible.Button
}
