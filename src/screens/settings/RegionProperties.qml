import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The selected region's name, detection thresholds and vertices.
ColumnLayout {
    id: props
    property RegionEditorScreen editor
    spacing: 6

    ColumnLayout {
        // The caption above the input, and its name for screen readers.
        readonly property string label: "Region Name"
        Layout.fillWidth: true
        spacing: 6
        PropHeader {
            text: parent.label
            accent: props.editor.regionColor
        }
        TextField {
            objectName: "regionNameInput"
            Layout.fillWidth: true
            text: props.editor.regionName
            placeholderText: "Region name"
            selectByMouse: true
            Accessible.name: parent.label
            onTextEdited: props.editor.setRegionName(text)
        }
    }

    PropHeader {
        text: "Detection"
        accent: "#2196f3"
    }
    IntField {
        Layout.fillWidth: true
        label: "Sensitivity"
        value: props.editor.sensitivity
        onEdited: value => props.editor.setSensitivity(value)
    }
    RowLayout {
        id: maxRow
        readonly property string label: "Max Sensitivity"
        Layout.fillWidth: true
        spacing: 12
        Label {
            text: maxRow.label
            Layout.fillWidth: true
        }
        TextField {
            objectName: "regionMaxSensitivity"
            Layout.preferredWidth: 160
            text: props.editor.maxSensitivity
            placeholderText: "Leave empty for no max"
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            selectByMouse: true
            Accessible.name: maxRow.label
            onTextEdited: props.editor.setMaxSensitivity(text)
        }
    }
    IntField {
        Layout.fillWidth: true
        label: "Threshold"
        value: props.editor.threshold
        onEdited: value => props.editor.setThreshold(value)
    }
    IntField {
        Layout.fillWidth: true
        label: "Color Threshold"
        value: props.editor.colorThreshold
        onEdited: value => props.editor.setColorThreshold(value)
    }

    PropHeader {
        text: "Vertices"
        accent: "#4caf50"
    }
    Label {
        objectName: "regionVertices"
        text: props.editor.verticesText
        Layout.fillWidth: true
    }
    RowLayout {
        spacing: 8
        Button {
            objectName: "deletePointButton"
            visible: props.editor.selectedPoint >= 0
            text: "Del Point"
            font.capitalization: Font.MixedCase
            Material.foreground: AppTheme.error
            Accessible.name: text
            onClicked: props.editor.deleteSelectedPoint()
        }
        Button {
            objectName: "clearPointsButton"
            text: "Clear All"
            enabled: props.editor.pointCount > 0
            font.capitalization: Font.MixedCase
            Accessible.name: text
            onClicked: props.editor.clearPoints()
        }
    }
}
