import QtQuick
import QtQuick.Controls.Material
import QtQuick.Dialogs
import Korvane
import Korvane.Player

// Keeping evidence from a player: save the picture shown as a PNG file, and download the file
// being played into a folder, each chosen in the desktop's file dialog. Reports through `message`.
Row {
    id: actions
    property MediaPlayer player
    property string fileAddress  // what "Download" saves; "" hides it
    property string fileName     // the name it is saved under
    property color iconColor: AppTheme.onSurfaceVariant
    required property Download download
    signal message(string text, bool isError)

    spacing: 4

    IconButton {
        objectName: "saveFrameButton"
        visible: actions.player !== null
        iconName: "photo_camera"
        iconColor: actions.iconColor
        tip: "Save frame as PNG"
        onClicked: frameDialog.open()
    }
    IconButton {
        objectName: "downloadButton"
        visible: actions.fileAddress !== ""
        enabled: !actions.download.running
        iconName: "file_download"
        iconColor: actions.iconColor
        tip: "Download"
        onClicked: folderDialog.open()
    }

    FileDialog {
        id: frameDialog
        title: "Save frame"
        fileMode: FileDialog.SaveFile
        nameFilters: ["PNG images (*.png)"]
        defaultSuffix: "png"
        onAccepted: actions.player.saveFrame(selectedFile)
    }
    Connections {
        target: actions.player
        function onFrameSaved(ok) {
            actions.message(ok ? "Frame saved" : "The frame could not be saved", !ok);
        }
    }

    FolderDialog {
        id: folderDialog
        title: "Download to folder"
        onAccepted: actions.download.start(actions.fileAddress, selectedFolder, actions.fileName)
    }
    Connections {
        target: actions.download
        function onFinished(text) { actions.message(text, false); }
        function onFailed(text) { actions.message(text, true); }
    }
}
