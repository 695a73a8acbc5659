import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// A group card of the device form: icon, title and its rows; starts expanded and collapses from
// its header.
Rectangle {
    id: section
    property string title
    property string iconName
    property bool expanded: true
    default property alias rows: rowColumn.data

    implicitHeight: column.implicitHeight + 24
    radius: 16
    color: AppTheme.surfaceContainerLow
    border.width: 1
    border.color: AppTheme.outlineVariant

    ColumnLayout {
        id: column
        x: 16
        y: 12
        width: section.width - 32
        spacing: 12

        ItemDelegate {
            objectName: "section_" + section.title
            Layout.fillWidth: true
            Accessible.name: section.title
            Accessible.role: Accessible.Button
            onClicked: section.expanded = !section.expanded
            contentItem: RowLayout {
                spacing: 12
                MaterialIcon {
                    name: section.iconName
                    color: AppTheme.primary
                }
                Label {
                    text: section.title
                    font.pixelSize: 17
                    font.weight: Font.Medium
                    color: AppTheme.onSurface
                    Layout.fillWidth: true
                    Accessible.ignored: true
                }
                MaterialIcon {
                    name: section.expanded ? "expand_less" : "expand_more"
                    color: AppTheme.onSurfaceVariant
                }
            }
        }
        ColumnLayout {
            id: rowColumn
            visible: section.expanded
            spacing: 12
            Layout.fillWidth: true
        }
    }
}
