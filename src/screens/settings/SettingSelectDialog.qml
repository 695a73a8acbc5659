import QtQuick
import QtQuick.Controls.Material
import QtQuick.Templates as T
import Korvane

// The choices of a select setting, one radio row each; a tap on a row chooses it, any other way
// of closing chooses nothing.
Dialog {
    id: dialog
    property var field
    property string current
    signal chosen(string value)

    objectName: "settingSelectDialog"
    parent: T.Overlay.overlay
    modal: true
    title: field.label
    x: (parent.width - width) / 2
    y: Math.max(24, (parent.height - height) / 2)
    width: Math.min(360 + leftPadding + rightPadding, parent.width - 48)
    height: Math.min(implicitHeight, parent.height - 48)
    padding: 0
    topPadding: 8
    bottomPadding: 8

    ListView {
        id: choices
        implicitHeight: contentHeight
        width: dialog.availableWidth
        height: dialog.availableHeight
        clip: true
        model: dialog.field.options
        currentIndex: -1
        delegate: RadioDelegate {
            id: choice
            required property var modelData
            required property int index
            objectName: "settingOption_" + index
            width: ListView.view.width
            text: modelData.label
            checked: modelData.value === dialog.current
            Accessible.name: modelData.label
            // Option labels come from the server: plain text.
            contentItem: Label {
                rightPadding: choice.indicator.width + choice.spacing
                text: choice.modelData.label
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: {
                dialog.chosen(modelData.value);
                dialog.close();
            }
        }
    }
    Component.onCompleted: open()
    onOpened: choices.forceActiveFocus()
}
