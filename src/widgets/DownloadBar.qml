import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// A running download: its file name, progress and a cancel button; hidden when idle.
Pane {
    id: bar
    required property Download download

    visible: download.running
    padding: 8
    Material.elevation: 2
    Material.background: AppTheme.surfaceContainerHigh

    RowLayout {
        anchors.fill: parent
        spacing: 12
        Label {
            objectName: "downloadName"
            text: "Downloading " + bar.download.fileName
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            Layout.maximumWidth: 320
        }
        ProgressBar {
            objectName: "downloadProgress"
            from: 0
            to: 1
            value: Math.max(0, bar.download.progress)
            indeterminate: bar.download.progress < 0
            Layout.fillWidth: true
            Accessible.name: "Download progress"
        }
        Button {
            objectName: "cancelDownloadButton"
            text: "Cancel"
            flat: true
            onClicked: bar.download.cancel()
            Accessible.name: text
        }
    }
}
