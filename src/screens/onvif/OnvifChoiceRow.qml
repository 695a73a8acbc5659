import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// A drop-down setting: shows `value` when it is one of `choices`, else the first choice, and
// reports the chosen entry's index.
ColumnLayout {
    id: row
    property alias label: caption.text
    property var choices: []
    property string value
    property alias comboName: combo.objectName
    signal chosen(int index)

    Layout.fillWidth: true
    spacing: 4

    Label {
        id: caption
        color: AppTheme.onSurfaceVariant
        font.pixelSize: 13
        Accessible.ignored: true
    }
    ComboBox {
        id: combo
        Layout.fillWidth: true
        model: row.choices
        currentIndex: Math.max(0, row.choices.indexOf(row.value))
        Accessible.name: row.label
        onActivated: (index) => row.chosen(index)
    }
}
