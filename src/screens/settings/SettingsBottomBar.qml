import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The bar under a settings form: optional leading controls, "Unsaved" while the form has edits,
// and "Save" with a small progress indicator while saving.
ToolBar {
    id: bar
    property bool dirty
    property bool saving
    property bool canSave
    default property alias leading: leadingRow.data
    signal save()

    Material.background: AppTheme.surfaceContainer
    Material.elevation: 0

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 12
        RowLayout {
            id: leadingRow
            spacing: 0
        }
        Item { Layout.fillWidth: true }
        Label {
            objectName: "unsavedLabel"
            visible: bar.dirty
            text: "Unsaved"
            color: AppTheme.onSurfaceVariant
        }
        TonalButton {
            objectName: "settingsSaveButton"
            text: "Save"
            iconName: bar.saving ? "" : "save"
            enabled: bar.canSave && !bar.saving
            Accessible.name: text
            onClicked: bar.save()
            BusyIndicator {
                anchors.verticalCenter: parent.verticalCenter
                x: 4
                width: 28
                height: 28
                visible: bar.saving
                running: visible
            }
        }
    }
}
