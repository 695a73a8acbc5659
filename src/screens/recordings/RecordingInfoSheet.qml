import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The facts of a recording in a sheet at the bottom edge; its address can be selected and copied.
// A popup rather than a drawer: a drawer's drag margin along the bottom edge took presses meant
// for the transport bar's slider.
Popup {
    id: sheet
    property var rows: []
    signal copyAddress()

    parent: Overlay.overlay
    width: parent ? parent.width : 0
    height: content.implicitHeight + 40
    y: parent ? parent.height - height : 0
    modal: true
    focus: true // Esc closes it only while it has the focus
    padding: 0
    enter: Transition {
        NumberAnimation { property: "y"; from: sheet.parent.height; duration: 200; easing.type: Easing.OutCubic }
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        Rectangle {
            width: 32
            height: 4
            radius: 2
            color: AppTheme.outlineVariant
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            text: "Recording Info"
            font.bold: true
            font.pixelSize: 18
        }
        Repeater {
            model: sheet.rows
            delegate: RowLayout {
                required property var modelData
                spacing: 12
                Layout.fillWidth: true
                MaterialIcon {
                    name: modelData.icon
                    size: 20
                    color: AppTheme.onSurfaceVariant
                    Layout.alignment: Qt.AlignTop
                }
                ColumnLayout {
                    readonly property string label: modelData.label // the caption of its value
                    spacing: 2
                    Layout.fillWidth: true
                    Label {
                        text: modelData.label
                        font.pixelSize: 12
                        color: AppTheme.onSurfaceVariant
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        TextField {
                            objectName: "infoValue"
                            text: modelData.value
                            readOnly: true
                            selectByMouse: true
                            background: null
                            padding: 0
                            Layout.fillWidth: true
                            Accessible.name: modelData.label
                        }
                        IconButton {
                            objectName: "copyAddressButton"
                            visible: modelData.copyable === true
                            iconName: "content_copy"
                            tip: "Copy address"
                            onClicked: sheet.copyAddress()
                        }
                    }
                }
            }
        }
    }
}
