import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// Which monitors a key or user may view, edit, see the videos of and delete videos of: one row
// per monitor, one check box per permission. It only reports taps; its owner changes the
// permissions and hands back new rows and columns.
Item {
    id: table
    // From MonitorPermMap: rows (mid, name, checked[]) and columns (name, label, allOn).
    property var rows: []
    property var columns: []
    signal changed(string name, string mid, bool on)
    signal toggleAll(string name, bool on)

    readonly property real nameWidth: 180
    readonly property real cellWidth: 84
    implicitHeight: rows.length === 0 ? noMonitors.implicitHeight : scroller.implicitHeight

    Label {
        id: noMonitors
        objectName: "noMonitorsText"
        visible: table.rows.length === 0
        text: "No monitors found."
        color: AppTheme.onSurfaceVariant
    }

    Flickable {
        id: scroller
        objectName: "monitorPermTable"
        visible: table.rows.length > 0
        anchors.fill: parent
        implicitHeight: grid.implicitHeight + 12
        contentWidth: grid.implicitWidth
        contentHeight: grid.implicitHeight
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.horizontal: ScrollBar {}

        ColumnLayout {
            id: grid
            spacing: 0
            RowLayout {
                spacing: 0
                Label {
                    text: "Monitor"
                    font.pixelSize: 12
                    font.bold: true
                    color: AppTheme.onSurface
                    Layout.preferredWidth: table.nameWidth
                }
                Repeater {
                    // By count, as the rows below: a tapped heading or box keeps the keyboard
                    // focus while the permissions change.
                    model: table.columns.length
                    ToggleAllButton {
                        required property int index
                        readonly property var modelData: table.columns[index]
                        objectName: "toggleAll_" + modelData.name
                        label: modelData.label
                        allOn: modelData.allOn
                        Layout.preferredWidth: table.cellWidth
                        onClicked: table.toggleAll(modelData.name, !modelData.allOn)
                    }
                }
            }
            Repeater {
                model: table.rows.length
                RowLayout {
                    id: row
                    required property int index
                    readonly property var modelData: table.rows[index]
                    spacing: 0
                    ColumnLayout {
                        spacing: 0
                        Layout.preferredWidth: table.nameWidth
                        Label {
                            text: row.modelData.name
                            color: AppTheme.onSurface
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                        }
                        Label {
                            text: row.modelData.mid
                            font.pixelSize: 11
                            color: AppTheme.outline
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                        }
                    }
                    Repeater {
                        model: table.columns.length
                        Item {
                            id: cell
                            required property int index
                            readonly property var modelData: table.columns[index]
                            implicitHeight: box.implicitHeight
                            Layout.preferredWidth: table.cellWidth
                            CheckBox {
                                id: box
                                objectName: "perm_" + cell.modelData.name + "_" + row.modelData.mid
                                anchors.centerIn: parent
                                checked: row.modelData.checked[cell.index]
                                // Named by its column and row, shown as its tooltip.
                                readonly property string tip: cell.modelData.label + " " +
                                                              row.modelData.name
                                ToolTip.visible: (hovered || visualFocus)
                                ToolTip.text: tip
                                ToolTip.delay: 500
                                Accessible.name: tip
                                onToggled: table.changed(cell.modelData.name, row.modelData.mid,
                                                         checked)
                            }
                        }
                    }
                }
            }
        }
    }
}
