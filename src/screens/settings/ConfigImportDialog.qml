import QtQuick
import QtQuick.Controls.Material
import QtQuick.Templates as T
import QtQuick.Layouts
import Korvane

// Takes a configuration pasted as JSON text; "Import" hands it over, "Cancel" drops it.
Dialog {
    id: dialog
    signal importRequested(string text)

    objectName: "importDialog"
    parent: T.Overlay.overlay
    modal: true
    title: "Import monitor config"
    x: (parent.width - width) / 2
    y: Math.max(24, (parent.height - height) / 2)
    width: Math.min(520 + leftPadding + rightPadding, parent.width - 48)
    onAboutToShow: area.text = ""
    onOpened: area.forceActiveFocus()

    ScrollView {
        anchors.fill: parent
        implicitWidth: 520
        // Twelve lines.
        implicitHeight: area.font.pixelSize * 1.45 * 12 + area.topPadding + area.bottomPadding
        TextArea {
            id: area
            objectName: "importText"
            placeholderText: "Paste monitor JSON here"
            wrapMode: TextEdit.Wrap
            selectByMouse: true
            font.family: "monospace"
            font.pixelSize: 12
            Accessible.name: "Paste monitor JSON here"
        }
    }
    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        Button {
            objectName: "importCancel"
            text: "Cancel"
            flat: true
            font.capitalization: Font.MixedCase
            Accessible.name: text
            onClicked: dialog.reject()
        }
        Button {
            objectName: "importConfirm"
            text: "Import"
            flat: true
            font.capitalization: Font.MixedCase
            Accessible.name: text
            Material.foreground: AppTheme.primary
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            onClicked: dialog.accept()
        }
    }
    onAccepted: importRequested(area.text)
}
