import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The "Account" destination: the signed-in user's own settings in the server's form, with a new
// password when the form offers one.
Item {
    id: screen
    objectName: "accountSettingsScreen"
    property string title

    AccountSettingsScreen {
        id: controller
        onNotice: (text, error) => messageBar.show(text, error)
    }

    // Unsaved edits are not dropped silently: leaving for another destination, signing out or
    // closing the window asks first.
    function leaveGuard(proceed) {
        if (!controller.form.dirty)
            return true;
        discardDialog.ask(proceed);
        return false;
    }
    Component.onCompleted: Pages.destinationGuard = leaveGuard
    Component.onDestruction: {
        if (Pages.destinationGuard === leaveGuard)
            Pages.destinationGuard = null;
    }
    DiscardChangesDialog {
        id: discardDialog
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBar {
            Layout.fillWidth: true
            Material.background: AppTheme.surface
            Material.elevation: 0
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 8
                Label {
                    objectName: "accountTitle"
                    text: "Account Settings"
                    font.pixelSize: 20
                    color: AppTheme.onSurface
                    Layout.fillWidth: true
                }
                IconButton {
                    objectName: "accountMenuButton"
                    iconName: "more_vert"
                    tip: "More actions"
                    onClicked: menu.open()
                    Menu {
                        id: menu
                        y: parent.height
                        MenuItem {
                            objectName: "menuReset"
                            text: "Reset Form"
                            Accessible.name: text
                            onTriggered: controller.reset()
                        }
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                objectName: "accountSpinner"
                anchors.centerIn: parent
                visible: controller.loadState.status === LoadState.Loading
                running: visible
            }
            Label {
                objectName: "accountError"
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 520)
                visible: controller.loadState.status === LoadState.Failed
                text: controller.loadState.error
                color: AppTheme.error
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            SettingsFormView {
                anchors.fill: parent
                visible: controller.loadState.status === LoadState.Loaded
                form: controller.form
            }
        }

        SettingsBottomBar {
            Layout.fillWidth: true
            dirty: controller.form.dirty
            saving: controller.saving
            canSave: controller.form.seeded
            onSave: controller.save()
        }
    }

    TransientMessage {
        id: messageBar
        objectName: "accountMessageBar"
        messageName: "accountMessage"
        anchors.bottomMargin: 72
    }
}
