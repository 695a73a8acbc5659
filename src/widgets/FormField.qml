import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// A labelled text input with a leading icon, filled and outlined as the theme asks.
ColumnLayout {
    id: formField
    property alias label: caption.text
    property string iconName
    property alias field: input
    property alias inputName: input.objectName
    property alias inputMethodHints: input.inputMethodHints
    property alias passwordCharacter: input.passwordCharacter
    property alias text: input.text
    property alias hint: input.placeholderText
    property alias echoMode: input.echoMode
    property alias trailing: trailingSlot.data
    signal accepted()
    signal textEdited(string text)

    spacing: 4

    Label {
        id: caption
        color: AppTheme.onSurfaceVariant
        font.pixelSize: 13
        Accessible.ignored: true
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 52
        radius: 12
        color: Qt.alpha(AppTheme.surfaceContainerHighest, 0.4)
        border.width: input.activeFocus ? 2 : 1
        border.color: input.activeFocus ? AppTheme.primary : AppTheme.outlineVariant

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 4
            spacing: 8
            MaterialIcon {
                name: formField.iconName
                size: 20
                color: AppTheme.onSurfaceVariant
            }
            TextField {
                id: input
                Layout.fillWidth: true
                background: null
                topPadding: 0
                bottomPadding: 0
                verticalAlignment: TextInput.AlignVCenter
                color: AppTheme.onSurface
                placeholderTextColor: AppTheme.onSurfaceVariant
                selectByMouse: true
                Accessible.name: formField.label
                // Qt 6.4 reports no name for an item whose accessible state says "password edit",
                // and TextField sets that state for a password echo mode. The echo mode alone
                // still makes the field a password text for screen readers, so keep the flag off.
                Accessible.onPasswordEditChanged: {
                    if (input.Accessible.passwordEdit)
                        input.Accessible.passwordEdit = false;
                }
                onAccepted: formField.accepted()
                onTextEdited: formField.textEdited(text)
            }
            Item {
                id: trailingSlot
                implicitWidth: childrenRect.width
                implicitHeight: childrenRect.height
            }
        }
    }
}
