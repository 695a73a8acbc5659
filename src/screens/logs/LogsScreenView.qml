import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The "Logs" destination: the server's system log and the app's own log, as tabs that can also
// be swiped.
Item {
    id: screen
    objectName: "logsScreen"
    property string title

    LogsScreen {
        id: controller
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TabBar {
            id: tabs
            objectName: "logsTabs"
            Layout.fillWidth: true
            currentIndex: pages.currentIndex
            Material.background: AppTheme.surface
            Material.accent: AppTheme.primary

            Repeater {
                model: [
                    { name: "systemTab", label: "Korvane System", icon: "dns" },
                    { name: "appTab", label: "App", icon: "terminal" }
                ]
                TabButton {
                    id: tab
                    required property var modelData
                    objectName: modelData.name
                    text: modelData.label
                    contentItem: RowLayout {
                        spacing: 8
                        Item { Layout.fillWidth: true }
                        MaterialIcon {
                            name: tab.modelData.icon
                            size: 20
                            color: tab.checked ? AppTheme.primary : AppTheme.onSurfaceVariant
                        }
                        Label {
                            text: tab.text
                            font: tab.font
                            color: tab.checked ? AppTheme.primary : AppTheme.onSurfaceVariant
                        }
                        Item { Layout.fillWidth: true }
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: AppTheme.outlineVariant
        }

        SwipeView {
            id: pages
            objectName: "logsPages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabs.currentIndex
            clip: true

            SystemLogsView {
                controller: controller
            }
            AppLogsView {
                controller: controller
            }
        }
    }
}
