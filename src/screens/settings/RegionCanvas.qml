import QtQuick
import QtQuick.Controls.Material
import Korvane

// The snapshot in a box of the detector's aspect ratio, centred on black, with the regions
// painted over it. Taps add vertices, drags move them, long presses remove them; with the focus,
// arrow keys move the selected vertex (Shift: 10 px) and Delete removes it.
Rectangle {
    id: area
    property RegionEditorScreen editor

    objectName: "regionCanvasArea"
    color: "black"
    clip: true

    Label {
        objectName: "regionFrameNote"
        visible: area.editor.frameNote !== ""
        text: area.editor.frameNote
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: 6
        width: Math.min(implicitWidth, parent.width - 24)
        wrapMode: Text.Wrap
        z: 2
        color: "white"
        padding: 6
        background: Rectangle { color: "#b0000000"; radius: 6 }
    }

    Item {
        id: box
        objectName: "regionCanvas"
        readonly property real aspect: area.editor.detectorWidth / area.editor.detectorHeight
        width: Math.min(area.width, area.height * aspect)
        height: width / aspect
        anchors.centerIn: parent
        onWidthChanged: area.editor.setCanvasSize(width, height)
        onHeightChanged: area.editor.setCanvasSize(width, height)
        activeFocusOnTab: true
        Accessible.role: Accessible.Graphic
        Accessible.name: "Region canvas"
        Accessible.description: area.editor.verticesText

        Image {
            id: snapshot
            anchors.fill: parent
            source: area.editor.snapshotUrl
            fillMode: Image.Stretch
            asynchronous: true
        }
        Rectangle {
            anchors.fill: parent
            visible: snapshot.status === Image.Error
            color: "#1a1a1a"
            Column {
                anchors.centerIn: parent
                spacing: 8
                MaterialIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "videocam_off"
                    size: 40
                    color: "#9e9e9e"
                }
                Label {
                    objectName: "snapshotUnavailable"
                    text: "Snapshot unavailable"
                    color: "#9e9e9e"
                }
            }
        }
        RegionPainter {
            anchors.fill: parent
            editor: area.editor
        }
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: box.activeFocus ? 2 : 0
            border.color: AppTheme.primary
        }

        MouseArea {
            id: gestures
            objectName: "regionGestures"
            anchors.fill: parent
            property point pressedAt
            property bool dragging: false
            property bool held: false
            onPressed: mouse => {
                box.forceActiveFocus();
                pressedAt = Qt.point(mouse.x, mouse.y);
                dragging = false;
                held = false;
            }
            onPositionChanged: mouse => {
                if (!dragging && Math.hypot(mouse.x - pressedAt.x, mouse.y - pressedAt.y) > 6) {
                    dragging = true;
                    area.editor.dragStart(pressedAt.x, pressedAt.y);
                }
                if (dragging)
                    area.editor.dragUpdate(mouse.x, mouse.y);
            }
            onPressAndHold: mouse => {
                if (dragging)
                    return;
                held = true;
                area.editor.longPress(mouse.x, mouse.y);
            }
            onReleased: mouse => {
                if (dragging)
                    area.editor.dragEnd();
                else if (!held)
                    area.editor.tap(mouse.x, mouse.y);
                dragging = false;
            }
        }

        Keys.onPressed: event => {
            event.accepted = true;
            const step = (event.modifiers & Qt.ShiftModifier) ? 10 : 1;
            if (event.key === Qt.Key_Left)
                area.editor.nudge(-step, 0);
            else if (event.key === Qt.Key_Right)
                area.editor.nudge(step, 0);
            else if (event.key === Qt.Key_Up)
                area.editor.nudge(0, -step);
            else if (event.key === Qt.Key_Down)
                area.editor.nudge(0, step);
            else if (event.key === Qt.Key_Delete)
                area.editor.deleteSelectedPoint();
            else
                event.accepted = false;
        }
    }
}
