import QtQuick
import QtQuick.Controls.Material
import Korvane
import Korvane.Player

// A file of the bin playing on a black page of its own; leaving the page closes its player.
Rectangle {
    id: page
    objectName: "fileBinPlayer"
    property string title
    property string url

    color: "black"

    PageHeader {
        id: header
        width: parent.width
        title: page.title
        Material.background: "black"
        foreground: "white"
    }
    Item {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        PlayerView {
            objectName: "fileBinPlayerView"
            url: page.url
            aspectRatio: 16 / 9
        }
    }
}
