import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The top bar of a full page: back, the title, and any actions given as children.
ToolBar {
    id: header
    property string title
    default property alias actions: actionRow.data

    Material.background: AppTheme.surface
    Material.elevation: 0

    RowLayout {
        anchors.fill: parent
        anchors.rightMargin: 8
        IconButton {
            objectName: "pageBackButton"
            iconName: "arrow_back"
            tip: "Back"
            onClicked: Pages.close(false)
        }
        Label {
            objectName: "pageTitle"
            text: header.title
            font.pixelSize: 20
            color: AppTheme.onSurface
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        RowLayout {
            id: actionRow
        }
    }
}
