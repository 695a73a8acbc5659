import QtQuick
import QtQuick.Controls.Material
import Korvane

// One end of the file bin's range: a calendar icon, "{label}: " and the date in bold. The whole
// text is its accessible name.
AbstractButton {
    id: chip
    property string label
    property string date

    text: label + ": " + date
    implicitWidth: leftPadding + contentItem.implicitWidth + rightPadding
    implicitHeight: 40
    leftPadding: 12
    rightPadding: 12
    Accessible.name: text
    Accessible.role: Accessible.Button

    background: Rectangle {
        radius: 8
        color: "transparent"
        border.width: chip.visualFocus ? 2 : 1
        border.color: chip.visualFocus ? AppTheme.primary : AppTheme.outlineVariant
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.onSurface
            opacity: chip.down ? 0.12 : chip.hovered ? 0.08 : 0
        }
    }
    contentItem: Row {
        spacing: 8
        MaterialIcon {
            name: "calendar_today"
            size: 18
            color: AppTheme.primary
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            text: chip.label + ": "
            font.pixelSize: 14
            color: AppTheme.onSurfaceVariant
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            text: chip.date
            font.pixelSize: 14
            font.bold: true
            color: AppTheme.onSurface
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
