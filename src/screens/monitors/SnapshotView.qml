import QtQuick
import QtQuick.Controls.Material
import Korvane

// A camera's still picture, cropped to cover the area. Two image layers take turns: the shown
// picture stays until a newer one has loaded. A small spinner shows until the first one is in,
// a crossed-out camera when the newest cannot be loaded or has not come within `timeout`.
Item {
    id: snapshot
    property url source
    // A new value loads the same address again.
    property int revision
    property bool failed: false
    // Milliseconds a picture may take before it counts as failed; a server that never answers
    // would otherwise leave the spinner running.
    property int timeout: 15000
    readonly property bool showing: front >= 0 && !failed

    property int front: -1   // the layer on show, -1 before the first picture
    property int pending: -1 // the layer loading the newest picture
    property bool completed: false

    function layerAt(index) { return index === 0 ? first : second; }

    function reload() {
        if (!completed)
            return;
        const back = front === 0 ? 1 : 0;
        pending = -1;
        deadline.stop();
        layerAt(back).source = "";
        failed = String(source) === "";
        if (failed)
            return;
        pending = back;
        deadline.restart();
        layerAt(back).source = source;
    }

    function settle(index) {
        if (index !== pending)
            return;
        const image = layerAt(index);
        if (image.status === Image.Ready) {
            deadline.stop();
            const previous = front;
            front = index;
            pending = -1;
            if (previous >= 0 && previous !== index)
                layerAt(previous).source = "";
        } else if (image.status === Image.Error) {
            deadline.stop();
            pending = -1;
            failed = true;
        }
    }

    function giveUp() {
        if (pending < 0)
            return;
        // Dropping the address cancels the request.
        const late = pending;
        pending = -1;
        layerAt(late).source = "";
        failed = true;
    }

    onSourceChanged: reload()
    onRevisionChanged: reload()
    Component.onCompleted: {
        completed = true;
        reload();
    }

    Timer {
        id: deadline
        interval: snapshot.timeout
        onTriggered: snapshot.giveUp()
    }

    Image {
        id: first
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        cache: false
        asynchronous: true
        visible: snapshot.front === 0 && !snapshot.failed
        onStatusChanged: snapshot.settle(0)
    }
    Image {
        id: second
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        cache: false
        asynchronous: true
        visible: snapshot.front === 1 && !snapshot.failed
        onStatusChanged: snapshot.settle(1)
    }

    BusyIndicator {
        objectName: "snapshotSpinner"
        anchors.centerIn: parent
        width: 32
        height: 32
        visible: snapshot.front < 0 && snapshot.pending >= 0
        running: visible
    }
    MaterialIcon {
        objectName: "snapshotFailed"
        anchors.centerIn: parent
        name: "videocam_off"
        size: 40
        color: AppTheme.outline
        visible: snapshot.failed
    }
}
