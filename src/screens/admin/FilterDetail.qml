import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The selected filter: its name and switch, its conditions and its actions; a hint when none is
// selected.
Item {
    id: detail
    required property EventFiltersScreen controller

    Label {
        objectName: "selectFilterHint"
        anchors.centerIn: parent
        visible: detail.controller.selected < 0
        text: "Select or create a filter"
        color: AppTheme.outline
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        visible: detail.controller.selected >= 0
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            width: scroll.availableWidth
            spacing: 12

            Item { implicitHeight: 4 }
            SectionHeader { title: "Filter Settings"; Layout.leftMargin: 16 }
            RowLayout {
                spacing: 16
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                FormField {
                    label: "Filter Name"
                    iconName: "label"
                    inputName: "filterNameField"
                    text: detail.controller.filterName
                    onTextEdited: (text) => detail.controller.setFilterName(text)
                    Layout.fillWidth: true
                }
                Switch {
                    objectName: "filterEnabledSwitch"
                    text: "Enabled"
                    checked: detail.controller.filterEnabled
                    onToggled: detail.controller.setFilterEnabled(checked)
                    Accessible.name: text
                    Layout.alignment: Qt.AlignBottom
                }
            }

            RowLayout {
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                SectionHeader { title: "Conditions" }
                TonalButton {
                    objectName: "addConditionButton"
                    text: "Add Condition"
                    iconName: "add"
                    onClicked: detail.controller.addCondition()
                }
            }
            Repeater {
                // By count: rows stay while their conditions change and follow them by index.
                model: detail.controller.conditions.length
                ConditionRow {
                    controller: detail.controller
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                }
            }

            SectionHeader { title: "Actions"; Layout.leftMargin: 16 }
            ActionsSection {
                controller: detail.controller
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 24
            }
        }
    }
}
