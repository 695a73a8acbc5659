import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// Which files are listed: one monitor or all, from and to a day; refresh.
Flow {
    id: bar
    required property FileBinTab controller
    spacing: 12

    ColumnLayout {
        id: monitorColumn
        spacing: 0
        readonly property string label: "Monitor" // the caption of the drop-down
        Label {
            text: parent.label
            font.pixelSize: 12
            color: AppTheme.onSurfaceVariant
        }
        ComboBox {
            id: monitorFilter
            objectName: "monitorFilter"
            model: bar.controller.monitorChoices
            currentIndex: bar.controller.monitorChoice
            onActivated: index => bar.controller.monitorChoice = index
            Layout.preferredWidth: 200
            Accessible.name: "Monitor"
        }
    }
    // The range and refresh, centred on the drop-down beneath its caption.
    Item {
        implicitWidth: range.implicitWidth
        implicitHeight: monitorColumn.implicitHeight
        Row {
            id: range
            spacing: 12
            anchors.verticalCenter: parent.bottom
            anchors.verticalCenterOffset: -monitorFilter.height / 2
            DateChip {
                objectName: "fromChip"
                label: "From"
                anchors.verticalCenter: parent.verticalCenter
                date: bar.controller.fromLabel
                onClicked: {
                    calendar.isFrom = true;
                    calendar.openAt(bar.controller.from);
                }
            }
            DateChip {
                objectName: "toChip"
                label: "To"
                anchors.verticalCenter: parent.verticalCenter
                date: bar.controller.toLabel
                onClicked: {
                    calendar.isFrom = false;
                    calendar.openAt(bar.controller.to);
                }
            }
            FilledIconButton {
                objectName: "fileBinRefresh"
                iconName: "refresh"
                tip: "Refresh"
                anchors.verticalCenter: parent.verticalCenter
                onClicked: bar.controller.load()
            }
        }
    }

    CalendarPopup {
        id: calendar
        property bool isFrom: true
        parent: Overlay.overlay
        anchors.centerIn: parent
        earliest: new Date(2020, 0, 1)
        latestDaysAhead: 1
        onPicked: date => bar.controller.pickDate(isFrom, date)
    }
}
