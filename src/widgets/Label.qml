import QtQuick
import QtQuick.Controls.Material as Controls

// The app's Label: the Controls one, showing its text as plain text. Text from the server or the
// user may hold markup, which Qt would render, fetching any address an <img> names. Views import
// Korvane after QtQuick.Controls, so a plain "Label" in them is this one; a view that really
// shows markup says so with its own textFormat.
Controls.Label {
    textFormat: Text.PlainText
}
