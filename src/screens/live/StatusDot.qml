import QtQuick
import Korvane

// A filled dot in the colour of a monitor's status.
Rectangle {
    required property int kind
    implicitWidth: 8
    implicitHeight: 8
    radius: width / 2
    color: AppTheme.liveStatusColors[kind]
}
