import QtQuick
import QtQuick.Controls.Material
import QtQuick.Templates as T
import QtQuick.Layouts
import Korvane

// Asks before unsaved edits are dropped; `ask(onDiscard)` runs onDiscard only on "Discard".
Dialog {
    id: dialog
    property var onDiscard: null
    property bool discarded: false

    function ask(callback) {
        onDiscard = callback;
        discarded = false;
        open();
    }
    // What follows a discard (closing the page, opening another) waits until the dialog is gone:
    // a modal dialog still fading out holds back the window's shortcuts.
    onClosed: {
        const callback = discarded ? onDiscard : null;
        onDiscard = null;
        discarded = false;
        if (callback)
            callback();
    }

    objectName: "discardDialog"
    parent: T.Overlay.overlay
    modal: true
    title: "Discard changes?"
    x: (parent.width - width) / 2
    y: (parent.height - height) / 2
    width: Math.min(420, parent.width - 48)

    Label {
        width: dialog.availableWidth
        wrapMode: Text.Wrap
        text: "Your edits have not been saved."
        color: AppTheme.onSurfaceVariant
    }
    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        Button {
            objectName: "discardKeepEditing"
            text: "Keep editing"
            flat: true
            font.capitalization: Font.MixedCase
            Accessible.name: text
            onClicked: dialog.close()
        }
        Button {
            objectName: "discardConfirm"
            text: "Discard"
            flat: true
            font.capitalization: Font.MixedCase
            Accessible.name: text
            Material.foreground: AppTheme.error
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            onClicked: {
                dialog.discarded = true;
                dialog.close();
            }
        }
    }
}
