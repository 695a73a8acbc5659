import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The compact view shown in place of a view that could not be built.
Rectangle {
    id: box
    property string text

    color: "#33FF5252"
    border.color: "#55FF5252"
    radius: 8
    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 16
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 8
        spacing: 6
        MaterialIcon {
            name: "warning"
            size: 16
            color: "#B00020"
            Layout.alignment: Qt.AlignTop
        }
        Label {
            text: box.text
            color: "#B00020"
            font.pixelSize: 11
            maximumLineCount: 3
            elide: Text.ElideRight
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }
}
