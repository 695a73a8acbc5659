import QtQuick
import Korvane.Player

// A cell's live stream: the video box takes the cell's shape, and the video is fitted inside it.
LivePlayerView {
    aspectRatio: parent && parent.width > 0 && parent.height > 0 ? parent.width / parent.height
                                                                  : 16 / 9
}
