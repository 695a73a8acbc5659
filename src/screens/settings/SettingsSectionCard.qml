import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// One section of a settings form: a colour bar, the name, and a body that opens and closes. The
// body is built only while open, so a long schema shows at once.
Rectangle {
    id: card
    property SettingsForm form
    // A row of SettingsForm.sections.
    property var section
    readonly property bool expanded: form.revision, form.sectionExpanded(section.id)
    readonly property color accent: section.color !== "" ? section.color : AppTheme.primary

    objectName: "section-" + section.name
    visible: form.revision, form.blockShown(section.id)
    Layout.fillWidth: true
    implicitHeight: column.implicitHeight
    radius: 12
    color: AppTheme.surfaceContainerLow
    border.width: 1
    border.color: AppTheme.outlineVariant

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        ItemDelegate {
            id: header
            objectName: card.objectName + "-header"
            Layout.fillWidth: true
            text: card.section.name
            Accessible.name: card.section.name
            leftPadding: 16
            rightPadding: 12
            onClicked: card.form.setSectionExpanded(card.section.id, !card.expanded)
            contentItem: RowLayout {
                spacing: 12
                Rectangle {
                    implicitWidth: 6
                    implicitHeight: 36
                    radius: 3
                    color: card.accent
                }
                Label {
                    text: card.section.name
                    font.pixelSize: 16
                    font.bold: true
                    color: AppTheme.onSurface
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                MaterialIcon {
                    name: card.expanded ? "expand_less" : "expand_more"
                    color: AppTheme.onSurfaceVariant
                }
            }
        }
        Loader {
            Layout.fillWidth: true
            active: card.expanded
            visible: active
            sourceComponent: ColumnLayout {
                spacing: 0
                Repeater {
                    model: card.section.fields
                    SettingFieldView {
                        required property var modelData
                        field: modelData
                        visible: card.form.revision, card.form.fieldShown(modelData.id)
                        inputValue: card.form.revision, card.form.valueOf(modelData.id)
                        onCommitted: text => card.form.set(modelData.name, text)
                    }
                }
                Repeater {
                    model: card.section.blocks
                    SettingsSubBlock {
                        required property var modelData
                        form: card.form
                        block: modelData
                    }
                }
                Item { implicitHeight: 8 }
            }
        }
    }
}
