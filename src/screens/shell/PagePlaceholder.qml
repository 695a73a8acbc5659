import QtQuick
import QtQuick.Controls.Material
import Korvane

// Stands for a full page that is not built yet; closing it reports no change.
Item {
    id: page
    objectName: "pagePlaceholder"
    property string title

    PageHeader {
        width: parent.width
        title: page.title
    }

    Label {
        objectName: "notAvailableLabel"
        anchors.centerIn: parent
        text: "Not available yet"
        font.pixelSize: 18
        color: AppTheme.onSurfaceVariant
    }
}
