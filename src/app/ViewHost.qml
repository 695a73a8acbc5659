import QtQuick
import Korvane

// Builds one view at a time; when building fails, the compact error box takes its place and
// the rest of the window keeps working.
Item {
    id: host
    property Item view: null
    property string failure: ""

    // Discards the shown view and builds one from `component` with the given initial properties.
    function show(component: Component, properties) {
        if (view)
            view.destroy();
        view = null;
        failure = "";
        if (component.status !== Component.Ready) {
            failure = component.errorString();
            return;
        }
        const created = component.createObject(host, properties);
        if (!created) {
            failure = component.errorString() || qsTr("The view could not be built.");
            return;
        }
        created.anchors.fill = host;
        view = created;
    }

    ErrorBox {
        objectName: "viewError"
        visible: host.failure !== ""
        text: host.failure
        x: 2
        y: 4
        width: host.width - 4
    }
}
