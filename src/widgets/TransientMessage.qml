import QtQuick
import QtQuick.Controls.Material
import Korvane

// A message bar at the bottom of its parent for a few seconds; error-coloured on request.
Rectangle {
    id: bar
    property bool isError: false
    // The objectName of the message's label, for tests.
    property string messageName: "transientMessage"

    function show(message, error, durationMs) {
        text.text = message;
        bar.isError = error === true;
        hideTimer.interval = durationMs || 4000;
        bar.visible = true;
        hideTimer.restart();
    }

    visible: false
    z: 100
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 16
    width: Math.min(parent.width - 32, text.implicitWidth + 32)
    height: text.implicitHeight + 24
    radius: 8
    color: isError ? AppTheme.error : AppTheme.onSurface

    Label {
        id: text
        objectName: bar.messageName
        anchors.centerIn: parent
        width: parent.width - 32
        wrapMode: Text.Wrap
        color: bar.isError ? AppTheme.onError : AppTheme.surface
    }
    Timer {
        id: hideTimer
        onTriggered: bar.visible = false
    }
}
