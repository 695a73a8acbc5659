import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// A whole number from 1 to 255: digits only; a number out of range is stored clamped and the
// input then shows the stored value.
RowLayout {
    id: intField
    property alias label: caption.text
    property int value
    signal edited(int value)

    spacing: 12
    Label {
        id: caption
        Layout.fillWidth: true
    }
    TextField {
        id: input
        objectName: "int-" + intField.label
        Layout.preferredWidth: 96
        horizontalAlignment: TextInput.AlignHCenter
        text: String(intField.value)
        placeholderText: "1–255"
        inputMethodHints: Qt.ImhDigitsOnly
        validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
        selectByMouse: true
        Accessible.name: intField.label
        onTextEdited: {
            const stored = SettingFieldRules.intValue(text);
            if (stored < 0 || stored === intField.value)
                return;
            intField.edited(stored);
            if (text !== String(stored))
                text = String(stored);
        }
    }
    // An undo changes the value from outside: the input follows.
    onValueChanged: {
        if (SettingFieldRules.intValue(input.text) !== value)
            input.text = String(value);
    }
}
