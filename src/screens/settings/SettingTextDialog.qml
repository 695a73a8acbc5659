import QtQuick
import QtQuick.Controls.Material
import QtQuick.Templates as T
import QtQuick.Layouts
import Korvane

// Edits a setting as text: one line, several lines for "textarea", obscured for "password",
// digits, point and minus only for "number". "OK" or Enter returns the text as typed; "Cancel"
// and dismissing return nothing.
Dialog {
    id: dialog
    property var field
    property string initialText
    signal done(string text)

    readonly property bool multiLine: field.type === "textarea"
    readonly property bool isNumber: field.type === "number"
    readonly property string typed: multiLine ? area.text : line.text

    function finish(text) {
        done(text);
        close();
    }

    objectName: "settingTextDialog"
    parent: T.Overlay.overlay
    modal: true
    title: field.label
    x: (parent.width - width) / 2
    y: Math.max(24, (parent.height - height) / 2)
    width: Math.min(440, parent.width - 48)

    ColumnLayout {
        // The field's label: the dialog's title, and the input's name for screen readers.
        readonly property string label: dialog.field.label
        width: dialog.availableWidth
        spacing: 0

        TextField {
            id: line
            objectName: "settingTextInput"
            visible: !dialog.multiLine
            Layout.fillWidth: true
            text: dialog.initialText
            placeholderText: dialog.field.placeholder
            selectByMouse: true
            echoMode: dialog.field.type === "password" ? TextInput.Password : TextInput.Normal
            passwordCharacter: "•"
            inputMethodHints: dialog.isNumber ? Qt.ImhFormattedNumbersOnly
                            : dialog.field.type === "password" ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                            : Qt.ImhNone
            Accessible.name: dialog.field.label
            // Qt 6.4 names no password field over AT-SPI; the echo mode still hides the text.
            Accessible.onPasswordEditChanged: {
                if (line.Accessible.passwordEdit)
                    line.Accessible.passwordEdit = false;
            }
            onTextEdited: {
                if (!dialog.isNumber)
                    return;
                const kept = SettingFieldRules.numberFilter(text);
                if (kept !== text) {
                    const cursor = cursorPosition - (text.length - kept.length);
                    text = kept;
                    cursorPosition = Math.max(0, cursor);
                }
            }
            onAccepted: dialog.finish(text)
        }
        ScrollView {
            visible: dialog.multiLine
            Layout.fillWidth: true
            // Up to six lines, then it scrolls.
            Layout.preferredHeight: Math.min(area.implicitHeight, area.font.pixelSize * 1.45 * 6 + area.topPadding + area.bottomPadding)
            TextArea {
                id: area
                objectName: "settingTextArea"
                text: dialog.initialText
                placeholderText: dialog.field.placeholder
                wrapMode: TextEdit.Wrap
                selectByMouse: true
                Accessible.name: dialog.field.label
            }
        }
    }

    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        Button {
            objectName: "settingTextCancel"
            text: "Cancel"
            flat: true
            font.capitalization: Font.MixedCase
            Accessible.name: text
            onClicked: dialog.close()
        }
        Button {
            objectName: "settingTextOk"
            text: "OK"
            flat: true
            font.capitalization: Font.MixedCase
            Accessible.name: text
            Material.foreground: AppTheme.primary
            onClicked: dialog.finish(dialog.typed)
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
        }
    }

    Component.onCompleted: open()
    onOpened: {
        const input = multiLine ? area : line;
        input.forceActiveFocus();
        input.selectAll();
    }
}
