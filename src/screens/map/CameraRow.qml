import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// A camera in the map's list: its pin's icon, its name and the line under it. The list moves the
// keyboard focus from row to row with the arrows, so rows are not Tab stops of their own.
ItemDelegate {
    id: row
    required property int index
    required property string mid
    required property string title
    required property string subtitle
    required property bool active
    required property bool selected
    signal chosen()

    objectName: "cameraRow_" + mid
    focusPolicy: Qt.ClickFocus
    text: title
    highlighted: selected
    Accessible.name: title
    Accessible.description: subtitle
    Accessible.selectable: true
    Accessible.selected: selected
    topPadding: 6
    bottomPadding: 6
    leftPadding: 12
    rightPadding: 8
    onClicked: chosen()
    Keys.onReturnPressed: chosen()
    Keys.onEnterPressed: chosen()

    background: Rectangle {
        color: row.selected ? AppTheme.primaryContainer
                            : row.hovered ? AppTheme.surfaceContainerHigh : "transparent"
        border.width: row.activeFocus ? 2 : 0
        border.color: AppTheme.primary
    }
    contentItem: RowLayout {
        spacing: 10
        PinIcon {
            size: 20
            selected: row.selected
            active: row.active
        }
        ColumnLayout {
            spacing: 0
            Layout.fillWidth: true
            Label {
                text: row.title
                elide: Text.ElideRight
                color: row.selected ? AppTheme.onPrimaryContainer : AppTheme.onSurface
                Layout.fillWidth: true
            }
            Label {
                visible: text !== ""
                text: row.subtitle
                elide: Text.ElideRight
                font.pixelSize: 11
                color: row.selected ? AppTheme.onPrimaryContainer : AppTheme.onSurfaceVariant
                Layout.fillWidth: true
            }
        }
    }
}
