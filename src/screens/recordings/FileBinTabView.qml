import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The "FileBin" destination: the filter row, then the files of the range, each to play,
// download or delete.
Item {
    id: tab
    objectName: "fileBinTab"
    property string title

    FileBinTab {
        id: controller
        onFailed: message => snack.show(message, true)
    }
    Component.onCompleted: controller.init()

    Component {
        id: playerPage
        FileBinPlayerView {}
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        FileBinFilterBar {
            controller: controller
            Layout.fillWidth: true
            Layout.margins: 12
        }
        Rectangle {
            implicitHeight: 1
            Layout.fillWidth: true
            color: AppTheme.outlineVariant
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                objectName: "fileBinSpinner"
                anchors.centerIn: parent
                visible: controller.started && controller.loadState.status === LoadState.Loading
                running: visible
            }
            ErrorState {
                objectName: "fileBinError"
                anchors.fill: parent
                visible: controller.loadState.status === LoadState.Failed
                message: controller.loadState.error
                onRetry: controller.load()
            }
            Label {
                objectName: "fileBinNotice"
                anchors.centerIn: parent
                visible: controller.notice !== ""
                text: controller.notice
                color: AppTheme.onSurfaceVariant
            }
            ListView {
                id: list
                objectName: "fileList"
                anchors.fill: parent
                visible: controller.loadState.status === LoadState.Loaded
                model: controller.files
                clip: true
                ScrollBar.vertical: ScrollBar {}
                delegate: FileTile {
                    width: list.width
                    onPlay: Pages.open(playerPage, { title: modelData.name, url: controller.fileUrl(index) })
                    onDownload: folderDialog.openFor(index)
                    onRemove: {
                        confirm.index = index;
                        confirm.message = "\"" + modelData.name + "\" will be permanently deleted.";
                        confirm.open();
                    }
                }
            }
        }
    }

    ConfirmDialog {
        id: confirm
        property int index: -1
        title: "Delete file?"
        confirmText: "Delete"
        destructive: true
        onAccepted: controller.remove(index)
    }

    FileBinDownloadDialog {
        id: folderDialog
        controller: controller
        download: fileDownload
    }
    Download {
        id: fileDownload
        onFinished: message => snack.show(message, false)
        onFailed: message => snack.show(message, true)
    }
    DownloadBar {
        download: fileDownload
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: 16
        width: Math.min(parent.width - 32, 640)
        z: 2
    }
    TransientMessage {
        id: snack
    }
}
