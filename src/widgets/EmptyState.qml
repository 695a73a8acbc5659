import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// Shown when a load finds nothing (by default: no monitors). Scrolls, so that it can be pulled down to reload.
Flickable {
    id: emptyState
    property string iconName: "videocam_off"
    property string message: "No monitors found."
    signal refresh()

    contentHeight: Math.max(height, column.implicitHeight + column.y + 24)
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragOverBounds
    clip: true

    ColumnLayout {
        id: column
        y: 100
        width: emptyState.width
        spacing: 16

        MaterialIcon {
            name: emptyState.iconName
            size: 56
            color: AppTheme.onSurfaceVariant
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "emptyText"
            text: emptyState.message
            font.pixelSize: 16
            color: AppTheme.onSurface
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.leftMargin: 32
            Layout.rightMargin: 32
        }
        TonalButton {
            objectName: "refreshButton"
            text: "Refresh"
            iconName: "refresh"
            Layout.alignment: Qt.AlignHCenter
            onClicked: emptyState.refresh()
        }
    }
}
