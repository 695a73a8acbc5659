import QtQuick
import QtQuick.Controls.Material
import Korvane

// One of the monitor panel's actions: an icon above its label, the whole area pressable.
ItemDelegate {
    id: button
    property string iconName

    topPadding: 6
    bottomPadding: 6
    leftPadding: 4
    rightPadding: 4
    clip: true
    contentItem: Column {
        spacing: 3
        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: button.iconName
            size: 22
            color: AppTheme.primary
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: button.text
            font.pixelSize: 11
            color: AppTheme.onSurface
        }
    }
    background: Rectangle {
        radius: 8
        color: button.down ? Qt.rgba(AppTheme.primary.r, AppTheme.primary.g, AppTheme.primary.b, 0.16)
                           : button.hovered || button.visualFocus
                             ? Qt.rgba(AppTheme.primary.r, AppTheme.primary.g, AppTheme.primary.b, 0.08)
                             : "transparent"
    }
    Accessible.name: text
}
