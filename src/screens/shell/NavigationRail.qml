import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The side rail of wide windows: every destination with icon and label, and "Sign out" below.
// In a window too short for all of them the entries keep their height and the rail scrolls.
Rectangle {
    id: rail
    required property HomeScreen home
    color: AppTheme.surface
    implicitWidth: 96

    Flickable {
        id: scroller
        objectName: "railScroller"
        anchors.fill: parent
        contentHeight: Math.max(height, column.implicitHeight + column.y)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            y: 8
            width: scroller.width
            height: scroller.contentHeight - y
            spacing: 2

            Repeater {
                model: rail.home.destinations
                delegate: AbstractButton {
                    id: entry
                    required property var modelData
                    required property int index
                    readonly property bool selected: rail.home.currentIndex === index
                    objectName: "rail_" + modelData.label
                    Layout.fillWidth: true
                    implicitHeight: 60
                    text: modelData.label
                    checkable: false
                    checked: selected
                    activeFocusOnTab: true
                    Accessible.role: Accessible.PageTab
                    Accessible.name: modelData.label
                    Accessible.selected: selected
                    onClicked: if (Pages.mayLeave(() => rail.home.navigate(index))) rail.home.navigate(index)
                    Keys.onReturnPressed: rail.home.navigate(index)

                    contentItem: Column {
                        spacing: 2
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 56
                            height: 30
                            radius: 15
                            color: entry.selected ? AppTheme.secondaryContainer
                                                  : entry.hovered ? Qt.alpha(AppTheme.onSurface, 0.08) : "transparent"
                            border.width: entry.visualFocus ? 2 : 0
                            border.color: AppTheme.primary
                            MaterialIcon {
                                anchors.centerIn: parent
                                name: entry.selected ? entry.modelData.selectedIcon : entry.modelData.icon
                                color: entry.selected ? AppTheme.onSecondaryContainer : AppTheme.onSurfaceVariant
                            }
                        }
                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: entry.text
                            font.pixelSize: 12
                            font.bold: entry.selected
                            color: entry.selected ? AppTheme.onSurface : AppTheme.onSurfaceVariant
                            Accessible.ignored: true
                        }
                    }
                }
            }
            Item { Layout.fillHeight: true }
            Rectangle {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                implicitHeight: 1
                color: AppTheme.outlineVariant
            }
            IconButton {
                id: serversButton
                objectName: "serversButton"
                Layout.alignment: Qt.AlignHCenter
                iconName: "swap_horiz"
                tip: "Switch server"
                onClicked: serverMenu.popup(serversButton, serversButton.width, 0)
                ServerMenu {
                    id: serverMenu
                }
            }
            IconButton {
                objectName: "signOutButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: 8
                iconName: "logout"
                tip: "Sign out"
                onClicked: if (Pages.mayLeave(() => rail.home.logout())) rail.home.logout()
            }
        }
    }
}
