import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The monitor's filters: "Add", delete of the selected one, and one entry per filter (crossed-out
// icon when disabled). A column beside the detail, or a strip above it when `compact`.
ColumnLayout {
    id: filterList
    // From EventFiltersScreen.filterEntries: name and enabled.
    property var filters: []
    property int selected: -1
    property bool compact: false
    signal select(int index)
    signal add()
    signal remove()

    spacing: 4
    RowLayout {
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        Layout.topMargin: 8
        TonalButton {
            objectName: "addFilterButton"
            text: "Add"
            iconName: "add"
            onClicked: filterList.add()
        }
        IconButton {
            objectName: "deleteFilterButton"
            iconName: "delete"
            tip: "Delete filter"
            enabled: filterList.selected >= 0
            onClicked: filterList.remove()
        }
        Item { Layout.fillWidth: true }
    }
    Label {
        objectName: "noFiltersText"
        visible: filterList.filters.length === 0
        text: "No filters"
        color: AppTheme.outline
        Layout.margins: 12
    }
    ListView {
        objectName: "filterEntries"
        visible: filterList.filters.length > 0
        orientation: filterList.compact ? ListView.Horizontal : ListView.Vertical
        model: filterList.filters
        spacing: 2
        clip: true
        implicitHeight: filterList.compact ? 48 : contentHeight
        Layout.fillWidth: true
        Layout.fillHeight: !filterList.compact
        Layout.preferredHeight: implicitHeight
        Layout.leftMargin: 4
        Layout.rightMargin: 4
        delegate: ItemDelegate {
            id: entry
            required property var modelData
            required property int index
            objectName: "filterEntry_" + index
            width: filterList.compact ? Math.min(implicitWidth, 220) : ListView.view.width
            text: modelData.name
            highlighted: index === filterList.selected
            Accessible.name: text
            onClicked: filterList.select(index)
            contentItem: RowLayout {
                spacing: 8
                MaterialIcon {
                    name: entry.modelData.enabled ? "filter_alt" : "filter_alt_off"
                    size: 20
                    color: entry.highlighted ? AppTheme.primary : AppTheme.onSurfaceVariant
                }
                Label {
                    text: entry.modelData.name
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: entry.highlighted ? AppTheme.primary : AppTheme.onSurface
                    Layout.fillWidth: true
                }
            }
        }
    }
    // Keeps the buttons at the top of the column while the list is empty.
    Item {
        visible: !filterList.compact && filterList.filters.length === 0
        Layout.fillHeight: true
    }
}
