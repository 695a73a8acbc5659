import QtQuick
import QtQuick.Controls.Material
import Korvane

// A tonal button: secondary-container fill, an icon before the text. The text is its accessible
// name.
Button {
    id: button
    property string iconName

    highlighted: false
    flat: false
    topInset: 0
    bottomInset: 0
    implicitHeight: 40
    leftPadding: 16
    rightPadding: 16
    Material.elevation: 0
    Material.background: AppTheme.secondaryContainer
    Material.foreground: AppTheme.onSecondaryContainer

    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight
        Row {
            anchors.centerIn: parent
            spacing: 8
            MaterialIcon {
                name: button.iconName
                size: 18
                color: AppTheme.onSecondaryContainer
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                text: button.text
                font.pixelSize: 14
                font.weight: Font.Medium
                color: AppTheme.onSecondaryContainer
                elide: Text.ElideRight
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    background: Rectangle {
        radius: 12
        color: AppTheme.secondaryContainer
        border.width: button.visualFocus ? 2 : 0
        border.color: AppTheme.onSecondaryContainer
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.onSecondaryContainer
            opacity: button.down ? 0.12 : button.hovered ? 0.08 : 0
        }
    }
}
