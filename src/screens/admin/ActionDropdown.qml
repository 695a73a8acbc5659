import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// One labelled, full-width selector of the event filter editor. A stored value it does not
// offer shows no selection.
ColumnLayout {
    id: dropdown
    property string label
    property var items: []
    property int index: -1
    property alias selectorName: selector.objectName
    signal chosen(int index)

    spacing: 2
    Label {
        text: dropdown.label
        font.pixelSize: 12
        color: AppTheme.onSurfaceVariant
        Accessible.ignored: true
    }
    ComboBox {
        id: selector
        model: dropdown.items
        currentIndex: dropdown.index
        displayText: currentIndex < 0 ? "" : currentText
        onActivated: (index) => dropdown.chosen(index)
        Accessible.name: dropdown.label
        Layout.fillWidth: true
    }
}
