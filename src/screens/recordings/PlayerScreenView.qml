import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane
import Korvane.Player

// One recording on a black page: the video, its transport bar and an info sheet.
// Keys: Space plays or pauses, Left/Right seek 5 s (Shift: 30 s), comma and period step a frame.
FocusScope {
    id: page
    objectName: "playerScreen"
    property var recording
    property string title

    PlayerScreen {
        id: controller
        recording: page.recording
        onSeekRequested: seconds => video.player.seek(seconds)
    }

    Connections {
        target: video.player
        function onPositionChanged() { controller.reportPosition(video.player.position); }
        function onDurationChanged() { controller.reportDuration(video.player.duration); }
    }

    Keys.onPressed: event => {
        const step = (event.modifiers & Qt.ShiftModifier) ? 30 : 5;
        if (event.key === Qt.Key_Space)
            video.player.playOrPause();
        else if (event.key === Qt.Key_Left)
            video.player.seekBy(-step);
        else if (event.key === Qt.Key_Right)
            video.player.seekBy(step);
        else if (event.key === Qt.Key_Comma)
            video.player.stepFrame(false);
        else if (event.key === Qt.Key_Period)
            video.player.stepFrame(true);
        else
            return;
        event.accepted = true;
    }
    Component.onCompleted: forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    PageHeader {
        id: header
        width: parent.width
        title: page.title
        Material.background: "black"
        foreground: "white"
        EvidenceActions {
            player: video.player
            fileAddress: controller.url
            fileName: controller.fileName
            iconColor: "white"
            download: fileDownload
            onMessage: (text, isError) => snack.show(text, isError)
        }
        IconButton {
            objectName: "videoInfoButton"
            iconName: "info"
            iconColor: "white"
            tip: "Video info"
            onClicked: infoSheet.open()
        }
    }

    ColumnLayout {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            PlayerView {
                id: video
                objectName: "recordingPlayer"
                url: controller.url
                aspectRatio: 1.7777777777777777
            }
        }
        PlayerTransportBar {
            controller: controller
            player: video.player
            Layout.fillWidth: true
        }
    }

    Download {
        id: fileDownload
    }
    DownloadBar {
        download: fileDownload
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: 64
        width: Math.min(parent.width - 32, 640)
        z: 2
    }
    TransientMessage {
        id: snack
    }

    RecordingInfoSheet {
        id: infoSheet
        rows: controller.infoRows
        onCopyAddress: controller.copyAddress()
    }
}
