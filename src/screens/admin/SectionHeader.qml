import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// Opens a form section: a short accent bar and the title in bold.
RowLayout {
    property alias title: titleLabel.text
    spacing: 8

    Rectangle {
        implicitWidth: 4
        implicitHeight: 20
        radius: 2
        color: AppTheme.primary
    }
    Label {
        id: titleLabel
        font.pixelSize: 16
        font.bold: true
        color: AppTheme.onSurface
        Layout.fillWidth: true
    }
}
