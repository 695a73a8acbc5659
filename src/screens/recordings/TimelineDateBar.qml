import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The day being shown: previous and next day, a calendar, and a button per day of its month.
ColumnLayout {
    id: bar
    required property DayChoice choice
    spacing: 4

    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        IconButton {
            objectName: "previousDayButton"
            iconName: "chevron_left"
            tip: "Previous day"
            onClicked: bar.choice.showPreviousDay()
        }
        Button {
            id: calendarButton
            objectName: "calendarButton"
            flat: true
            text: bar.choice.dayLabel
            // The day as written ("Sat, Jan 2, 2027"), not in the style's capitals.
            font.capitalization: Font.MixedCase
            icon.width: 0
            onClicked: calendar.openAt(bar.choice.dayStart)
            Accessible.name: text
        }
        IconButton {
            objectName: "nextDayButton"
            iconName: "chevron_right"
            tip: "Next day"
            enabled: bar.choice.canShowNextDay
            onClicked: bar.choice.showNextDay()
        }
    }

    ListView {
        id: strip
        objectName: "dayStrip"
        orientation: ListView.Horizontal
        spacing: 4
        clip: true
        implicitHeight: 40
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        model: bar.choice.dayStrip
        currentIndex: bar.choice.dayOfMonth - 1
        onModelChanged: positionViewAtIndex(currentIndex, ListView.Center)
        delegate: ToolButton {
            required property var modelData
            width: 40
            height: 40
            text: modelData.number
            enabled: modelData.enabled
            opacity: enabled ? 1 : 0.4
            font.bold: modelData.current
            Material.foreground: modelData.current ? AppTheme.primary : AppTheme.onSurface
            Accessible.name: text
            onClicked: if (!modelData.current) bar.choice.showDayOfMonth(modelData.number)
        }
    }

    CalendarPopup {
        id: calendar
        parent: Overlay.overlay
        anchors.centerIn: parent
        earliest: new Date(2015, 0, 1)
        onPicked: date => bar.choice.pickDay(date)
    }
}
