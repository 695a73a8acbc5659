import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The top bar of a full page: back, the title, and any actions given as children.
ToolBar {
    id: header
    property string title
    // Title and back arrow; pages on black set white.
    property color foreground: AppTheme.onSurface
    default property alias actions: actionRow.data

    Material.background: AppTheme.surface
    Material.elevation: 0

    RowLayout {
        anchors.fill: parent
        anchors.rightMargin: 8
        IconButton {
            objectName: "pageBackButton"
            iconName: "arrow_back"
            iconColor: header.foreground
            tip: "Back"
            onClicked: Pages.close(false)
        }
        Label {
            objectName: "pageTitle"
            text: header.title
            font.pixelSize: 20
            color: header.foreground
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        RowLayout {
            id: actionRow
        }
    }
}
