import QtQuick
import Korvane

// An icon button filled with the primary colour, for a view's main action; named by its tooltip.
IconButton {
    id: button

    iconColor: AppTheme.onPrimary
    background: Rectangle {
        implicitWidth: 40
        implicitHeight: 40
        radius: 20
        color: AppTheme.primary
        opacity: button.enabled ? 1 : 0.38
        border.width: button.visualFocus ? 2 : 0
        border.color: AppTheme.onSurface
    }
}
