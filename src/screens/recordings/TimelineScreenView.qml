import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane
import Korvane.Player

// One monitor's recordings of a day: the selected clip plays at the top; below, the day picker,
// the day's clips, the 24-hour bar with its events, and the legend.
// Keys: Space plays or pauses, Left/Right seek 5 s (Shift: 30 s), comma and period step a frame,
// Page Up/Down go to the previous/next clip.
FocusScope {
    id: page
    objectName: "timelineScreen"
    property var monitor
    // Changes only when another recording is selected, so the player is kept otherwise.
    readonly property string playingUrl: controller.selectedUrl
    readonly property var player: inlinePlayer.count > 0 ? (inlinePlayer.itemAt(0) as PlayerView).player : null

    TimelineScreen {
        id: controller
        monitor: page.monitor
    }

    Component {
        id: playerPage
        PlayerScreenView {}
    }

    function openInPlayer() {
        Pages.open(playerPage, { recording: controller.selectedRecording, title: page.monitor.name });
    }

    Keys.onPressed: event => {
        const step = (event.modifiers & Qt.ShiftModifier) ? 30 : 5;
        if (event.key === Qt.Key_Space && page.player) {
            page.player.playOrPause();
        } else if (event.key === Qt.Key_Left && page.player) {
            page.player.seekBy(-step);
        } else if (event.key === Qt.Key_Right && page.player) {
            page.player.seekBy(step);
        } else if (event.key === Qt.Key_Comma && page.player) {
            page.player.stepFrame(false);
        } else if (event.key === Qt.Key_Period && page.player) {
            page.player.stepFrame(true);
        } else if (event.key === Qt.Key_PageUp) {
            controller.playPrevious();
        } else if (event.key === Qt.Key_PageDown) {
            controller.playNext();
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

    Rectangle {
        id: playerArea
        objectName: "timelinePlayerArea"
        anchors.top: header.bottom
        width: parent.width
        height: Math.min(width * 9 / 16, (page.height - header.height) * 0.38)
        color: "black"

        Column {
            visible: controller.selectedUrl === ""
            anchors.centerIn: parent
            spacing: 8
            MaterialIcon {
                name: "play_circle"
                size: 48
                color: Qt.rgba(1, 1, 1, 0.6)
                anchors.horizontalCenter: parent.horizontalCenter
            }
            Label {
                text: "Select a clip or tap the timeline"
                color: Qt.rgba(1, 1, 1, 0.6)
            }
        }

        // One view per address: selecting another recording replaces the player.
        Repeater {
            id: inlinePlayer
            model: page.playingUrl === "" ? [] : [page.playingUrl]
            delegate: PlayerView {
                required property string modelData
                objectName: "timelinePlayer"
                url: modelData
                aspectRatio: 16 / 9
                Connections {
                    target: player
                    function onEnded() {
                        if (controller.continuousPlayback)
                            controller.playNext();
                    }
                }
            }
        }

        Row {
            visible: controller.selectedUrl !== ""
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 8
            spacing: 4
            EvidenceActions {
                player: page.player
                fileAddress: controller.selectedUrl
                fileName: controller.selectedFileName
                iconColor: "white"
                download: clipDownload
                onMessage: (text, isError) => snack.show(text, isError)
            }
            IconButton {
                objectName: "openInPlayerButton"
                iconName: "open_in_new"
                iconColor: AppTheme.onSecondaryContainer
                tip: "Open in player"
                background: Rectangle {
                    radius: width / 2
                    color: AppTheme.secondaryContainer
                }
                onClicked: page.openInPlayer()
            }
        }
    }

    Download {
        id: clipDownload
    }
    DownloadBar {
        download: clipDownload
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: 16
        width: Math.min(parent.width - 32, 640)
        z: 2
    }
    TransientMessage {
        id: snack
    }

    ScrollView {
        id: body
        objectName: "timelineBody"
        anchors.top: playerArea.bottom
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
                Layout.topMargin: 8
            }

            BusyIndicator {
                objectName: "timelineSpinner"
                visible: controller.load.status === LoadState.Loading
                running: visible
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 24
            }
            Label {
                objectName: "timelineError"
                visible: controller.load.status === LoadState.Failed
                text: controller.load.error
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: AppTheme.error
                Layout.fillWidth: true
                Layout.margins: 24
            }

            ColumnLayout {
                visible: controller.load.status === LoadState.Loaded
                spacing: 16
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 16

                ClipStrip {
                    controller: controller
                    Layout.fillWidth: true
                }
                DayTimelineView {
                    controller: controller
                    Layout.fillWidth: true
                }
                TimelineLegend {
                    controller: controller
                    Layout.fillWidth: true
                }
            }
        }
    }
}
