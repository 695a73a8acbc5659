import QtQuick
import Korvane

// A heading in the picker's list: upper case, small, bold and spaced.
Label {
    property string heading
    text: heading.toUpperCase()
    font.pixelSize: 11
    font.bold: true
    font.letterSpacing: 1.2
    color: AppTheme.onSurfaceVariant
    topPadding: 12
    bottomPadding: 4
    leftPadding: 16
}
