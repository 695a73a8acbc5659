import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// What the bar's colours mean, with the day's counts, and the switches of what plays and shows.
ColumnLayout {
    id: legend
    required property TimelineScreen controller
    spacing: 4

    RowLayout {
        spacing: 16
        Row {
            spacing: 6
            Rectangle {
                width: 12
                height: 12
                radius: 2
                color: AppTheme.primary
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                objectName: "recordingsLegend"
                text: "Recordings (" + legend.controller.recordingCount + ")"
            }
        }
        Row {
            spacing: 6
            Rectangle {
                width: 12
                height: 12
                radius: 2
                color: "#FFB300"
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                objectName: "eventsLegend"
                text: "Events (" + legend.controller.eventCount + ")"
            }
        }
    }
    Switch {
        objectName: "alarmsOnlySwitch"
        text: "Show event (alarm) videos only"
        checked: legend.controller.alarmsOnly
        onToggled: legend.controller.alarmsOnly = checked
        Accessible.name: text
    }
    Switch {
        objectName: "continuousSwitch"
        text: "Play on into the next clip"
        checked: legend.controller.continuousPlayback
        onToggled: legend.controller.continuousPlayback = checked
        Accessible.name: text
    }
}
