import QtQuick

// The full pages a monitor opens wherever it is shown (its card, its map pin): each page is
// named once here, so every place that offers it opens the same screen. The shell holds the one
// instance, beside its page stack, and hands it out as Pages.monitorPages. (Not a singleton: a
// singleton of this module that names the module's views would make a load cycle.)
QtObject {
    function openLive(monitor) {
        return Pages.open(liveStreamPage, { monitor: monitor });
    }
    function openTimeline(monitor) {
        return Pages.open(timelinePage, { monitor: monitor });
    }
    function openTimelapse(monitor) {
        return Pages.open(timelapsePage, { monitor: monitor });
    }
    // `onClosed(changed)` runs when the page closes; `changed` is true when the monitor was saved.
    function openSettings(monitor, onClosed) {
        // A save on the page counts as a change even when the page then closes by "Back".
        let saved = false;
        const page = Pages.open(settingsPage, { monitor: monitor },
                                changed => { if (onClosed) onClosed(changed || saved); });
        if (page)
            page.savedToServer.connect(() => saved = true);
        return page;
    }

    property Component liveStreamPage: Component {
        LiveStreamScreenView {}
    }
    property Component timelinePage: Component {
        TimelineScreenView {}
    }
    property Component timelapsePage: Component {
        TimelapseScreenView {}
    }
    property Component settingsPage: Component {
        MonitorSettingsScreenView {}
    }
}
