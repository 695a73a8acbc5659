import QtQuick
import QtQuick.Controls.Material
import QtQuick.Templates as T
import QtQuick.Layouts
import Korvane

// Shows a configuration as JSON text to select and copy.
Dialog {
    id: dialog
    property alias text: area.text

    objectName: "exportDialog"
    parent: T.Overlay.overlay
    modal: true
    title: "Export monitor config"
    x: (parent.width - width) / 2
    y: Math.max(24, (parent.height - height) / 2)
    width: Math.min(520 + leftPadding + rightPadding, parent.width - 48)
    height: Math.min(implicitHeight, parent.height - 48)

    ScrollView {
        anchors.fill: parent
        implicitWidth: 520
        implicitHeight: Math.min(area.implicitHeight, 480)
        TextArea {
            id: area
            objectName: "exportText"
            readOnly: true
            selectByMouse: true
            font.family: "monospace"
            font.pixelSize: 12
            Accessible.name: dialog.title
        }
    }
    footer: RowLayout {
        Item { Layout.fillWidth: true }
        Button {
            objectName: "exportClose"
            text: "Close"
            flat: true
            font.capitalization: Font.MixedCase
            Accessible.name: text
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            onClicked: dialog.close()
        }
    }
}
