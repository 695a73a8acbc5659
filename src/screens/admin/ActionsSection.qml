import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// What the selected filter does with the events it matches: five selectors, with the
// indifference text after "Save Events", in the order the server lists them.
ColumnLayout {
    id: section
    required property EventFiltersScreen controller

    spacing: 10
    Repeater {
        // By count: a selector keeps its keyboard focus while its value changes.
        model: section.controller.actionSelectors.length
        ColumnLayout {
            id: action
            required property int index
            readonly property var modelData: section.controller.actionSelectors[index]
            spacing: 10
            Layout.fillWidth: true
            ActionDropdown {
                label: action.modelData.label
                items: action.modelData.items
                index: action.modelData.index
                selectorName: "action_" + action.modelData.key
                onChosen: (index) => section.controller.chooseAction(action.modelData.key, index)
                Layout.fillWidth: true
            }
            FormField {
                visible: action.modelData.key === "save"
                label: "Modify Indifference"
                iconName: "tune"
                inputName: "indifferenceField"
                text: section.controller.indifference
                onTextEdited: (text) => section.controller.setIndifference(text)
                Layout.fillWidth: true
            }
        }
    }
}
