import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The selected monitor at the bottom of the map: its picture, name, status and geolocation, and
// the pages it opens. Slides up when it appears.
Pane {
    id: panel
    objectName: "monitorPanel"
    property var monitor
    property url snapshotUrl
    property bool active
    property string geolocation
    signal closeRequested()


    padding: 16
    Material.elevation: 8
    background: Rectangle {
        color: AppTheme.surfaceContainerLow
        radius: 16
        // Only the top corners are round.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 1
            color: AppTheme.outlineVariant
            opacity: 0.6
        }
    }
    transform: Translate {
        id: slide
    }
    Component.onCompleted: appear.start()
    NumberAnimation {
        id: appear
        target: slide
        property: "y"
        from: panel.height
        to: 0
        duration: 200
        easing.type: Easing.OutCubic
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        RowLayout {
            spacing: 16
            Layout.fillWidth: true

            Rectangle {
                implicitWidth: 90
                implicitHeight: 68
                radius: 8
                color: AppTheme.surfaceContainerHighest
                clip: true
                SnapshotView {
                    anchors.fill: parent
                    source: panel.snapshotUrl
                }
            }
            ColumnLayout {
                spacing: 4
                Layout.fillWidth: true
                Label {
                    objectName: "panelName"
                    text: panel.monitor ? panel.monitor.name : ""
                    font.pixelSize: 16
                    font.bold: true
                    color: AppTheme.onSurface
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                RowLayout {
                    spacing: 6
                    Rectangle {
                        implicitWidth: 8
                        implicitHeight: 8
                        radius: 4
                        color: panel.active ? AppTheme.statusColors[MonitorStatus.Watching]
                                            : AppTheme.outline
                    }
                    Label {
                        objectName: "panelStatus"
                        text: panel.monitor ? panel.monitor.status : ""
                        font.pixelSize: 12
                        color: AppTheme.onSurfaceVariant
                    }
                }
                Label {
                    objectName: "panelGeolocation"
                    visible: panel.geolocation !== ""
                    text: panel.geolocation
                    font.pixelSize: 11
                    color: AppTheme.onSurfaceVariant
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Layout.fillWidth: true
                }
            }
            IconButton {
                objectName: "panelClose"
                iconName: "close"
                tip: "Close"
                Layout.alignment: Qt.AlignTop
                onClicked: panel.closeRequested()
            }
        }

        RowLayout {
            spacing: 4
            Layout.fillWidth: true
            ActionBtn {
                objectName: "panelTimeline"
                text: "Timeline"
                iconName: "history"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                onClicked: Pages.monitorPages.openTimeline(panel.monitor)
            }
            ActionBtn {
                objectName: "panelLive"
                text: "Live"
                iconName: "play_arrow"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                onClicked: Pages.monitorPages.openLive(panel.monitor)
            }
            ActionBtn {
                objectName: "panelEdit"
                text: "Edit"
                iconName: "settings"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                onClicked: Pages.monitorPages.openSettings(panel.monitor, null)
            }
            ActionBtn {
                objectName: "panelTimelapse"
                text: "Timelapse"
                iconName: "timelapse"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                onClicked: Pages.monitorPages.openTimelapse(panel.monitor)
            }
        }
    }
}
