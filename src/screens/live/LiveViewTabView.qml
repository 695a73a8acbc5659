import QtQuick
import QtQuick.Layouts
import Korvane

// The "Live View" destination: the toolbar above the side panel and the grid of live streams.
// The panel shows only on windows at least 680 px wide; the keys of the grid are listed in the
// toolbar's tooltips.
Item {
    id: tab
    objectName: "liveViewTab"
    property string title
    readonly property bool panelFits: live.panelFits(Window.width)
    readonly property bool panelShown: panelFits && live.panelVisible

    LiveViewTab {
        id: live
        onFullscreenRequested: (monitor, url) =>
            Pages.open(fullscreenPage, { monitor: monitor, url: url }, () => grid.forceActiveFocus())
    }
    Component.onCompleted: {
        live.loadPrefsAndMonitors();
        grid.forceActiveFocus();
    }

    Component {
        id: fullscreenPage
        FullscreenStreamView {}
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        LiveToolbar {
            controller: live
            Layout.fillWidth: true
        }
        Rectangle {
            implicitHeight: 1
            color: AppTheme.outlineVariant
            Layout.fillWidth: true
        }
        RowLayout {
            spacing: 0
            Layout.fillWidth: true
            Layout.fillHeight: true

            Item {
                id: panelSlot
                visible: tab.panelFits
                implicitWidth: tab.panelShown ? 240 : 0
                Layout.preferredWidth: implicitWidth
                Layout.fillHeight: true
                clip: true
                Behavior on implicitWidth {
                    NumberAnimation { duration: 200; easing.type: Easing.InOutQuad }
                }
                Loader {
                    width: 240
                    height: parent.height
                    active: tab.panelShown
                    sourceComponent: MonitorSidebar {
                        controller: live
                    }
                }
            }
            Rectangle {
                visible: tab.panelShown
                implicitWidth: 1
                color: AppTheme.outlineVariant
                Layout.fillHeight: true
            }
            StreamGrid {
                id: grid
                controller: live
                Layout.fillWidth: true
                Layout.fillHeight: true
                onPickRequested: (index, identity) => picker.openFor(index, identity)
            }
        }
    }

    MonitorPicker {
        id: picker
        controller: live
        onChosen: (index, identity, monitor) => live.chooseForCell(index, identity, monitor)
        onClosed: grid.forceActiveFocus()
    }
}
