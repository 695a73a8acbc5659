import QtQuick
import QtQuick.Controls.Material
import Korvane

// An icon-only button; its tooltip is also its accessible name. A key that works it is shown in
// the tooltip and given to screen readers as the description, never in the name.
ToolButton {
    id: button
    property string iconName
    property string tip
    property string keyHint
    property color iconColor: AppTheme.onSurfaceVariant

    contentItem: MaterialIcon {
        name: button.iconName
        // Dimmed as the theme dims any disabled control, so that it does not look pressable.
        color: button.enabled ? button.iconColor : Qt.alpha(button.iconColor, 0.38)
    }
    ToolTip.visible: (hovered || visualFocus) && tip !== ""
    ToolTip.text: KeyHint.tooltip(tip, keyHint)
    ToolTip.delay: 500
    Accessible.name: tip
    Accessible.description: KeyHint.description("", keyHint)
    Accessible.role: Accessible.Button
}
