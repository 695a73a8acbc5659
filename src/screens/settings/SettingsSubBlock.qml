import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// A block nested in a settings section: a bar in the block's colour on the left, its name in that
// colour, then its fields. Deeper blocks follow their parent, indented by their depth.
Item {
    id: panel
    property SettingsForm form
    // A row of a section's blocks: id, name, color, depth, fields.
    property var block
    readonly property color accent: block.color !== "" ? block.color : AppTheme.primary

    objectName: "block-" + block.name
    visible: form.revision, form.blockShown(block.id)
    Layout.fillWidth: true
    Layout.leftMargin: 12 * block.depth
    Layout.rightMargin: 12
    Layout.topMargin: 6
    implicitHeight: visible ? column.implicitHeight : 0

    Rectangle {
        width: 3
        height: parent.height
        color: panel.accent
    }
    ColumnLayout {
        id: column
        x: 3
        width: parent.width - 3
        spacing: 0
        Label {
            text: panel.block.name
            font.pixelSize: 14
            font.bold: true
            color: panel.accent
            leftPadding: 13
            topPadding: 6
            Layout.fillWidth: true
        }
        Repeater {
            model: panel.block.fields
            SettingFieldView {
                required property var modelData
                field: modelData
                visible: panel.form.revision, panel.form.fieldShown(modelData.id)
                inputValue: panel.form.revision, panel.form.valueOf(modelData.id)
                onCommitted: text => panel.form.set(modelData.name, text)
            }
        }
    }
}
