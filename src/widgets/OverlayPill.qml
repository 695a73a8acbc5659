import QtQuick

// A fully rounded, dark translucent label over a picture; its children sit in a row.
Rectangle {
    default property alias content: row.data

    implicitWidth: row.implicitWidth + 16
    implicitHeight: Math.max(22, row.implicitHeight + 8)
    width: implicitWidth
    height: implicitHeight
    radius: height / 2
    color: "#8C000000"

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
    }
}
