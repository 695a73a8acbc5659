import QtQuick
import Korvane

// A Material icon by name; decorative, so screen readers skip it.
Text {
    property string name
    property int size: 24

    text: Icons.glyphs[name] || ""
    font.family: "Material Icons"
    font.pixelSize: size
    color: AppTheme.onSurface
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
