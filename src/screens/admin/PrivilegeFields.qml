import QtQuick
import QtQuick.Layouts
import Korvane

// One Yes/No field per account privilege, in list order.
ColumnLayout {
    id: fields
    // From the form: key, label and choice per privilege.
    property var rows: []
    signal chosen(string key, int choice)

    spacing: 4
    Layout.fillWidth: true
    Layout.leftMargin: 20
    Layout.rightMargin: 20
    Repeater {
        // By count: a field keeps its keyboard focus while its value changes.
        model: fields.rows.length
        YesNoField {
            required property int index
            readonly property var modelData: fields.rows[index]
            label: modelData.label
            choice: modelData.choice
            selectorName: "privilege_" + modelData.key
            onChosen: (choice) => fields.chosen(modelData.key, choice)
            Layout.fillWidth: true
        }
    }
}
