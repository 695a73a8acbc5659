import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The day's 24-hour bar: press or drag to place the cursor and pick the recording under it;
// Ctrl+wheel or a pinch zooms in around the pointer (down to 15 minutes) and, zoomed in, a drag
// pans. A plain wheel scrolls the page the bar sits in.
// Keys while focused: Left/Right move the cursor a minute (Shift: 10 minutes), Escape shows the
// whole day again.
ColumnLayout {
    id: view
    required property TimelineScreen controller
    spacing: 4

    FocusScope {
        id: barScope
        objectName: "dayTimeline"
        implicitHeight: 44
        Layout.fillWidth: true
        activeFocusOnTab: true
        // Its name for screen readers, with how to use it.
        readonly property string tip: "Timeline: click to pick a time, Ctrl+wheel or pinch to zoom, arrow keys move the cursor"
        Accessible.role: Accessible.Slider
        Accessible.name: tip
        Accessible.description: view.controller.cursorLabel
        ToolTip.visible: pointer.containsMouse && !pointer.pressed
        ToolTip.text: tip
        ToolTip.delay: 500

        // Escape shows the whole day while zoomed in, before it closes the page.
        Keys.onShortcutOverride: event => event.accepted = event.key === Qt.Key_Escape && view.controller.zoomed
        Keys.onPressed: event => {
            const step = (event.modifiers & Qt.ShiftModifier) ? 600 : 60;
            if (event.key === Qt.Key_Left)
                view.controller.moveCursor(-step);
            else if (event.key === Qt.Key_Right)
                view.controller.moveCursor(step);
            else if (event.key === Qt.Key_Escape && view.controller.zoomed)
                view.controller.resetZoom();
            else
                return;
            event.accepted = true;
        }

        TimelinePainter {
            id: painter
            objectName: "timelinePainter"
            anchors.fill: parent
            bars: view.controller.bars
            events: view.controller.eventFractions
            cursor: view.controller.cursorFraction
            alarmsOnly: view.controller.alarmsOnly
            windowStart: view.controller.windowStart
            windowSpan: view.controller.windowSpan
            trackColor: AppTheme.surfaceContainerHighest
            tickColor: AppTheme.outline
            recordingColor: AppTheme.primary
            selectedColor: AppTheme.tertiary
            cursorColor: AppTheme.onSurface
        }

        Rectangle {
            anchors.fill: parent
            anchors.margins: -2
            visible: barScope.activeFocus
            color: "transparent"
            border.color: AppTheme.primary
            border.width: 2
            radius: 8
        }

        MouseArea {
            id: pointer
            objectName: "timelinePointer"
            anchors.fill: parent
            hoverEnabled: true
            property real pressX: 0
            property bool panning: false
            onPressed: mouse => {
                barScope.forceActiveFocus();
                pressX = mouse.x;
                panning = false;
                if (!view.controller.zoomed)
                    view.controller.seekAt(mouse.x / width);
            }
            onPositionChanged: mouse => {
                if (!view.controller.zoomed) {
                    view.controller.seekAt(mouse.x / width);
                    return;
                }
                if (!panning && Math.abs(mouse.x - pressX) < 6)
                    return;
                panning = true;
                view.controller.panBy((pressX - mouse.x) / width);
                pressX = mouse.x;
            }
            onReleased: mouse => {
                if (view.controller.zoomed && !panning)
                    view.controller.seekAt(mouse.x / width);
            }
            onWheel: wheel => {
                if (!(wheel.modifiers & Qt.ControlModifier)) {
                    wheel.accepted = false;
                    return;
                }
                view.controller.zoomAt(wheel.x / width, Math.pow(1.0015, wheel.angleDelta.y));
            }
        }
        // Each step of a pinch zooms by how much it spread or closed since the step before.
        PinchHandler {
            id: pinch
            target: null
            property real lastScale: 1
            onActiveChanged: lastScale = 1
            onUpdated: {
                if (!pinch.active)
                    return;
                view.controller.zoomAt(pinch.centroid.position.x / barScope.width, pinch.activeScale / pinch.lastScale);
                pinch.lastScale = pinch.activeScale;
            }
        }
    }

    Item {
        implicitHeight: 16
        Layout.fillWidth: true
        Repeater {
            model: view.controller.hourLabels
            delegate: Label {
                required property string modelData
                required property int index
                text: modelData
                font.pixelSize: 11
                color: AppTheme.onSurfaceVariant
                x: index === 0 ? 0 : index === 4 ? parent.width - width : parent.width * index / 4 - width / 2
            }
        }
    }
}
