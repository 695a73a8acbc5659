import QtQuick
import Korvane

// The day's frames in three columns of squares, laid out in full (the page scrolls, not the grid).
Grid {
    id: grid
    required property TimelapseScreen controller
    // The width the three columns share.
    property real availableWidth
    signal deleteRequested(int index)

    columns: 3
    spacing: 4
    readonly property real cellSize: Math.floor((availableWidth - 2 * spacing) / 3)

    Repeater {
        model: grid.controller.frames
        TimelapseThumbnail {
            objectName: "frameCell_" + index
            width: grid.cellSize
            height: grid.cellSize
            current: index === grid.controller.index
            onClicked: grid.controller.selectFrame(index)
            onDeleteRequested: index => grid.deleteRequested(index)
        }
    }
}
