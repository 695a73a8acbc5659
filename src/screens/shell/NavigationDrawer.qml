import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The drawer of narrow windows: header, every destination, and "Sign out".
Drawer {
    id: drawer
    required property HomeScreen home
    width: Math.min(300, parent ? parent.width * 0.8 : 300)
    height: parent ? parent.height : 0
    Material.background: AppTheme.surfaceContainerLow

    // In a window too short for every entry they keep their height and the list scrolls.
    Flickable {
        id: scroller
        objectName: "drawerScroller"
        anchors.fill: parent
        contentHeight: Math.max(height, column.implicitHeight)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: scroller.width
            height: scroller.contentHeight
            spacing: 0

            Label {
                text: "Navigation"
                font.pixelSize: 20
                font.bold: true
                color: AppTheme.onSurface
                Layout.margins: 20
            }
            Repeater {
                model: drawer.home.destinations
                delegate: ItemDelegate {
                    id: entry
                    required property var modelData
                    required property int index
                    readonly property bool selected: drawer.home.currentIndex === index
                    objectName: "drawer_" + modelData.label
                    Layout.fillWidth: true
                    text: modelData.label
                    highlighted: selected
                    Accessible.name: modelData.label
                    icon.width: 0
                    contentItem: RowLayout {
                        spacing: 16
                        MaterialIcon {
                            name: entry.selected ? entry.modelData.selectedIcon : entry.modelData.icon
                            color: entry.selected ? AppTheme.primary : AppTheme.onSurfaceVariant
                        }
                        Label {
                            text: entry.text
                            color: entry.selected ? AppTheme.primary : AppTheme.onSurface
                            font.bold: entry.selected
                            Layout.fillWidth: true
                        }
                    }
                    onClicked: {
                        if (Pages.mayLeave(() => drawer.home.navigate(index)))
                            drawer.home.navigate(index);
                        drawer.close();
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: AppTheme.outlineVariant
                Layout.topMargin: 8
                Layout.bottomMargin: 8
            }
            ItemDelegate {
                id: drawerServers
                objectName: "drawerServers"
                Layout.fillWidth: true
                text: "Switch server"
                Accessible.name: "Switch server"
                contentItem: RowLayout {
                    spacing: 16
                    MaterialIcon { name: "swap_horiz"; color: AppTheme.onSurfaceVariant }
                    Label { text: "Switch server"; color: AppTheme.onSurface; Layout.fillWidth: true }
                }
                onClicked: drawerServerMenu.popup(drawerServers, 0, drawerServers.height)
                ServerMenu {
                    id: drawerServerMenu
                }
            }
            ItemDelegate {
                objectName: "drawerSignOut"
                Layout.fillWidth: true
                text: "Sign out"
                Accessible.name: "Sign out"
                contentItem: RowLayout {
                    spacing: 16
                    MaterialIcon { name: "logout"; color: AppTheme.onSurfaceVariant }
                    Label { text: "Sign out"; color: AppTheme.onSurface; Layout.fillWidth: true }
                }
                onClicked: {
                    drawer.close();
                    if (Pages.mayLeave(() => drawer.home.logout()))
                        drawer.home.logout();
                }
            }
            Item { Layout.fillHeight: true }
        }
    }
}
