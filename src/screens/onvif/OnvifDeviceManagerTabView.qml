import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The "ONVIF" destination: a monitor selector, then the chosen camera's device settings in group
// cards with "Save Changes" and "Reboot", each asked for first.
Item {
    id: tab
    objectName: "onvifTab"
    property string title

    OnvifDeviceManagerTab {
        id: controller
        onNotice: (text, warning, durationMs) => messageBar.show(text, warning, durationMs)
    }
    Component.onCompleted: controller.loadMonitors()

    readonly property bool monitorChosen: controller.selectedIndex >= 0
    readonly property int dataStatus: controller.dataLoad.status
    readonly property bool busy: controller.saving || controller.rebooting

    BusyIndicator {
        objectName: "onvifMonitorsSpinner"
        anchors.centerIn: parent
        visible: controller.monitorsLoad.status === LoadState.Loading
        running: visible
    }

    ColumnLayout {
        anchors.fill: parent
        visible: controller.monitorsLoad.status !== LoadState.Loading
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 8
            ComboBox {
                objectName: "onvifMonitorSelector"
                Layout.fillWidth: true
                model: controller.monitorNames
                currentIndex: controller.selectedIndex
                // A new model makes the box pick its first entry; the choice is the tab's.
                onModelChanged: currentIndex = Qt.binding(() => controller.selectedIndex)
                // Shown while no monitor is chosen, and the selector's name throughout.
                readonly property string hint: "Select a monitor"
                displayText: currentIndex < 0 ? hint : currentText
                Accessible.name: hint
                onActivated: (index) => controller.selectMonitor(index)
                delegate: ItemDelegate {
                    id: monitorEntry
                    required property string modelData
                    required property int index
                    objectName: "onvifMonitor_" + index
                    width: ListView.view ? ListView.view.width : implicitWidth
                    text: modelData
                    Accessible.name: modelData
                    contentItem: Label {
                        text: monitorEntry.modelData
                        elide: Text.ElideRight
                    }
                }
            }
            IconButton {
                objectName: "onvifReloadButton"
                visible: tab.monitorChosen
                enabled: tab.dataStatus !== LoadState.Loading
                iconName: "refresh"
                tip: "Reload"
                onClicked: controller.reload()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Notice {
                objectName: "onvifNoMonitor"
                visible: !tab.monitorChosen
                         && controller.monitorsLoad.status === LoadState.Loaded
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                iconName: "settings"
                message: "Select a monitor to manage its ONVIF device settings"
            }
            ErrorState {
                objectName: "onvifErrorState"
                anchors.fill: parent
                // A failed monitor list shows here too, so that it can be tried again.
                visible: tab.monitorChosen ? tab.dataStatus === LoadState.Failed
                                           : controller.monitorsLoad.status === LoadState.Failed
                message: tab.monitorChosen ? controller.dataLoad.error
                                           : controller.monitorsLoad.error
                onRetry: tab.monitorChosen ? controller.reload() : controller.loadMonitors()
            }
            BusyIndicator {
                objectName: "onvifDataSpinner"
                anchors.centerIn: parent
                visible: tab.monitorChosen && tab.dataStatus === LoadState.Loading
                running: visible
            }
            ColumnLayout {
                anchors.fill: parent
                visible: tab.monitorChosen && tab.dataStatus === LoadState.Loaded
                spacing: 0

                ScrollView {
                    id: scroller
                    objectName: "onvifForm"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    contentWidth: availableWidth
                    clip: true

                    OnvifFormView {
                        tab: controller
                        width: Math.min(scroller.availableWidth, 760) - 32
                        x: (scroller.availableWidth - width) / 2
                    }
                }
                // The actions stay in reach below the list, however long it is.
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.margins: 12
                    spacing: 12
                    TonalButton {
                        objectName: "onvifSaveButton"
                        text: "Save Changes"
                        iconName: controller.saving ? "" : "save"
                        enabled: !tab.busy
                        Accessible.name: text
                        onClicked: saveDialog.open()
                        BusyIndicator {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 4
                            width: 28
                            height: 28
                            visible: controller.saving
                            running: visible
                        }
                    }
                    Button {
                        objectName: "onvifRebootButton"
                        text: "Reboot"
                        enabled: !tab.busy
                        implicitHeight: 40
                        topInset: 0
                        bottomInset: 0
                        font.capitalization: Font.MixedCase
                        Material.background: AppTheme.error
                        Material.foreground: AppTheme.onError
                        Accessible.name: text
                        onClicked: rebootDialog.open()
                        BusyIndicator {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 2
                            width: 28
                            height: 28
                            visible: controller.rebooting
                            running: visible
                        }
                    }
                }
            }
        }
    }

    ConfirmDialog {
        id: saveDialog
        objectName: "onvifSaveDialog"
        title: "Apply Settings?"
        message: "This will write settings directly to \"" + controller.selectedName
                 + "\". The action cannot be undone."
        confirmText: "Save"
        onAccepted: controller.save()
    }
    ConfirmDialog {
        id: rebootDialog
        objectName: "onvifRebootDialog"
        title: "Reboot Camera?"
        message: "\"" + controller.selectedName + "\" will go offline briefly."
        confirmText: "Reboot"
        destructive: true
        onAccepted: controller.reboot()
    }

    TransientMessage {
        id: messageBar
        objectName: "onvifMessageBar"
        messageName: "onvifMessage"
        anchors.bottomMargin: 72 // above the Save and Reboot row
    }
}
