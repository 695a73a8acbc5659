import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// A privilege as a row: its label, and a compact selector of "No" and "Yes". A stored value that
// is neither shows no selection.
RowLayout {
    id: field
    property string label
    // 0 for No, 1 for Yes, -1 for neither.
    property int choice: -1
    property alias selectorName: selector.objectName
    signal chosen(int choice)

    Label {
        text: field.label
        color: AppTheme.onSurface
        elide: Text.ElideRight
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
    }
    ComboBox {
        id: selector
        model: ["No", "Yes"]
        currentIndex: field.choice
        displayText: currentIndex < 0 ? "" : currentText
        onActivated: (index) => field.chosen(index)
        Accessible.name: field.label
        Layout.preferredWidth: 110
    }
}
