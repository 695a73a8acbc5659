import QtQuick
import QtQuick.Controls.Material
import Korvane

// Stands for a destination whose view is not there yet.
Item {
    property string title

    Label {
        objectName: "destinationTitle"
        anchors.centerIn: parent
        text: parent.title
        font.pixelSize: 22
        color: AppTheme.onSurfaceVariant
    }
}
