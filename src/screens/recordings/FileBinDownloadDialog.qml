import QtQuick
import QtQuick.Dialogs
import Korvane

// The desktop's folder dialog for saving one file of the file bin.
FolderDialog {
    id: dialog
    required property FileBinTab controller
    required property Download download
    property int index: -1

    function openFor(fileIndex) {
        index = fileIndex;
        open();
    }

    title: "Download to folder"
    onAccepted: download.start(controller.fileUrl(index), selectedFolder, controller.fileName(index))
}
