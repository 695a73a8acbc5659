import QtQuick
import QtQuick.Controls.Material
import Korvane

// A centred explanation in place of content: icon, title and message.
Column {
    property string iconName
    property alias title: titleLabel.text
    property alias message: messageLabel.text

    spacing: 0
    MaterialIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        name: parent.iconName
        size: 56
        color: AppTheme.primary
    }
    Item { width: 1; height: 16 }
    Label {
        id: titleLabel
        objectName: "noticeTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: 22
        color: AppTheme.onSurface
    }
    Item { width: 1; height: 10 }
    Label {
        id: messageLabel
        objectName: "noticeMessage"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: AppTheme.onSurfaceVariant
    }
}
