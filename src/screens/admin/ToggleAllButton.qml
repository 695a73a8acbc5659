import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// A column heading of the monitor permission table: its label above a box that is ticked when
// every listed monitor is in the column. A tap asks to fill or clear the column.
AbstractButton {
    id: button
    property string label
    property bool allOn

    text: label
    implicitWidth: 84
    implicitHeight: contentItem.implicitHeight + 8
    focusPolicy: Qt.StrongFocus
    Accessible.name: label
    Accessible.role: Accessible.Button
    Accessible.checkable: true
    Accessible.checked: allOn

    contentItem: ColumnLayout {
        spacing: 2
        Label {
            text: button.label
            font.pixelSize: 12
            font.bold: true
            color: AppTheme.onSurface
            Layout.alignment: Qt.AlignHCenter
        }
        MaterialIcon {
            name: button.allOn ? "check_box" : "check_box_outline_blank"
            size: 20
            color: button.allOn ? AppTheme.primary : AppTheme.outline
            Layout.alignment: Qt.AlignHCenter
        }
    }
    background: Rectangle {
        radius: 8
        color: button.hovered || button.visualFocus ? Qt.alpha(AppTheme.primary, 0.08) : "transparent"
        border.width: button.visualFocus ? 2 : 0
        border.color: AppTheme.primary
    }
}
