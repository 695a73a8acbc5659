import QtQuick
import Korvane

// The live grid: columns × columns cells of equal size on black, 2 pixels apart, in slot order.
Rectangle {
    id: grid
    required property LiveViewTab controller
    readonly property int columns: controller.columns
    readonly property real gap: 2

    signal pickRequested(int index, string identity)

    objectName: "streamGrid"
    color: "black"

    Grid {
        anchors.fill: parent
        columns: grid.columns
        spacing: grid.gap
        Repeater {
            model: grid.controller.cells
            StreamCell {
                width: (grid.width - grid.gap * (grid.columns - 1)) / grid.columns
                height: (grid.height - grid.gap * (grid.columns - 1)) / grid.columns
                anyActive: grid.controller.anyActive
                gridFocused: grid.activeFocus
                onPickRequested: (index, identity) => grid.pickRequested(index, identity)
                onRemoveRequested: index => grid.controller.assignSlot(index, undefined)
                onFullscreenRequested: index => grid.controller.openFullscreen(index)
                onFocusRequested: index => {
                    grid.controller.focusCell(index);
                    grid.forceActiveFocus();
                }
            }
        }
    }

    Keys.onPressed: event => {
        event.accepted = grid.controller.pressKey(event.key) !== LiveViewTab.KeyIgnored;
    }
}
