import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// Why the monitors could not be loaded, with "Retry".
ColumnLayout {
    id: box
    property string message
    signal retry()

    spacing: 12
    MaterialIcon {
        name: "cloud_off"
        size: 40
        color: AppTheme.error
        Layout.alignment: Qt.AlignHCenter
    }
    Label {
        objectName: "sidebarErrorText"
        text: box.message
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: AppTheme.onSurface
        Layout.fillWidth: true
    }
    TonalButton {
        objectName: "sidebarRetry"
        text: "Retry"
        iconName: "refresh"
        Layout.alignment: Qt.AlignHCenter
        onClicked: box.retry()
    }
}
