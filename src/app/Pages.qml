pragma Singleton
import QtQuick

// Full pages pushed above the shell (a monitor's live stream, its timeline, its settings, ...).
// The shell hands over its page stack; a page closes with a result that reaches whoever opened it.
QtObject {
    property var stack: null
    property var pending: []
    onStackChanged: pending = []

    // Opens the page at `source` (a file name in this module) and calls `onClosed(result)` when
    // it closes; returns the page.
    function open(source, properties, onClosed) {
        if (!stack)
            return null;
        const page = stack.push(Qt.resolvedUrl(source), properties || {});
        if (page)
            pending.push({ page: page, onClosed: onClosed || null });
        return page;
    }

    // Closes the top page with `result` (true when it changed something on the server).
    function close(result) {
        if (!stack || stack.depth < 2)
            return;
        const entry = pending.pop();
        stack.pop();
        if (entry && entry.onClosed)
            entry.onClosed(result === true);
    }

    readonly property int depth: stack ? stack.depth - 1 : 0
}
