import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// A tile of an admin list: a round badge (a letter or an icon), the title, an optional line under
// it, chips, and a trailing chevron. A tap opens what it stands for.
AbstractButton {
    id: tile
    property string badgeText
    property string badgeIcon
    property string subtitle
    property var chips: []

    focusPolicy: Qt.StrongFocus
    padding: 14
    Accessible.name: text
    Accessible.role: Accessible.Button

    background: Rectangle {
        radius: 12
        color: tile.down ? AppTheme.surfaceContainerHigh : AppTheme.surfaceContainerLow
        border.width: tile.visualFocus ? 2 : 1
        border.color: tile.visualFocus ? AppTheme.primary : AppTheme.outlineVariant
    }

    contentItem: RowLayout {
        spacing: 12
        Rectangle {
            implicitWidth: 40
            implicitHeight: 40
            radius: 20
            color: AppTheme.primaryContainer
            Layout.alignment: Qt.AlignTop
            Label {
                objectName: "tileBadge"
                anchors.centerIn: parent
                visible: tile.badgeIcon === ""
                text: tile.badgeText
                font.pixelSize: 18
                font.bold: true
                color: AppTheme.onPrimaryContainer
            }
            MaterialIcon {
                anchors.centerIn: parent
                visible: tile.badgeIcon !== ""
                name: tile.badgeIcon
                size: 22
                color: AppTheme.onPrimaryContainer
            }
        }
        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true
            Label {
                objectName: "tileTitle"
                text: tile.text
                font.pixelSize: 15
                color: AppTheme.onSurface
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Label {
                objectName: "tileSubtitle"
                visible: tile.subtitle !== ""
                text: tile.subtitle
                font.pixelSize: 13
                color: AppTheme.onSurfaceVariant
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Flow {
                visible: tile.chips.length > 0
                spacing: 6
                Layout.fillWidth: true
                Repeater {
                    model: tile.chips
                    Label {
                        required property string modelData
                        text: modelData
                        font.pixelSize: 11
                        color: AppTheme.onSecondaryContainer
                        leftPadding: 8
                        rightPadding: 8
                        topPadding: 3
                        bottomPadding: 3
                        background: Rectangle {
                            radius: 8
                            color: AppTheme.secondaryContainer
                        }
                    }
                }
            }
        }
        MaterialIcon {
            name: "chevron_right"
            color: AppTheme.onSurfaceVariant
        }
    }
}
