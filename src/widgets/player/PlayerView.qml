import QtQuick
import Korvane.Player

// Plays one address in a black box of the given shape (width ÷ height), centred in its parent,
// without controls. The address is opened once, when the view is made; a caller that wants
// another address makes a new view. The player closes with the view.
Rectangle {
    id: view

    property string url
    property real aspectRatio: 16 / 9
    readonly property MediaPlayer player: mediaPlayer

    color: "black"
    anchors.centerIn: parent
    width: parent && aspectRatio > 0 ? Math.min(parent.width, parent.height * aspectRatio) : 0
    height: aspectRatio > 0 ? width / aspectRatio : 0

    MediaPlayer {
        id: mediaPlayer
    }

    PlayerSurface {
        objectName: "playerSurface"
        anchors.fill: parent
        player: mediaPlayer
    }

    StreamStateBadge {
        objectName: "certificateRefusal"
        anchors.centerIn: parent
        visible: mediaPlayer.refusal !== ""
        text: "Certificate not trusted"
        tip: mediaPlayer.refusal
    }

    Component.onCompleted: mediaPlayer.open(url)
    Component.onDestruction: mediaPlayer.close()
}
