import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// Shown in place of content whose load failed: the message and "Retry". Scrolls, so that it can
// be pulled down to reload.
Flickable {
    id: errorState
    property string message
    signal retry()

    contentHeight: Math.max(height, column.implicitHeight + column.y + 24)
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragOverBounds
    clip: true

    ColumnLayout {
        id: column
        y: 80
        width: errorState.width
        spacing: 16

        MaterialIcon {
            name: "cloud_off"
            size: 56
            color: AppTheme.outline
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "errorMessage"
            text: errorState.message
            font.pixelSize: 15
            color: AppTheme.onSurface
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.leftMargin: 32
            Layout.rightMargin: 32
        }
        TonalButton {
            objectName: "retryButton"
            text: "Retry"
            iconName: "refresh"
            Layout.alignment: Qt.AlignHCenter
            onClicked: errorState.retry()
        }
    }
}
