import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The navigation shell: a side rail from 720 px on, a top bar with a drawer below. The shown
// destination's view is built anew when the arrangement changes. Full pages opened from a
// destination stack above the shell and fade in.
Item {
    id: shell
    objectName: "homeScreen"
    readonly property bool wide: width >= controller.railMinWidth

    HomeScreen {
        id: controller
    }

    StackView {
        id: pages
        objectName: "pageStack"
        anchors.fill: parent
        initialItem: Loader {
            sourceComponent: shell.wide ? railArrangement : drawerArrangement
        }
        pushEnter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 }
        }
        pushExit: Transition {}
        popEnter: Transition {}
        popExit: Transition {}
        Component.onCompleted: {
            Pages.stack = pages;
            Pages.monitorPages = monitorPages;
        }
        Component.onDestruction: {
            if (Pages.stack === pages) {
                Pages.stack = null;
                Pages.monitorPages = null;
            }
        }
        // Lives as long as the page stack: the pages it opens are made in its context.
        readonly property MonitorPages monitorPages: MonitorPages {}
    }

    // A certificate refused on any channel while signed in, said once for each server and
    // certificate; nothing was sent to that server.
    TransientMessage {
        id: certificateMessage
        messageName: "certificateMessage"
        z: 1000
    }
    Connections {
        target: AppScope.session
        function onCertificateRefused(message) {
            certificateMessage.show(message, true, 15000);
        }
    }

    Shortcut {
        sequences: ["Esc", "Alt+Left"]
        enabled: pages.depth > 1
        onActivated: Pages.close(false)
    }

    // The views of the destinations that have one, by label; the others show the placeholder.
    readonly property var destinationViews: ({
        "Live View": liveView,
        "Account": accountView,
        "Monitors": monitorsView,
        "Map": mapView,
        "Logs": logsView,
        "ONVIF": onvifView,
        "Users": usersView,
        "API Keys": apiKeysView,
        "FileBin": fileBinView
    })
    Component {
        id: liveView
        LiveViewTabView {}
    }
    Component {
        id: fileBinView
        FileBinTabView {}
    }
    Component {
        id: monitorsView
        MonitorsTabView {}
    }
    Component {
        id: mapView
        MonitorMapTabView {}
    }
    Component {
        id: logsView
        LogsScreenView {}
    }
    Component {
        id: onvifView
        OnvifDeviceManagerTabView {}
    }
    Component {
        id: apiKeysView
        ApiKeysScreenView {}
    }
    Component {
        id: usersView
        SubAccountManagerScreenView {}
    }
    Component {
        id: accountView
        AccountSettingsScreenView {}
    }
    Component {
        id: placeholderView
        DestinationPlaceholder {}
    }

    Component {
        id: destination
        ViewHost {
            id: host
            objectName: "destinationHost"
            function showCurrent() {
                show(shell.destinationViews[controller.currentLabel] ?? placeholderView,
                     { title: controller.currentLabel });
            }
            Component.onCompleted: showCurrent()
            Connections {
                target: controller
                function onCurrentIndexChanged() { host.showCurrent(); }
            }
        }
    }

    Component {
        id: railArrangement
        RowLayout {
            objectName: "railArrangement"
            spacing: 0
            NavigationRail {
                home: controller
                Layout.fillHeight: true
            }
            Rectangle {
                implicitWidth: 1
                Layout.fillHeight: true
                color: AppTheme.outlineVariant
            }
            Loader {
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: destination
            }
        }
    }

    Component {
        id: drawerArrangement
        ColumnLayout {
            objectName: "drawerArrangement"
            spacing: 0
            ToolBar {
                Layout.fillWidth: true
                Material.background: AppTheme.surface
                Material.elevation: 0
                RowLayout {
                    anchors.fill: parent
                    IconButton {
                        objectName: "menuButton"
                        iconName: "menu"
                        tip: "Open navigation"
                        onClicked: drawer.open()
                    }
                    Label {
                        objectName: "topBarTitle"
                        text: controller.currentLabel
                        font.pixelSize: 20
                        color: AppTheme.onSurface
                        Layout.fillWidth: true
                    }
                }
            }
            Loader {
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: destination
            }
            NavigationDrawer {
                id: drawer
                home: controller
            }
        }
    }
}
