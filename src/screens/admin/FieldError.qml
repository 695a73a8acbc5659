import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The validation message under a form field; takes no room while the field is valid.
Label {
    visible: text !== ""
    font.pixelSize: 12
    color: AppTheme.error
    Layout.leftMargin: 32
}
