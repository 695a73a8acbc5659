import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The region list and the selected region's properties.
Pane {
    id: panel
    property RegionEditorScreen editor

    objectName: "regionPanel"
    padding: 12
    Material.background: AppTheme.surface

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            Label {
                text: "Regions"
                font.pixelSize: 16
                font.bold: true
                Layout.fillWidth: true
            }
            IconButton {
                objectName: "addRegionButton"
                iconName: "add"
                tip: "Add region"
                onClicked: panel.editor.addRegion()
            }
            IconButton {
                objectName: "deleteRegionButton"
                iconName: "delete"
                tip: "Delete region"
                iconColor: AppTheme.error
                enabled: panel.editor.selectedRegion >= 0
                onClicked: panel.editor.deleteSelectedRegion()
            }
        }

        ListView {
            objectName: "regionChips"
            visible: count > 0
            Layout.fillWidth: true
            implicitHeight: 32
            orientation: ListView.Horizontal
            spacing: 6
            clip: true
            model: panel.editor.chips
            delegate: RegionChip {
                required property var modelData
                required property int index
                name: modelData.name
                accent: modelData.color
                selected: index === panel.editor.selectedRegion
                objectName: "regionChip_" + index
                onClicked: panel.editor.selectRegion(index)
            }
        }
        Label {
            visible: panel.editor.chips.length === 0
            text: "No regions. Tap + to add one."
            color: AppTheme.onSurfaceVariant
        }
        Label {
            text: "Tap canvas to add vertex  •  Drag to move  •  Long-press to remove"
            font.pixelSize: 12
            color: AppTheme.onSurfaceVariant
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Label {
            text: "Arrow keys move the selected vertex (Shift: 10 px)  •  Delete removes it  •  Ctrl+Z / Ctrl+Shift+Z undo and redo"
            font.pixelSize: 12
            color: AppTheme.onSurfaceVariant
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        Label {
            objectName: "selectRegionHint"
            visible: panel.editor.selectedRegion < 0
            text: "Select a region above"
            color: AppTheme.onSurfaceVariant
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 24
        }
        ScrollView {
            id: scroller
            visible: panel.editor.selectedRegion >= 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true
            Column {
                width: scroller.availableWidth
                // Built afresh for every region selected.
                Repeater {
                    model: [panel.editor.selectedRegion]
                    RegionProperties {
                        width: scroller.availableWidth
                        editor: panel.editor
                    }
                }
            }
        }
        Item {
            visible: panel.editor.selectedRegion < 0
            Layout.fillHeight: true
        }
    }
}
