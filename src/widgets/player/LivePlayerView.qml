import QtQuick
import QtQuick.Window
import Korvane.Player

// A live stream: a PlayerView whose stream heals itself, stays near its newest frame and decodes
// cheaply while shown much smaller than its picture (LiveStreamWatch). While it heals, a badge
// says so over the last picture, dimmed. The live screens, the full-screen view and the grid's
// tiles all use this one.
PlayerView {
    id: view

    // Off keeps full decoding at every size (for measuring what cheap decoding saves).
    property bool cheapWhenSmall: true
    readonly property LiveStreamWatch watch: streamWatch

    LiveStreamWatch {
        id: streamWatch
        player: view.player
        url: view.url
        cheapWhenSmall: view.cheapWhenSmall
        viewSize: Qt.size(view.width * Screen.devicePixelRatio,
                          view.height * Screen.devicePixelRatio)
    }

    // While it heals, the last picture stays, dimmed, so the badge reads as the news.
    Rectangle {
        objectName: "healingDim"
        anchors.fill: parent
        color: "#80000000"
        visible: streamWatch.reconnecting
    }

    StreamStateBadge {
        objectName: "streamStateBadge"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        text: streamWatch.stateText
        tip: streamWatch.stateTip
        visible: streamWatch.reconnecting
    }
}
