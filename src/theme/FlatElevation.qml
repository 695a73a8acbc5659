import QtQuick

// Stands in for the Material style's elevation effect where the scene graph cannot run shaders
// (the software adaptation). The style draws a raised control as a layer through that effect;
// without shaders the layer would show nothing, so the control draws itself as it is and a raised
// item gets a thin edge instead of a shadow.
Item {
    id: effect

    // The properties the style's controls set on their elevation effect.
    property var source
    property int elevation: 0
    property bool fullWidth: false
    property bool fullHeight: false

    // Round where the raised item is round (a switch's handle, a round button).
    property real itemRadius: 0

    // The layer would draw its item into a texture for the effect and hide it: let the item draw
    // itself instead, and the layer grab nothing.
    onSourceChanged: if (source && source.sourceItem) {
        itemRadius = source.sourceItem.radius ?? 0
        source.sourceItem = null
    }

    Rectangle {
        visible: effect.elevation > 0 && !effect.fullWidth && !effect.fullHeight
        anchors.fill: parent
        anchors.margins: -1
        color: "transparent"
        border.width: 1
        // Higher surfaces (menus and popups from 8 on) stand out more, as their shadows would.
        border.color: Qt.rgba(0, 0, 0, effect.elevation >= 8 ? 0.28 : 0.18)
        radius: effect.itemRadius + 1
    }
}
