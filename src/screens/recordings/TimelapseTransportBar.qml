import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// Previous, play or pause, next; the position; the speed in frames a second. The buttons leave
// the keyboard focus where it was, so that the page's keys keep working after a click.
RowLayout {
    id: bar
    required property TimelapseScreen controller
    spacing: 4

    IconButton {
        objectName: "previousFrameButton"
        iconName: "skip_previous"
        tip: "Previous frame"
        keyHint: "Left"
        enabled: bar.controller.frameCount > 0
        focusPolicy: Qt.TabFocus
        onClicked: bar.controller.prevFrame()
        Layout.leftMargin: 8
    }
    FilledIconButton {
        objectName: "playButton"
        iconName: bar.controller.playing ? "pause" : "play_arrow"
        tip: bar.controller.playing ? "Pause" : "Play"
        keyHint: "Space"
        enabled: bar.controller.frameCount > 0
        focusPolicy: Qt.TabFocus
        onClicked: bar.controller.togglePlay()
    }
    IconButton {
        objectName: "nextFrameButton"
        iconName: "skip_next"
        tip: "Next frame"
        keyHint: "Right"
        enabled: bar.controller.frameCount > 0
        focusPolicy: Qt.TabFocus
        onClicked: bar.controller.nextFrame()
    }
    Label {
        objectName: "positionLabel"
        text: bar.controller.positionLabel
        color: AppTheme.onSurface
        Layout.leftMargin: 8
        Layout.fillWidth: true
    }
    Label {
        text: "FPS:"
        color: AppTheme.onSurfaceVariant
    }
    IconButton {
        objectName: "slowerButton"
        iconName: "remove"
        tip: "Slower"
        enabled: bar.controller.canSlowDown
        focusPolicy: Qt.TabFocus
        onClicked: bar.controller.slowDown()
    }
    Label {
        objectName: "fpsLabel"
        text: bar.controller.fps
        horizontalAlignment: Text.AlignHCenter
        color: AppTheme.onSurface
        Layout.preferredWidth: 24
    }
    IconButton {
        objectName: "fasterButton"
        iconName: "add"
        tip: "Faster"
        enabled: bar.controller.canSpeedUp
        focusPolicy: Qt.TabFocus
        onClicked: bar.controller.speedUp()
        Layout.rightMargin: 8
    }
}
