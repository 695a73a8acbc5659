import QtQuick

// A live stream: the plain view for now; the live screens, the full-screen view and the grid's
// tiles all use this one, so what live playback needs beyond a recording is added here once.
PlayerView {
}
