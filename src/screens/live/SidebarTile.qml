import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// A monitor in the side panel: its status, name and subtitle; a click takes it out of the grid
// when it is in, or puts it in when it is active. Inactive monitors not in the grid are dimmed
// and take no clicks.
ItemDelegate {
    id: tile
    required property var monitor
    required property string mid
    required property string name
    required property string subtitle
    required property int statusKind
    required property bool inGrid
    required property bool active

    objectName: "sidebarTile_" + mid
    enabled: inGrid || active
    opacity: enabled ? 1 : 0.55
    text: name
    Accessible.name: name
    Accessible.description: inGrid ? "In the grid" : active ? "Add to the grid" : "Not active"
    topPadding: 6
    bottomPadding: 6
    leftPadding: 12
    rightPadding: 8
    background: Rectangle {
        color: tile.inGrid ? AppTheme.primaryContainer
                           : tile.hovered ? AppTheme.surfaceContainerHigh : "transparent"
        border.width: tile.visualFocus ? 2 : 0
        border.color: AppTheme.primary
    }

    contentItem: RowLayout {
        spacing: 10
        StatusDot {
            kind: tile.statusKind
            implicitWidth: 6
            implicitHeight: 6
        }
        ColumnLayout {
            spacing: 0
            Layout.fillWidth: true
            Label {
                text: tile.name
                elide: Text.ElideRight
                color: tile.inGrid ? AppTheme.onPrimaryContainer : AppTheme.onSurface
                Layout.fillWidth: true
            }
            Label {
                text: tile.subtitle
                elide: Text.ElideRight
                font.pixelSize: 11
                color: AppTheme.onSurfaceVariant
                Layout.fillWidth: true
            }
        }
        MaterialIcon {
            name: tile.inGrid ? "check_circle" : tile.active ? "add_circle" : "block"
            size: 20
            color: tile.inGrid || tile.active ? AppTheme.primary : AppTheme.outline
        }
    }
}
