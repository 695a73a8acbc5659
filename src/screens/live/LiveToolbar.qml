import QtQuick
import QtQuick.Layouts
import Korvane

// The live view's toolbar: the panel button, one chip per layout, "Remember" and "Cycle".
Rectangle {
    id: toolbar
    required property LiveViewTab controller

    implicitHeight: 48
    color: AppTheme.surfaceContainerLow

    component Separator: Rectangle {
        implicitWidth: 1
        implicitHeight: 24
        color: AppTheme.outlineVariant
    }

    Flickable {
        anchors.fill: parent
        anchors.leftMargin: 4
        contentWidth: row.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        RowLayout {
            id: row
            height: parent.height
            spacing: 6

            IconButton {
                objectName: "livePanelButton"
                iconName: toolbar.controller.panelVisible ? "menu_open" : "menu"
                tip: toolbar.controller.panelTip
                onClicked: toolbar.controller.togglePanel()
            }
            Repeater {
                model: toolbar.controller.layouts
                ToolbarChip {
                    required property var modelData
                    objectName: "layoutChip_" + modelData.columns
                    text: modelData.label
                    iconName: modelData.icon
                    tooltip: modelData.tip
                    keyHint: modelData.key
                    highlighted: toolbar.controller.columns === modelData.columns
                    onClicked: toolbar.controller.setLayout(modelData.columns)
                }
            }
            Separator {}
            ToolbarChip {
                objectName: "rememberChip"
                text: "Remember"
                iconName: toolbar.controller.remember ? "bookmark" : "bookmark_border"
                tooltip: toolbar.controller.rememberTip
                highlighted: toolbar.controller.remember
                onClicked: toolbar.controller.setRemember(!toolbar.controller.remember)
            }
            Separator {}
            ToolbarChip {
                objectName: "cycleChip"
                text: "Cycle"
                iconName: "loop"
                tooltip: toolbar.controller.cycleTip
                keyHint: "C"
                highlighted: toolbar.controller.cycling
                onClicked: toolbar.controller.toggleCycle(!toolbar.controller.cycling)
            }
            Item { implicitWidth: 8 }
        }
    }
}
