import QtQuick
import QtQuick.Controls.Material
import Korvane

// An icon-only button; its tooltip is also its accessible name.
ToolButton {
    id: button
    property string iconName
    property string tip
    property color iconColor: AppTheme.onSurfaceVariant

    contentItem: MaterialIcon {
        name: button.iconName
        color: button.iconColor
    }
    ToolTip.visible: (hovered || visualFocus) && tip !== ""
    ToolTip.text: tip
    ToolTip.delay: 500
    Accessible.name: tip
    Accessible.role: Accessible.Button
}
