import QtQuick
import QtQuick.Controls.Material
import Korvane

// A chip of the live view's toolbar: an icon and a label, filled with the primary colour while
// highlighted. Its label is its accessible name; the tooltip says what it does and its key,
// which screen readers get in the description.
AbstractButton {
    id: chip
    property string iconName
    property bool highlighted
    property string tooltip
    property string keyHint

    implicitHeight: 32
    leftPadding: 10
    rightPadding: 10
    focusPolicy: Qt.TabFocus
    Accessible.name: text
    Accessible.description: KeyHint.description(tooltip, keyHint)
    Accessible.role: Accessible.Button
    ToolTip.visible: (hovered || visualFocus) && tooltip !== ""
    ToolTip.text: KeyHint.tooltip(tooltip, keyHint)
    ToolTip.delay: 500

    background: Rectangle {
        radius: 8
        color: chip.highlighted ? AppTheme.primary : "transparent"
        border.width: chip.highlighted ? 0 : 1
        border.color: chip.visualFocus ? AppTheme.primary : AppTheme.outlineVariant
        Behavior on color { ColorAnimation { duration: 150 } }
    }
    contentItem: Row {
            spacing: 6
            MaterialIcon {
                name: chip.iconName
                size: 18
                color: chip.highlighted ? AppTheme.onPrimary : AppTheme.onSurfaceVariant
                anchors.verticalCenter: parent.verticalCenter
                Behavior on color { ColorAnimation { duration: 150 } }
            }
            Label {
                text: chip.text
                font.pixelSize: 13
                font.bold: chip.highlighted
                color: chip.highlighted ? AppTheme.onPrimary : AppTheme.onSurface
                anchors.verticalCenter: parent.verticalCenter
                Behavior on color { ColorAnimation { duration: 150 } }
            }
    }
}
