import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// A settings form: a search box that narrows the fields by label or key, then the section cards.
ColumnLayout {
    id: formView
    property SettingsForm form
    spacing: 0

    FormField {
        objectName: "settingsSearchField"
        inputName: "settingsSearch"
        label: "Search settings"
        iconName: "search"
        hint: "Label or key"
        Layout.fillWidth: true
        Layout.maximumWidth: 760
        Layout.alignment: Qt.AlignHCenter
        Layout.margins: 12
        Layout.bottomMargin: 4
        onTextChanged: formView.form.filter = text
    }

    ScrollView {
        id: scroller
        objectName: "settingsScroller"
        Layout.fillWidth: true
        Layout.fillHeight: true
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            width: Math.min(scroller.availableWidth, 760) - 24
            x: (scroller.availableWidth - width) / 2
            spacing: 12

            Item { implicitHeight: 4 }
            Repeater {
                model: formView.form.sections
                SettingsSectionCard {
                    required property var modelData
                    form: formView.form
                    section: modelData
                }
            }
            Label {
                objectName: "settingsNoMatch"
                visible: formView.form.noMatch
                text: "No setting matches \"" + formView.form.filter + "\"."
                color: AppTheme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.topMargin: 24
            }
            Item { implicitHeight: 12 }
        }
    }
}
