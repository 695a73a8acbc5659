import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Korvane

// A modal sheet that rises from the bottom of the window, as tall as its form (up to the whole
// window). It opens while its form exists, and is opened and closed by hand: a popup's own
// closing would break a binding of `visible`. Esc dismisses it without a result.
Popup {
    id: sheet
    // The form's view, made while `loaded` holds.
    property Component content
    property bool loaded: false
    // While the form's request runs, Esc does not dismiss it.
    property bool busy: false
    signal dismissed()

    parent: Overlay.overlay
    modal: true
    // Takes the keyboard on opening, so that Esc and Tab work in the form, not behind it.
    focus: true
    closePolicy: busy ? Popup.NoAutoClose : Popup.CloseOnEscape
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
    // Gone at once: a modal sheet still fading out would swallow the next tap on a tile, and its
    // late `closed` would drop a form opened meanwhile.
    exit: null
    onClosed: sheet.dismissed()
    onLoadedChanged: {
        if (loaded)
            open();
        else
            close();
    }

    Loader {
        id: formLoader
        anchors.fill: parent
        active: sheet.loaded
        sourceComponent: sheet.content
    }
}
