import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// One setting as a tile: its label, its value as the user reads it and a hint; tapping opens the
// dialog that changes it. The tile keeps its own copy of the value so that it shows a commit at
// once, and takes the parent's value again whenever that changes (a reset or an import).
ItemDelegate {
    id: tile
    // A row of SettingsForm.sections: name, label, type, hint, options, placeholder.
    property var field
    property string inputValue
    property string value: inputValue
    // Every value a dialog returns, also an unchanged one.
    signal committed(string text)

    readonly property bool isSelect: field.type === "select"
    readonly property string shownValue: SettingFieldRules.displayValue(field, value)

    onInputValueChanged: value = inputValue

    function commit(text) {
        value = text;
        committed(text);
    }

    objectName: "fld-" + field.name
    Layout.fillWidth: true
    leftPadding: 16
    rightPadding: 12
    topPadding: 10
    bottomPadding: 10
    text: field.label
    Accessible.name: field.label
    Accessible.description: shownValue === "" ? "Not set" : shownValue
    onClicked: (isSelect ? selectDialog : textDialog).createObject(tile)

    contentItem: RowLayout {
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                text: tile.field.label
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: AppTheme.onSurface
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Label {
                objectName: tile.objectName + "-value"
                text: tile.shownValue === "" ? "Not set" : tile.shownValue
                font.pixelSize: 14
                font.italic: tile.shownValue === ""
                color: tile.shownValue === "" ? AppTheme.outline : AppTheme.onSurface
                elide: Text.ElideRight
                maximumLineCount: 2
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            Label {
                visible: tile.field.hint !== ""
                text: tile.field.hint
                font.pixelSize: 12
                color: AppTheme.onSurfaceVariant
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
        MaterialIcon {
            name: tile.isSelect ? "expand_more" : "edit"
            size: 20
            color: AppTheme.onSurfaceVariant
        }
    }

    // A dialog exists only while it is open: it opens as it is made and goes once closed.
    Component {
        id: selectDialog
        SettingSelectDialog {
            field: tile.field
            current: tile.value
            onChosen: value => tile.commit(value)
            onClosed: destroy()
        }
    }
    Component {
        id: textDialog
        SettingTextDialog {
            field: tile.field
            initialText: tile.value
            onDone: text => tile.commit(text)
            onClosed: destroy()
        }
    }
}
