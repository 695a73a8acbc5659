import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// Asks before a frame is deleted on the server, showing its time and its picture. Only "Delete"
// accepts; dismissing the dialog counts as "Cancel".
Dialog {
    id: dialog
    property int frameIndex: -1
    property var frame: ({})

    function ask(index, frameMap) {
        frameIndex = index;
        frame = frameMap;
        open();
    }

    title: "Delete frame?"
    modal: true
    focus: true
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    width: Math.min(400, (parent ? parent.width : 400) - 48)

    ColumnLayout {
        width: dialog.availableWidth
        spacing: 12
        Label {
            objectName: "deleteFrameTime"
            text: dialog.frame.dateTimeLabel ?? ""
            color: AppTheme.onSurfaceVariant
        }
        Rectangle {
            color: "black"
            clip: true
            Layout.fillWidth: true
            Layout.preferredHeight: width * 3 / 4
            Image {
                id: picture
                anchors.fill: parent
                source: dialog.visible ? (dialog.frame.url ?? "") : ""
                sourceSize.width: 400
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
            }
            MaterialIcon {
                anchors.centerIn: parent
                visible: picture.status === Image.Error
                name: "broken_image"
                size: 40
                color: Qt.rgba(1, 1, 1, 0.6)
            }
        }
    }

    footer: DialogActions {
        confirmText: "Delete"
        destructive: true
        cancelName: "deleteFrameCancel"
        acceptName: "deleteFrameAccept"
        onCancelled: dialog.reject()
        onConfirmed: dialog.accept()
    }
}
