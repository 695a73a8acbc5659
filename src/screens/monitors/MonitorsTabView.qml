import QtQuick
import QtQuick.Controls.Material
import Korvane

// The "Monitors" destination: a grid of monitor cards that can be pulled down to reload, a
// spinner while the list loads, or the empty or error state in its place.
Item {
    id: tab
    objectName: "monitorsTab"
    property string title

    MonitorsTab {
        id: controller
    }
    Component.onCompleted: controller.load()


    GridView {
        id: grid
        objectName: "monitorGrid"
        readonly property int columns: controller.columnsFor(width)
        readonly property real gap: 16

        anchors.fill: parent
        visible: controller.loadState.status === LoadState.Loaded && !controller.empty
        model: controller.monitors
        leftMargin: gap
        topMargin: gap
        // Each cell holds a card and the gap after it, to the right and below.
        cellWidth: (width - gap) / columns
        cellHeight: (cellWidth - gap) / 0.92 + gap
        // Every card built asks for its snapshot, so build at most one row beyond the screen.
        // The view already reaches up to columns / (columns + 1) of a row ahead on its own.
        cacheBuffer: Math.floor(cellHeight / (columns + 1))
        // Draggable even when the cards fit, so that a pull can reload.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        delegate: MonitorCardView {
            required property var monitor
            width: grid.cellWidth - grid.gap
            height: grid.cellHeight - grid.gap
            onLiveClicked: Pages.monitorPages.openLive(monitor)
            onTimelineClicked: Pages.monitorPages.openTimeline(monitor)
            onTimelapseClicked: Pages.monitorPages.openTimelapse(monitor)
            onSettingsClicked: Pages.monitorPages.openSettings(monitor, function (changed) {
                if (changed && controller)
                    controller.refresh();
            })
        }
    }

    EmptyState {
        id: emptyState
        objectName: "emptyState"
        anchors.fill: parent
        visible: controller.empty
        onRefresh: controller.refresh()
    }

    ErrorState {
        id: errorState
        objectName: "errorState"
        anchors.fill: parent
        visible: controller.loadState.status === LoadState.Failed
        message: controller.loadState.error
        onRetry: controller.refresh()
    }

    BusyIndicator {
        objectName: "monitorsSpinner"
        anchors.centerIn: parent
        visible: controller.loadState.status === LoadState.Loading
        running: visible
    }

    PullToRefresh {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        flickable: emptyState.visible ? emptyState : errorState.visible ? errorState : grid
        refreshing: controller.refreshing
        onTriggered: controller.refresh()
    }
}
