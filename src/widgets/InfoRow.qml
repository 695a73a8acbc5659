import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// One fact: a muted label in a fixed column, then its value.
RowLayout {
    property alias label: labelText.text
    property alias value: valueText.text

    spacing: 0
    Label {
        id: labelText
        Layout.preferredWidth: 110
        Layout.alignment: Qt.AlignTop
        color: AppTheme.onSurfaceVariant
    }
    Label {
        id: valueText
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        wrapMode: Text.Wrap
        font.weight: Font.Medium
        color: AppTheme.onSurface
    }
}
