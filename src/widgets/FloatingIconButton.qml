import QtQuick
import QtQuick.Controls.Material
import Korvane

// A small floating action button: an icon on a rounded tonal square, named by its tooltip.
IconButton {
    id: button

    width: 40
    height: 40
    padding: 8
    iconColor: AppTheme.onPrimaryContainer
    Material.elevation: 0
    background: Rectangle {
        radius: 12
        color: button.down ? Qt.darker(AppTheme.primaryContainer, 1.08) : AppTheme.primaryContainer
        border.width: button.visualFocus ? 2 : 0
        border.color: AppTheme.onPrimaryContainer
    }
}
