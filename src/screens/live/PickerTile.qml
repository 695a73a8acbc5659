import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// A monitor the picker offers: choosable when active; otherwise dimmed and inert.
ItemDelegate {
    id: tile
    required property var monitor
    required property string mid
    required property string name
    required property string subtitle
    required property int statusKind
    required property bool active

    objectName: "pickerTile_" + mid
    enabled: active
    opacity: active ? 1 : 0.45
    text: name
    Accessible.name: name
    leftPadding: 16
    rightPadding: 12
    background: Rectangle {
        color: tile.hovered ? AppTheme.surfaceContainerHigh : "transparent"
        border.width: tile.visualFocus ? 2 : 0
        border.color: AppTheme.primary
    }

    contentItem: RowLayout {
        spacing: 12
        StatusDot {
            kind: tile.statusKind
        }
        ColumnLayout {
            spacing: 0
            Layout.fillWidth: true
            Label {
                text: tile.name
                elide: Text.ElideRight
                color: AppTheme.onSurface
                Layout.fillWidth: true
            }
            Label {
                text: tile.subtitle
                elide: Text.ElideRight
                font.pixelSize: 12
                color: AppTheme.onSurfaceVariant
                Layout.fillWidth: true
            }
        }
        MaterialIcon {
            name: tile.active ? "chevron_right" : "block"
            size: 20
            color: AppTheme.onSurfaceVariant
        }
    }
}
