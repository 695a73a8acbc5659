pragma Singleton
import QtQuick

// Full pages pushed above the shell (a monitor's live stream, its timeline, its settings, ...).
// The shell hands over its page stack; a page closes with a result that reaches whoever opened it.
QtObject {
    property var stack: null
    // The pages of a monitor (MonitorPages), offered wherever a monitor is shown.
    property var monitorPages: null
    property var pending: []
    onStackChanged: pending = []

    // Builds a page from `page` (a Component) and calls `onClosed(result)` when it closes;
    // returns the page.
    function open(page: Component, properties, onClosed) {
        if (!stack)
            return null;
        const shown = stack.push(page, properties || {});
        if (shown)
            pending.push({ page: shown, onClosed: onClosed || null });
        return shown;
    }

    // Closes the top page with `result` (true when it changed something on the server).
    function close(result) {
        if (!stack || stack.depth < 2)
            return;
        if (!mayLeave(() => close(result)))
            return;
        const entry = pending.pop();
        stack.pop();
        if (entry && entry.onClosed)
            entry.onClosed(result === true);
    }

    // A page with unsaved edits may hold its closing back: its `leaveGuard(proceed)` returns true
    // to let it go now, or false after it asked the user, calling `proceed()` if they let it go.
    // With no page open, the shown destination may do the same through `destinationGuard`.
    property bool leaveConfirmed: false
    property var destinationGuard: null
    function mayLeave(proceed) {
        if (leaveConfirmed)
            return true;
        const top = stack && stack.depth >= 2 ? stack.currentItem : null;
        const guard = top ? top.leaveGuard : destinationGuard;
        if (typeof guard !== "function")
            return true;
        return guard(() => {
            leaveConfirmed = true;
            proceed();
            leaveConfirmed = false;
        });
    }

    readonly property int depth: stack ? stack.depth - 1 : 0
}
