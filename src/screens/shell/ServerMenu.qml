import QtQuick
import QtQuick.Controls.Material
import Korvane

// The servers signed in to before; choosing another signs out of this one and into that one.
Menu {
    id: menu
    KnownServerList {
        id: servers
    }
    onAboutToShow: servers.reload()

    Repeater {
        model: servers
        delegate: MenuItem {
            required property int index
            required property string key
            required property string name
            required property string summary
            required property bool current
            objectName: "serverMenu_" + index
            text: name
            checkable: true
            checked: current
            enabled: !current
            Accessible.name: name
            Accessible.description: summary
            onTriggered: {
                if (Pages.mayLeave(() => AppScope.switchServer(key)))
                    AppScope.switchServer(key);
            }
        }
    }
}
