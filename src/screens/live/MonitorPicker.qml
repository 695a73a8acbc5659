import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The bottom sheet a cell opens to choose its monitor: the monitors not in the grid, active ones
// first. It opens at 60 % of the window and its handle drags it between 40 % and 92 %; its
// search lasts while it is open. `chosen` reports a choice; closing otherwise gives none.
Popup {
    id: sheet
    required property LiveViewTab controller
    property int cellIndex: -1
    property string cellIdentity
    property real fraction: sheet.controller.pickerSheetHeight(0.6)

    signal chosen(int index, string identity, var monitor)

    // Closes first: the choice changes the grid, and with it this list.
    function choose(monitor) {
        close();
        chosen(cellIndex, cellIdentity, monitor);
    }

    function openFor(index, identity) {
        cellIndex = index;
        cellIdentity = identity;
        fraction = sheet.controller.pickerSheetHeight(0.6);
        open();
    }

    parent: Overlay.overlay
    modal: true
    focus: true
    width: parent ? Math.min(parent.width, 720) : 0
    height: parent ? parent.height * fraction : 0
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle {
        color: AppTheme.surfaceContainerLow
        radius: 16
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
    }

    Loader {
        objectName: "monitorPicker"
        anchors.fill: parent
        active: sheet.visible
        sourceComponent: ColumnLayout {
            spacing: 8

            MonitorPickerList {
                id: list
                tab: sheet.controller
                query: search.text
            }

            Rectangle {
                objectName: "pickerHandle"
                implicitWidth: 40
                implicitHeight: 4
                radius: 2
                color: AppTheme.outline
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 10
                DragHandler {
                    target: null
                    yAxis.enabled: true
                    xAxis.enabled: false
                    property real startFraction
                    onActiveChanged: startFraction = sheet.fraction
                    onTranslationChanged: sheet.fraction = sheet.controller.pickerSheetHeight(
                        startFraction - translation.y / sheet.parent.height)
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 8
                Label {
                    text: "Select Monitor"
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    color: AppTheme.onSurface
                    Layout.fillWidth: true
                }
                IconButton {
                    objectName: "pickerClose"
                    iconName: "close"
                    tip: "Close"
                    onClicked: sheet.close()
                }
            }
            MonitorSearchField {
                id: search
                objectName: "pickerSearch"
                focus: true
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
            }
            Rectangle {
                implicitHeight: 1
                color: AppTheme.outlineVariant
                Layout.fillWidth: true
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Label {
                    objectName: "pickerEmpty"
                    visible: list.emptyText !== ""
                    anchors.centerIn: parent
                    text: list.emptyText
                    color: AppTheme.onSurfaceVariant
                }
                ListView {
                    objectName: "pickerList"
                    anchors.fill: parent
                    visible: list.emptyText === ""
                    model: list.rows
                    clip: true
                    ScrollBar.vertical: ScrollBar {}
                    section.property: "section"
                    // A section's heading sits in its first row, so that it is read before
                    // the tiles it heads (a section delegate would come after them).
                    delegate: Column {
                        id: entry
                        required property var model
                        readonly property bool startsSection:
                            ListView.section !== ListView.previousSection
                        width: ListView.view.width
                        PickerSectionLabel {
                            objectName: visible ? "pickerSection_" + heading : ""
                            visible: entry.startsSection
                            heading: entry.ListView.section
                        }
                        PickerTile {
                            width: entry.width
                            monitor: entry.model.monitor
                            mid: entry.model.mid
                            name: entry.model.name
                            subtitle: entry.model.subtitle
                            statusKind: entry.model.statusKind
                            active: entry.model.active
                            onClicked: sheet.choose(monitor)
                        }
                    }
                }
            }
            Item {
                implicitHeight: 8
            }
        }
    }
}
