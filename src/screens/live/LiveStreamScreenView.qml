import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane
import Korvane.Player

// One monitor's live stream above the facts about it, or the notice when it cannot be played.
Item {
    id: page
    objectName: "liveStreamScreen"
    property var monitor

    LiveStreamScreen {
        id: controller
        monitor: page.monitor
    }

    PageHeader {
        id: header
        width: parent.width
        title: controller.title
    }

    Notice {
        objectName: "liveStreamNotice"
        visible: controller.hasNotice
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        iconName: controller.noticeIcon
        title: controller.noticeTitle
        message: controller.noticeMessage
    }

    ColumnLayout {
        visible: !controller.hasNotice
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        spacing: 0

        Rectangle {
            objectName: "liveStreamVideoArea"
            color: "black"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(width * 9 / 16, page.height * 0.62)
            Loader {
                anchors.fill: parent
                active: controller.url !== ""
                sourceComponent: LivePlayerView {
                    objectName: "liveStreamPlayer"
                    url: controller.url
                    aspectRatio: 16 / 9
                }
            }
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth

            ColumnLayout {
                width: parent.width
                spacing: 6
                Item { implicitHeight: 10 }
                Repeater {
                    model: controller.infoRows
                    InfoRow {
                        required property var modelData
                        objectName: "infoRow_" + modelData.label
                        label: modelData.label
                        value: modelData.value
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                    }
                }
                ColumnLayout {
                    // The caption also names the address field for screen readers.
                    readonly property string label: "Stream address"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    Layout.leftMargin: 16
                    Layout.rightMargin: 8
                    spacing: 0
                    Label {
                        text: parent.label
                        font.pixelSize: 12
                        color: AppTheme.onSurfaceVariant
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        TextField {
                            objectName: "streamAddress"
                            text: controller.shownUrl
                            readOnly: true
                            selectByMouse: true
                            font.pixelSize: 12
                            color: AppTheme.onSurfaceVariant
                            Accessible.name: "Stream address"
                            Layout.fillWidth: true
                        }
                        IconButton {
                            objectName: "copyStreamAddressButton"
                            iconName: "content_copy"
                            tip: "Copy stream address"
                            onClicked: controller.copyStreamAddress()
                        }
                    }
                }
            }
        }
    }
}
