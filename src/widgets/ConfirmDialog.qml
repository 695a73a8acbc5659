import QtQuick
import QtQuick.Controls.Material
import Korvane

// Asks before a change on the server; only the confirm button accepts, dismissing is "Cancel".
Dialog {
    id: dialog
    property alias message: messageLabel.text
    property string confirmText
    property bool destructive: false
    // objectNames of the message and the buttons, for tests.
    property string messageName: "confirmMessage"
    property string cancelName: "confirmCancel"
    property string acceptName: "confirmAccept"

    modal: true
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    // The message wraps at a width worked out from the parent alone: bound to the dialog's own
    // availableWidth it fed the dialog's implicitHeight back into itself (a binding loop).
    readonly property real boxWidth: Math.min(440, (parent ? parent.width : 440) - 48)
    width: boxWidth

    Label {
        id: messageLabel
        objectName: dialog.messageName
        width: dialog.boxWidth - dialog.leftPadding - dialog.rightPadding
        wrapMode: Text.Wrap
        color: AppTheme.onSurfaceVariant
    }

    footer: DialogActions {
        confirmText: dialog.confirmText
        destructive: dialog.destructive
        cancelName: dialog.cancelName
        acceptName: dialog.acceptName
        onCancelled: dialog.reject()
        onConfirmed: dialog.accept()
    }
}
