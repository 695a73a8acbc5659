import QtQuick
import QtQuick.Controls.Material
import Korvane

// A camera on the map: blue when selected, green when active, grey otherwise, with a dark shadow.
// Named by its monitor, as its tooltip says. One text node per pin, so that the scene draws two
// hundred pins in a few batches.
AbstractButton {
    id: pin
    property string tip
    property bool selected
    property bool active

    padding: 0
    focusPolicy: Qt.StrongFocus
    contentItem: PinIcon {
        size: pin.selected ? 36 : 28
        style: Text.Raised
        styleColor: "#99000000"
        selected: pin.selected
        active: pin.active
    }
    background: Rectangle {
        visible: pin.visualFocus
        radius: width / 2
        color: "transparent"
        border.width: 2
        border.color: AppTheme.primary
    }

    // The monitor's name comes from the server: shown as plain text, which the attached tooltip
    // does not promise. Made only while the pin is pointed at or focused.
    Loader {
        active: (pin.hovered || pin.visualFocus) && pin.tip !== ""
        sourceComponent: ToolTip {
            id: tooltip
            parent: pin
            visible: true
            delay: 500
            text: pin.tip
            contentItem: Label {
                objectName: "pinTooltip"
                text: tooltip.text
                font: tooltip.font
                color: tooltip.Material.foreground
            }
        }
    }
    Accessible.name: tip
    Accessible.role: Accessible.Button
}
