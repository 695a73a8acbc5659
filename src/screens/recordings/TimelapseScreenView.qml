import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// One monitor's timelapse stills of a day: the current frame large at the top, the transport
// bar, then the day picker and the day's frames as thumbnails.
// Keys: Left/Right step a frame, Space plays or pauses, Delete asks to delete the current frame.
FocusScope {
    id: page
    objectName: "timelapseScreen"
    property var monitor

    TimelapseScreen {
        id: controller
        monitor: page.monitor
        onFailed: message => snack.show(message, true)
    }

    function confirmDelete(index) {
        if (index >= 0 && index < controller.frameCount)
            deleteDialog.ask(index, controller.frames[index]);
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Space) {
            controller.togglePlay();
        } else if (event.key === Qt.Key_Left) {
            controller.prevFrame();
        } else if (event.key === Qt.Key_Right) {
            controller.nextFrame();
        } else if (event.key === Qt.Key_Delete) {
            page.confirmDelete(controller.index);
        } else {
            return;
        }
        event.accepted = true;
    }
    Component.onCompleted: forceActiveFocus()

    PageHeader {
        id: header
        width: parent.width
        title: controller.title
    }

    TimelapsePreviewView {
        id: preview
        objectName: "timelapsePreview"
        controller: controller
        anchors.top: header.bottom
        width: parent.width
        height: Math.min(width * 9 / 16, (page.height - header.height) * 0.45)
    }

    TimelapseTransportBar {
        id: transport
        controller: controller
        anchors.top: preview.bottom
        anchors.topMargin: 4
        width: parent.width
    }

    ScrollView {
        id: body
        anchors.top: transport.bottom
        anchors.topMargin: 4
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            width: body.availableWidth
            spacing: 8

            TimelineDateBar {
                choice: controller.dayChoice
                Layout.fillWidth: true
                Layout.topMargin: 4
            }
            BusyIndicator {
                objectName: "timelapseSpinner"
                visible: controller.load.status === LoadState.Loading
                running: visible
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 24
            }
            Label {
                objectName: "timelapseError"
                visible: controller.load.status === LoadState.Failed
                text: controller.load.error
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: AppTheme.error
                Layout.fillWidth: true
                Layout.margins: 24
            }
            Label {
                objectName: "gridNotice"
                visible: controller.gridNotice !== ""
                text: controller.gridNotice
                horizontalAlignment: Text.AlignHCenter
                color: AppTheme.onSurfaceVariant
                Layout.fillWidth: true
                Layout.margins: 24
            }
            TimelapseGrid {
                objectName: "timelapseGrid"
                controller: controller
                visible: controller.load.status === LoadState.Loaded
                availableWidth: body.availableWidth - 32
                onDeleteRequested: index => page.confirmDelete(index)
                Layout.leftMargin: 16
                Layout.bottomMargin: 16
            }
        }
    }

    TimelapseDeleteDialog {
        id: deleteDialog
        parent: Overlay.overlay
        onAccepted: controller.deleteFrame(frameIndex)
    }
    TransientMessage {
        id: snack
    }
}
