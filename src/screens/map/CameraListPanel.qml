import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The map's cameras beside it: a search, then one row per camera. Choosing a row (a click or
// Enter on it) shows that camera, and Enter in the search shows the first one found; the arrows
// move through the rows, and Down goes from the search to the list.
Rectangle {
    id: panel
    required property CameraList cameras
    signal chosen(string mid)
    signal hideRequested(bool byKeyboard)

    objectName: "cameraListPanel"
    color: AppTheme.surface
    clip: true

    function choose(row) {
        const mid = cameras.midAt(row);
        if (mid !== "")
            panel.chosen(mid);
    }
    function focusSearch() {
        search.forceActiveFocus();
    }
    // Keeps the list on the selected camera, however it was chosen.
    function followSelection() {
        const row = cameras.selectedRow();
        if (row < 0)
            return;
        list.currentIndex = row;
        list.positionViewAtIndex(row, ListView.Contain);
    }

    Binding {
        target: panel.cameras
        property: "query"
        value: search.text
    }
    // After a new search the list stands on the selected camera if it found it, else on the
    // first one.
    Connections {
        target: panel.cameras
        function onQueryChanged() {
            list.currentIndex = 0;
            panel.followSelection();
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "cameraListTitle"
                text: "Cameras"
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: AppTheme.onSurface
                leftPadding: 4
                Layout.fillWidth: true
            }
            IconButton {
                id: hide
                objectName: "cameraListHide"
                iconName: "chevron_left"
                tip: "Hide camera list"
                onClicked: panel.hideRequested(hide.visualFocus)
            }
        }
        MonitorSearchField {
            id: search
            objectName: "cameraSearch"
            Layout.fillWidth: true
            Keys.onDownPressed: list.forceActiveFocus()
            Keys.onReturnPressed: panel.choose(0)
            Keys.onEnterPressed: panel.choose(0)
        }
        Rectangle {
            implicitHeight: 1
            color: AppTheme.outlineVariant
            Layout.fillWidth: true
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Label {
                objectName: "cameraListEmpty"
                visible: panel.cameras.emptyText !== ""
                anchors.fill: parent
                anchors.margins: 8
                text: panel.cameras.emptyText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: AppTheme.onSurfaceVariant
            }
            ListView {
                id: list
                objectName: "cameraList"
                anchors.fill: parent
                visible: panel.cameras.emptyText === ""
                model: panel.cameras
                clip: true
                activeFocusOnTab: true
                keyNavigationEnabled: true
                highlightMoveDuration: 0
                Accessible.role: Accessible.List
                Accessible.name: "Cameras"
                ScrollBar.vertical: ScrollBar {}
                delegate: CameraRow {
                    width: ListView.view.width
                    onChosen: panel.chosen(mid)
                }
            }
        }
    }
}
