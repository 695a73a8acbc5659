import QtQuick
import Korvane

// A filled dot in the colour of a monitor's status.
Rectangle {
    property string status
    implicitWidth: 8
    implicitHeight: 8
    radius: width / 2
    color: LiveStatus.color(status)
}
