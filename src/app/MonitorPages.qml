pragma Singleton
import QtQuick

// The full pages a monitor opens wherever it is shown (its card, its map pin): each page is
// named once here, so every place that offers it opens the same screen.
QtObject {
    function openLive(monitor) {
        return Pages.open(liveStreamPage, { monitor: monitor });
    }
    function openTimeline(monitor) {
        return Pages.open(placeholderPage, { title: "Timeline · " + monitor.name });
    }
    function openTimelapse(monitor) {
        return Pages.open(placeholderPage, { title: "Time-lapse · " + monitor.name });
    }
    // `onClosed(changed)` runs when the page closes; `changed` is true when the monitor was saved.
    function openSettings(monitor, onClosed) {
        return Pages.open(placeholderPage, { title: "Settings · " + monitor.name }, onClosed);
    }

    property Component liveStreamPage: Component {
        LiveStreamScreenView {}
    }
    property Component placeholderPage: Component {
        PagePlaceholder {}
    }
}
