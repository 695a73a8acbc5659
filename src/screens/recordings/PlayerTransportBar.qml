import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane
import Korvane.Player

// Play/pause, the position, the seek slider and the length of a recording, white on black.
RowLayout {
    id: bar
    required property PlayerScreen controller
    required property MediaPlayer player
    spacing: 8

    IconButton {
        objectName: "playPauseButton"
        iconName: bar.player.playing ? "pause" : "play_arrow"
        iconColor: "white"
        tip: bar.player.playing ? "Pause" : "Play"
        keyHint: "Space"
        onClicked: bar.player.playOrPause()
        Layout.leftMargin: 8
    }
    Label {
        objectName: "positionLabel"
        text: bar.controller.positionLabel
        font.family: "DejaVu Sans Mono"
        color: "white"
    }
    Slider {
        objectName: "seekSlider"
        from: 0
        to: 1
        value: bar.controller.sliderValue
        enabled: bar.controller.sliderEnabled
        focusPolicy: Qt.NoFocus
        Layout.fillWidth: true
        // Its name for screen readers; the times on either side show what it moves through.
        readonly property string tip: "Seek"
        Accessible.name: tip
        onPressedChanged: pressed ? bar.controller.beginDrag(value) : bar.controller.endDrag(value)
        onMoved: if (pressed) bar.controller.dragTo(value)
    }
    Label {
        objectName: "durationLabel"
        text: bar.controller.durationLabel
        font.family: "DejaVu Sans Mono"
        color: "white"
        Layout.rightMargin: 16
    }
}
