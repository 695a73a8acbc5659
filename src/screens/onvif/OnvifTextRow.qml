import QtQuick
import QtQuick.Layouts
import Korvane

// One text setting of the device form: caption and a one-line input without validation, bound to
// the form field `field` of the tab.
FormField {
    id: row
    required property OnvifDeviceManagerTab tab
    required property string field
    property bool numeric: false

    Layout.fillWidth: true
    inputName: "onvif_" + field
    text: tab.form[field] ?? ""
    // A hint to the platform only: the input still takes any text.
    inputMethodHints: numeric ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
    onTextEdited: (text) => tab.setField(field, text)
}
