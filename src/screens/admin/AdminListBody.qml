import QtQuick
import QtQuick.Controls.Material
import Korvane

// The body of an admin list: tiles that can be pulled down to reload, a spinner while they load,
// the empty or error state in their place, and a floating add button.
Item {
    id: body
    property LoadState loadState
    property bool empty: false
    property var tiles: []
    // Made per tile, with the required properties modelData and index.
    property Component tile
    property string emptyIcon
    property string emptyMessage
    property string addIcon: "add"
    property string addTip
    // objectNames, for tests.
    property string namePrefix
    property string listName: namePrefix + "List"
    property string spinnerName: namePrefix + "Spinner"
    property string addName: namePrefix + "AddButton"
    signal reload()
    signal add()

    ListView {
        id: list
        objectName: body.listName
        anchors.fill: parent
        visible: body.loadState.status === LoadState.Loaded && !body.empty
        model: body.tiles
        spacing: 8
        topMargin: 16
        bottomMargin: 80
        leftMargin: 16
        rightMargin: 16
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        delegate: body.tile
    }

    EmptyState {
        id: emptyState
        objectName: "emptyState"
        anchors.fill: parent
        visible: body.empty
        iconName: body.emptyIcon
        message: body.emptyMessage
        onRefresh: body.reload()
    }

    ErrorState {
        id: errorState
        objectName: "errorState"
        anchors.fill: parent
        visible: body.loadState.status === LoadState.Failed
        message: body.loadState.error
        onRetry: body.reload()
    }

    BusyIndicator {
        objectName: body.spinnerName
        anchors.centerIn: parent
        visible: body.loadState.status === LoadState.Loading
        running: visible
    }

    PullToRefresh {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        flickable: emptyState.visible ? emptyState : errorState.visible ? errorState : list
        refreshing: body.loadState.status === LoadState.Loading
        onTriggered: body.reload()
    }

    FloatingIconButton {
        objectName: body.addName
        iconName: body.addIcon
        tip: body.addTip
        width: 56
        height: 56
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        onClicked: body.add()
    }
}
