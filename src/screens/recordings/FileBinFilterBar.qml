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
        spacing: 0
        readonly property string label: "Monitor" // the caption of the drop-down
        Label {
            text: parent.label
            font.pixelSize: 12
            color: AppTheme.onSurfaceVariant
        }
        ComboBox {
            objectName: "monitorFilter"
            model: bar.controller.monitorChoices
            currentIndex: bar.controller.monitorChoice
            onActivated: index => bar.controller.monitorChoice = index
            Layout.preferredWidth: 200
            Accessible.name: "Monitor"
        }
    }
    Button {
        objectName: "fromChip"
        text: "From: " + bar.controller.fromLabel
        icon.width: 0
        flat: true
        onClicked: {
            calendar.isFrom = true;
            calendar.openAt(bar.controller.from);
        }
        Accessible.name: text
    }
    Button {
        objectName: "toChip"
        text: "To: " + bar.controller.toLabel
        flat: true
        onClicked: {
            calendar.isFrom = false;
            calendar.openAt(bar.controller.to);
        }
        Accessible.name: text
    }
    IconButton {
        objectName: "fileBinRefresh"
        iconName: "refresh"
        tip: "Refresh"
        onClicked: bar.controller.load()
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
