import QtQuick
import QtQuick.Controls.Material
import Korvane

// A region's name in its colour; the selected one is filled.
AbstractButton {
    id: chip
    property string name
    property color accent
    property bool selected

    text: name
    Accessible.name: name
    implicitHeight: 32
    implicitWidth: contentItem.implicitWidth + 24
    focusPolicy: Qt.StrongFocus

    background: Rectangle {
        radius: 16
        border.width: chip.visualFocus ? 3 : 1.5
        border.color: chip.accent
        color: chip.selected ? chip.accent : Qt.alpha(chip.accent, 40 / 255)
        Behavior on color { ColorAnimation { duration: 150 } }
    }
    contentItem: Label {
        text: chip.name
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.bold: chip.selected
        color: chip.selected ? "white" : chip.accent
    }
}
