import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// One cell of the live grid: an invitation to add a monitor, the notice of a stream that cannot
// be played, or the stream with its name, status, "Change" and "Remove" while pointed at.
// Made anew whenever its identity (slot and monitor) changes, so its player lives exactly as
// long as the cell keeps its monitor.
Rectangle {
    id: cell
    required property int index
    required property string identity
    required property bool occupied
    required property var monitor
    required property string name
    required property int statusKind
    required property string url
    required property string unsupportedText
    required property bool canChange
    required property bool motion
    required property bool focused
    property bool anyActive
    property bool gridFocused // the keyboard's outline shows only while the grid takes keys
    readonly property bool hovered: hover.hovered

    signal pickRequested(int index, string identity)
    signal removeRequested(int index)
    signal fullscreenRequested(int index)
    signal focusRequested(int index)

    objectName: cell.identity
    color: occupied ? "black" : "#1A1A1A"
    Accessible.role: Accessible.Grouping
    Accessible.name: occupied ? name : anyActive ? "Tap to add" : "No active streams"

    // Empty: add a monitor, or nothing to add.
    MouseArea {
        anchors.fill: parent
        visible: !cell.occupied
        cursorShape: cell.anyActive ? Qt.PointingHandCursor : Qt.ForbiddenCursor
        onClicked: {
            cell.focusRequested(cell.index);
            if (cell.anyActive)
                cell.pickRequested(cell.index, cell.identity);
        }
    }
    ColumnLayout {
        visible: !cell.occupied
        anchors.centerIn: parent
        spacing: 6
        MaterialIcon {
            name: cell.anyActive ? "add_circle" : "videocam_off"
            size: 32
            color: Qt.rgba(1, 1, 1, 0.6)
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: cell.identity + "_hint"
            // The cell itself reads this.
            Accessible.ignored: true
            text: cell.anyActive ? "Tap to add" : "No active streams"
            color: Qt.rgba(1, 1, 1, 0.6)
            Layout.alignment: Qt.AlignHCenter
        }
    }

    // Occupied: the stream, or why there is none.
    Loader {
        anchors.fill: parent
        active: cell.occupied && cell.url !== ""
        sourceComponent: CellPlayer {
            objectName: cell.identity + "_player"
            url: cell.url
        }
    }
    ColumnLayout {
        visible: cell.occupied && cell.url === ""
        anchors.centerIn: parent
        spacing: 6
        MaterialIcon {
            name: "block"
            size: 32
            color: Qt.rgba(1, 1, 1, 0.6)
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: cell.identity + "_unsupported"
            text: cell.unsupportedText
            color: Qt.rgba(1, 1, 1, 0.6)
            Layout.alignment: Qt.AlignHCenter
        }
    }

    HoverHandler {
        id: hover
    }
    TapHandler {
        enabled: cell.occupied
        onTapped: cell.focusRequested(cell.index)
        onDoubleTapped: cell.fullscreenRequested(cell.index)
    }

    // Shown while pointed at; takes no clicks while hidden.
    Item {
        objectName: cell.identity + "_overlay"
        anchors.fill: parent
        visible: cell.occupied && opacity > 0
        opacity: cell.hovered ? 1 : 0
        enabled: cell.hovered
        Behavior on opacity { NumberAnimation { duration: 150 } }

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#CC000000" }
                GradientStop { position: 0.3; color: "#00000000" }
                GradientStop { position: 0.7; color: "#00000000" }
                GradientStop { position: 1.0; color: "#CC000000" }
            }
        }
        RowLayout {
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 8
            spacing: 6
            Label {
                text: cell.name
                color: "white"
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                Layout.maximumWidth: parent.width - 20
            }
            StatusDot {
                kind: cell.statusKind
            }
            Item { Layout.fillWidth: true }
        }
        Row {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 8
            spacing: 6
            CellButton {
                objectName: cell.identity + "_change"
                text: "Change"
                iconName: "swap_horiz"
                tooltip: "Choose another monitor"
                enabled: cell.canChange
                onClicked: cell.pickRequested(cell.index, cell.identity)
            }
            CellButton {
                objectName: cell.identity + "_remove"
                text: "Remove"
                iconName: "close"
                tint: "#FF5252"
                tooltip: "Remove from the grid"
                keyHint: "Delete"
                onClicked: cell.removeRequested(cell.index)
            }
        }
    }

    // Hover, motion and keyboard focus outlines, in that order of precedence.
    Rectangle {
        objectName: cell.identity + "_outline"
        anchors.fill: parent
        color: "transparent"
        border.width: cell.hovered || cell.motion || (cell.focused && cell.gridFocused) ? 2 : 0
        border.color: cell.hovered ? Qt.rgba(AppTheme.primary.r, AppTheme.primary.g,
                                             AppTheme.primary.b, 180 / 255)
                    : cell.motion ? "#FFAB40" : AppTheme.primary
    }
}
