import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// One monitor in the monitors grid: its snapshot with status and stream-type pills, its name and
// id, and the buttons that open its pages. Everything shown comes ready from the model.
Item {
    id: card
    required property string name
    required property string mid
    required property string statusText
    required property int statusKind
    required property string streamType // "" when the monitor has none
    required property string snapshotUrl
    required property int snapshotRevision

    signal liveClicked()
    signal timelineClicked()
    signal timelapseClicked()
    signal settingsClicked()

    objectName: "monitorCard_" + mid

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: Qt.alpha(AppTheme.surfaceContainerHighest, 0.4)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "snapshotArea"
            Layout.fillWidth: true
            Layout.preferredHeight: width * 9 / 16
            color: "black"

            SnapshotView {
                objectName: "snapshot"
                anchors.fill: parent
                source: card.snapshotUrl
                revision: card.snapshotRevision
            }

            OverlayPill {
                objectName: "statusPill"
                x: 10
                y: 10
                Rectangle {
                    objectName: "statusDot"
                    width: 8
                    height: 8
                    radius: 4
                    color: AppTheme.statusColors[card.statusKind]
                    anchors.verticalCenter: parent.verticalCenter
                }
                Label {
                    objectName: "statusText"
                    text: card.statusText
                    color: "white"
                    font.pixelSize: 12
                    anchors.verticalCenter: parent.verticalCenter
                }
            }

            OverlayPill {
                objectName: "streamTypePill"
                visible: card.streamType !== ""
                anchors.right: parent.right
                anchors.rightMargin: 10
                y: 10
                Label {
                    objectName: "streamTypeText"
                    text: card.streamType
                    color: "white"
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 12
            Layout.topMargin: 8
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        objectName: "monitorName"
                        text: card.name
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        color: AppTheme.onSurface
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        Layout.fillWidth: true
                    }
                    Label {
                        objectName: "monitorMid"
                        text: card.mid
                        font.pixelSize: 12
                        color: AppTheme.onSurfaceVariant
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                }
                IconButton {
                    objectName: "settingsButton"
                    iconName: "settings"
                    tip: "Monitor settings"
                    onClicked: card.settingsClicked()
                }
            }

            Item {
                Layout.fillHeight: true
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                TonalButton {
                    objectName: "liveButton"
                    text: "Live"
                    iconName: "live_tv"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    onClicked: card.liveClicked()
                }
                TonalButton {
                    objectName: "timelineButton"
                    text: "Timeline"
                    iconName: "timeline"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    onClicked: card.timelineClicked()
                }
            }
            TonalButton {
                objectName: "timelapseButton"
                text: "Time-lapse"
                iconName: "burst_mode"
                Layout.fillWidth: true
                Layout.minimumHeight: 36
                onClicked: card.timelapseClicked()
            }
        }
    }

    // The page shows through outside the rounded corners: a ring in the page colour whose inner
    // edge is the card's outline trims the picture's square corners.
    Rectangle {
        readonly property int ring: 8
        anchors.fill: parent
        anchors.margins: -ring
        radius: 18 + ring
        color: "transparent"
        border.width: ring
        border.color: AppTheme.surface
        antialiasing: true
    }
}
