import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The frame of an admin form in its sheet: the title with a close button, the sections given as
// children in a scrolling column, and the form's transient messages. Keyboard focus moving out
// of sight scrolls the column to it.
Item {
    id: frame
    property string title
    property string titleName: "formTitle"
    default property alias content: body.data
    // The question asked before a delete; its buttons' objectNames are those of ConfirmDialog.
    property string deleteTitle
    property string deletePrompt
    property string deletePromptName: "deletePrompt"
    // A request of the form runs: the close button waits for it, as the form's buttons do.
    property bool busy: false
    signal dismissed()
    signal deleteConfirmed()

    function showMessage(message, isError) { snack.show(message, isError); }
    function confirmDelete() { deleteDialog.open(); }

    implicitHeight: header.implicitHeight + body.implicitHeight + 16

    function reveal(item) {
        let inside = item;
        while (inside && inside !== body)
            inside = inside.parent;
        if (!inside)
            return;
        const flick = scroll.contentItem;
        const top = item.mapToItem(body, 0, 0).y;
        if (top < flick.contentY)
            flick.contentY = Math.max(0, top - 8);
        else if (top + item.height > flick.contentY + flick.height)
            flick.contentY = top + item.height - flick.height + 8;
    }
    Connections {
        target: frame.Window.window
        function onActiveFocusItemChanged() { frame.reveal(frame.Window.activeFocusItem); }
    }

    RowLayout {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 20
        anchors.rightMargin: 8
        y: 8
        Label {
            objectName: frame.titleName
            text: frame.title
            font.pixelSize: 22
            color: AppTheme.onSurface
            Layout.fillWidth: true
        }
        IconButton {
            objectName: "closeFormButton"
            iconName: "close"
            tip: "Close"
            enabled: !frame.busy
            onClicked: frame.dismissed()
        }
    }

    ScrollView {
        id: scroll
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: availableWidth
        implicitHeight: body.implicitHeight
        clip: true

        ColumnLayout {
            id: body
            width: scroll.availableWidth
            spacing: 12
        }
    }

    ConfirmDialog {
        id: deleteDialog
        parent: Overlay.overlay
        title: frame.deleteTitle
        message: frame.deletePrompt
        confirmText: "Delete"
        destructive: true
        messageName: frame.deletePromptName
        cancelName: "cancelDeleteButton"
        acceptName: "confirmDeleteButton"
        onAccepted: frame.deleteConfirmed()
    }

    TransientMessage {
        id: snack
    }
}
