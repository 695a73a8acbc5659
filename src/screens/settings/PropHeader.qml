import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The caption of a group of region properties: a small bar and bold text in one colour.
RowLayout {
    property alias text: caption.text
    property color accent
    spacing: 8
    Layout.topMargin: 12
    Rectangle {
        implicitWidth: 4
        implicitHeight: 16
        radius: 2
        color: parent.accent
    }
    Label {
        id: caption
        font.bold: true
        color: parent.accent
        Layout.fillWidth: true
    }
}
