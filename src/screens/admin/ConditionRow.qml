import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// One condition of the selected filter in a card: brackets, field, comparison, value and the
// join to the next condition. It edits the condition at its row through the screen.
Pane {
    id: row
    required property EventFiltersScreen controller
    required property int index
    // From EventFiltersScreen.conditions.
    readonly property var condition: controller.conditions[index] ?? ({})

    padding: 10
    Material.elevation: 0
    background: Rectangle {
        radius: 10
        color: AppTheme.surfaceContainerLow
        border.width: 1
        border.color: AppTheme.outlineVariant
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 8
        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            ActionDropdown {
                label: "Open Bracket"
                items: row.controller.openBracketLabels
                index: row.condition.open ?? -1
                selectorName: "openBracket_" + row.index
                onChosen: (index) => row.controller.chooseConditionPart(row.index, "openBracket", index)
                Layout.fillWidth: false
                Layout.preferredWidth: 80
            }
            ActionDropdown {
                label: "Field"
                items: row.controller.fieldLabels
                index: row.condition.field ?? -1
                selectorName: "field_" + row.index
                onChosen: (index) => row.controller.chooseConditionPart(row.index, "p1", index)
                Layout.fillWidth: true
                Layout.preferredWidth: 100
            }
            ActionDropdown {
                label: "Operator"
                items: row.controller.operatorLabels
                index: row.condition.operator ?? -1
                selectorName: "operator_" + row.index
                onChosen: (index) => row.controller.chooseConditionPart(row.index, "p2", index)
                Layout.fillWidth: true
                Layout.preferredWidth: 100
            }
        }
        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            FormField {
                label: "Value"
                iconName: "tune"
                inputName: "value_" + row.index
                hint: row.condition.hint ?? ""
                text: row.condition.value ?? ""
                onTextEdited: (text) => row.controller.setConditionValue(row.index, text)
                Layout.fillWidth: true
            }
            ActionDropdown {
                label: "Close Bracket"
                items: row.controller.closeBracketLabels
                index: row.condition.close ?? -1
                selectorName: "closeBracket_" + row.index
                onChosen: (index) => row.controller.chooseConditionPart(row.index, "closeBracket", index)
                Layout.fillWidth: false
                Layout.preferredWidth: 80
            }
            ActionDropdown {
                label: "Join"
                items: row.controller.joinLabels
                index: row.condition.join ?? -1
                selectorName: "join_" + row.index
                enabled: !(row.condition.isLast ?? true)
                onChosen: (index) => row.controller.chooseConditionPart(row.index, "p4", index)
                Layout.fillWidth: false
                Layout.preferredWidth: 110
            }
            IconButton {
                objectName: "removeCondition_" + row.index
                iconName: "delete"
                tip: "Remove condition"
                enabled: row.condition.canRemove ?? false
                iconColor: AppTheme.error
                onClicked: row.controller.removeCondition(row.index)
                Layout.alignment: Qt.AlignBottom
            }
        }
    }
}
