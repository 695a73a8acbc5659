import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// One API key in the list: its code (cut), copy button, addresses, creation time, the
// permissions that are on and whether it is limited to some monitors. A tap opens it.
AbstractButton {
    id: tile
    // A map from ApiKeysScreen.tiles.
    property var apiKey
    signal copyRequested()

    text: apiKey.shortCode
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

    contentItem: ColumnLayout {
        spacing: 6
        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            MaterialIcon {
                name: "key"
                size: 20
                color: AppTheme.primary
            }
            Label {
                objectName: "apiKeyCode"
                text: tile.apiKey.shortCode
                font.family: "monospace"
                font.pixelSize: 15
                color: AppTheme.onSurface
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            IconButton {
                objectName: "copyKeyButton"
                iconName: "content_copy"
                tip: "Copy key"
                onClicked: tile.copyRequested()
            }
            MaterialIcon {
                name: "chevron_right"
                color: AppTheme.onSurfaceVariant
            }
        }
        Label {
            objectName: "apiKeyIp"
            text: tile.apiKey.ip
            color: AppTheme.onSurfaceVariant
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        Label {
            objectName: "apiKeyTime"
            visible: tile.apiKey.time !== ""
            text: tile.apiKey.time
            font.pixelSize: 12
            color: AppTheme.onSurfaceVariant
        }
        Flow {
            visible: tile.apiKey.permissions.length > 0
            spacing: 6
            Layout.fillWidth: true
            Repeater {
                model: tile.apiKey.permissions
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
        RowLayout {
            visible: tile.apiKey.restricted
            spacing: 6
            MaterialIcon {
                name: "videocam_off"
                size: 18
                color: AppTheme.error
            }
            Label {
                objectName: "restrictedText"
                text: "Restricted Monitors"
                font.pixelSize: 13
                color: AppTheme.error
            }
        }
    }
}
