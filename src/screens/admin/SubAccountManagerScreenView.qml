import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The "Users" destination: the sub-accounts and the permission sets in two tabs. Each tab keeps
// its list while the other shows; leaving the destination drops both.
Item {
    id: screen
    objectName: "subAccountManagerScreen"
    property string title

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        TabBar {
            id: tabs
            Layout.fillWidth: true
            Material.background: AppTheme.surface
            Repeater {
                model: [{ text: "Sub-Accounts", icon: "people", name: "subAccountsTabButton" },
                        { text: "Permissions", icon: "shield", name: "permissionsTabButton" }]
                TabButton {
                    id: tabButton
                    required property var modelData
                    objectName: modelData.name
                    text: modelData.text
                    Accessible.name: text
                    contentItem: Row {
                        spacing: 8
                        MaterialIcon {
                            name: tabButton.modelData.icon
                            size: 20
                            color: tabButton.checked ? AppTheme.primary : AppTheme.onSurfaceVariant
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Label {
                            text: tabButton.modelData.text
                            color: tabButton.checked ? AppTheme.primary : AppTheme.onSurfaceVariant
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
        }
        StackLayout {
            currentIndex: tabs.currentIndex
            Layout.fillWidth: true
            Layout.fillHeight: true
            SubAccountsTabView {}
            // Built when first shown, then kept.
            Loader {
                active: tabs.currentIndex === 1 || item !== null
                sourceComponent: PermissionsTabView {}
            }
        }
    }
}
