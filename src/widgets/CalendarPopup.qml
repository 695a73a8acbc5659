import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// A month calendar in a dialog: picks one day from `earliest` up to `latestDaysAhead` days after
// today.
Dialog {
    id: popup
    property date earliest: new Date(2015, 0, 1)
    property int latestDaysAhead: 0
    property int year
    property int month
    signal picked(date date)

    modal: true
    focus: true
    title: "Pick a day"
    standardButtons: Dialog.Cancel

    function openAt(date) {
        year = date.getFullYear();
        month = date.getMonth();
        open();
    }
    function shiftMonth(by) {
        const shifted = new Date(year, month + by, 1);
        year = shifted.getFullYear();
        month = shifted.getMonth();
    }
    function selectable(date) {
        const today = new Date();
        const end = new Date(today.getFullYear(), today.getMonth(), today.getDate() + 1 + latestDaysAhead);
        return date >= earliest && date < end;
    }

    ColumnLayout {
        RowLayout {
            Layout.fillWidth: true
            IconButton {
                iconName: "chevron_left"
                tip: "Previous month"
                enabled: popup.selectable(new Date(popup.year, popup.month, 0))
                onClicked: popup.shiftMonth(-1)
            }
            Label {
                text: grid.title
                horizontalAlignment: Text.AlignHCenter
                font.bold: true
                Layout.fillWidth: true
            }
            IconButton {
                iconName: "chevron_right"
                tip: "Next month"
                enabled: popup.selectable(new Date(popup.year, popup.month + 1, 1))
                onClicked: popup.shiftMonth(1)
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
        }
        MonthGrid {
            id: grid
            objectName: "calendarGrid"
            year: popup.year
            month: popup.month
            Layout.fillWidth: true
            delegate: ToolButton {
                required property var model
                readonly property date day: new Date(model.year, model.month, model.day)
                text: model.day
                enabled: model.month === popup.month && popup.selectable(day)
                opacity: model.month === popup.month ? 1 : 0.3
                Accessible.name: text
                onClicked: {
                    popup.picked(day);
                    popup.close();
                }
            }
        }
    }
}
