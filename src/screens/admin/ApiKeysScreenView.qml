import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The "API Keys" destination: the keys as tiles that can be pulled down to reload, a spinner
// while they load, the empty or error state in their place, an add button, and the form in a
// sheet that rises from the bottom.
Item {
    id: screen
    objectName: "apiKeysScreen"
    property string title

    ApiKeysScreen {
        id: controller
    }
    Component.onCompleted: controller.load()

    ListView {
        id: list
        objectName: "apiKeyList"
        anchors.fill: parent
        visible: controller.loadState.status === LoadState.Loaded && !controller.empty
        model: controller.tiles
        spacing: 8
        topMargin: 16
        bottomMargin: 80
        leftMargin: 16
        rightMargin: 16
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        delegate: ApiKeyTile {
            required property var modelData
            required property int index
            objectName: "apiKeyTile_" + index
            width: list.width - list.leftMargin - list.rightMargin
            apiKey: modelData
            onClicked: controller.openForm(index)
            onCopyRequested: {
                controller.copyCode(index);
                snack.show("Key copied to clipboard", false);
            }
        }
    }

    EmptyState {
        id: emptyState
        objectName: "emptyState"
        anchors.fill: parent
        visible: controller.empty
        iconName: "key_off"
        message: "No API keys yet.\nTap + to create one."
        onRefresh: controller.load()
    }

    ErrorState {
        id: errorState
        objectName: "errorState"
        anchors.fill: parent
        visible: controller.loadState.status === LoadState.Failed
        message: controller.loadState.error
        onRetry: controller.load()
    }

    BusyIndicator {
        objectName: "apiKeysSpinner"
        anchors.centerIn: parent
        visible: controller.loadState.status === LoadState.Loading
        running: visible
    }

    PullToRefresh {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        flickable: emptyState.visible ? emptyState : errorState.visible ? errorState : list
        refreshing: controller.loadState.status === LoadState.Loading
        onTriggered: controller.load()
    }

    FloatingIconButton {
        objectName: "addKeyButton"
        iconName: "add"
        tip: "Add API key"
        width: 56
        height: 56
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        onClicked: controller.openForm(-1)
    }

    TransientMessage {
        id: snack
    }

    // Opened and closed by hand: a popup's own closing would break a binding of `visible`.
    Connections {
        target: controller
        function onFormChanged() {
            if (controller.form)
                sheet.open();
            else
                sheet.close();
        }
    }

    Popup {
        id: sheet
        objectName: "apiKeySheet"
        parent: Overlay.overlay
        modal: true
        closePolicy: Popup.CloseOnEscape
        width: Math.min(parent.width, 760)
        x: (parent.width - width) / 2
        height: Math.min(parent.height, formLoader.implicitHeight)
        y: parent.height - height
        padding: 0
        background: Rectangle {
            color: AppTheme.surface
            radius: 16
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }
        }
        enter: Transition {
            NumberAnimation { property: "y"; from: sheet.parent.height; duration: 200 }
        }
        // Gone at once: a modal sheet still fading out would swallow the next tap on a tile,
        // and its late `closed` would drop a form opened meanwhile.
        exit: null
        // Esc and the close button dismiss without a result.
        onClosed: controller.closeForm(false)

        Loader {
            id: formLoader
            anchors.fill: parent
            active: controller.form !== null
            sourceComponent: ApiKeyFormView {
                form: controller.form
                onDismissed: controller.closeForm(false)
                onDone: controller.closeForm(true)
            }
        }
    }
}
