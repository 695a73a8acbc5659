/*
 * Turns view actions, key presses, timer ticks and socket messages into changes of m_state, then
 * rebuilds the cell model from it. rebuildCells() combines the grid, the focus, the motion marks
 * and the stream addresses, so a change to one of these has to be followed by it.
 * loadPrefsAndMonitors() reads the preferences before it requests the monitors, because the first
 * list restores the remembered cells. Cycling is fillAll() on a repeating timer.
 */
#include "screens/live/live_view_tab.h"

#include "app/app_scope.h"
#include "screens/live/live_layout.h"
#include "services/app_logger.h"
#include "services/known_servers.h"
#include "services/korvane_api.h"
#include "services/korvane_socket.h"
#include "services/session.h"
#include "support/json_text.h"

#include <QVariantMap>

namespace {

constexpr int defaultCyclePeriodMs = 20000;

std::optional<Monitor> monitorOf(const QVariant &value) {
    // A value that holds no monitor gives none, which assignSlot() passes on to empty a cell.
    if (!value.canConvert<Monitor>())
        return std::nullopt;
    return value.value<Monitor>();
}

} // namespace

LiveViewTab::LiveViewTab(QObject *parent)
    : QObject(parent),
      // The layout and cells are remembered per server.
      m_state(LiveViewStore({}, KnownServer{AppScope::instance().session()->api().base()}.key())) {
    // Sets the period only; the timer starts in toggleCycle().
    m_cycleTimer.setInterval(defaultCyclePeriodMs);
    connect(&m_cycleTimer, &QTimer::timeout, this, &LiveViewTab::fillAll);
    connect(&m_load, &LoadState::changed, this, &LiveViewTab::monitorsChanged);
    connect(&AppScope::instance().session()->socket(), &KorvaneSocket::events, this,
            &LiveViewTab::onSocketMessage);
    // Gives the model its cells for the default layout before preferences or monitors are loaded.
    rebuildCells();
}

QVariantList LiveViewTab::layouts() {
    QVariantList layouts;
    for (const LiveLayout &layout : LiveLayouts::all()) {
        layouts.append(QVariantMap{{QStringLiteral("columns"), layout.columns},
                                   {QStringLiteral("label"), layout.label},
                                   {QStringLiteral("icon"), layout.icon},
                                   {QStringLiteral("tip"), layoutTip(layout.columns)},
                                   {QStringLiteral("key"), QString::number(layout.columns)}});
    }
    return layouts;
}

QString LiveViewTab::layoutTip(int columns) {
    return QStringLiteral("%1 grid").arg(LiveLayouts::withColumns(columns).label);
}

bool LiveViewTab::panelFits(qreal windowWidth) {
    return windowWidth >= panelMinWindowWidth;
}

qreal LiveViewTab::pickerSheetHeight(qreal fraction) {
    // 0.2 gives 0.4 and 1.0 gives 0.92; values between the bounds pass unchanged.
    return std::clamp(fraction, 0.4, 0.92);
}

QString LiveViewTab::panelTip() const {
    return m_panelVisible ? QStringLiteral("Hide panel") : QStringLiteral("Show panel");
}

QString LiveViewTab::rememberTip() const {
    return remember() ? QStringLiteral("Remember Positions: On")
                      : QStringLiteral("Remember Positions: Off");
}

QString LiveViewTab::cycleTip() const {
    return cycling() ? QStringLiteral("Cycle: On (%1 s)").arg(cyclePeriod() / 1000)
                     : QStringLiteral("Cycle: Off");
}

void LiveViewTab::setPanelVisible(bool visible) {
    if (visible == m_panelVisible)
        return;
    m_panelVisible = visible;
    Q_EMIT panelVisibleChanged();
}

void LiveViewTab::setCyclePeriod(int milliseconds) {
    // On a running timer this starts the wait again with the new period. The signal is needed
    // because cycleTip() shows the period.
    m_cycleTimer.setInterval(milliseconds);
    Q_EMIT cyclingChanged();
}

bool LiveViewTab::isInGrid(const QVariant &monitor) const {
    const std::optional<Monitor> m = monitorOf(monitor);
    return m && m_state.grid().isInGrid(m->mid());
}

QSet<QString> LiveViewTab::inGridIds() const {
    QSet<QString> ids;
    for (const LiveGrid::Slot &slot : m_state.grid().slotEntries()) {
        if (slot)
            ids.insert(slot->monitor.mid());
    }
    return ids;
}

void LiveViewTab::loadPrefsAndMonitors() {
    // A store that cannot be read leaves the defaults: the tab still loads its monitors.
    if (!m_state.readPreferences()) {
        AppScope::instance().session()->logger().warn(
            QStringLiteral("Live view preferences could not be read; using the defaults"));
    }
    Q_EMIT rememberChanged();
    rebuildCells();
    loadMonitors();
}

void LiveViewTab::loadMonitors() {
    m_load.run(AppScope::instance().session()->api().getMonitors(),
               [this](QList<Monitor> monitors) {
                   // The state takes the list first, so that listeners and rebuildCells() see the
                   // new monitors and the restored cells.
                   m_state.setMonitors(std::move(monitors));
                   Q_EMIT monitorsChanged();
                   rebuildCells();
               });
}

void LiveViewTab::setRemember(bool remember) {
    m_state.setRemember(remember);
    Q_EMIT rememberChanged();
}

void LiveViewTab::setLayout(int columns) {
    m_state.setColumns(columns);
    // Keeps the focus inside a smaller grid: going from 4×4 to 2×2 moves index 10 to 3. With no
    // focus, -1 stays -1.
    m_focusedIndex = std::min(m_focusedIndex, m_state.grid().cellCount() - 1);
    rebuildCells();
}

void LiveViewTab::assignSlot(int index, const QVariant &monitor) {
    m_state.assignSlot(index, monitorOf(monitor));
    rebuildCells();
}

void LiveViewTab::chooseForCell(int index, const QString &identity, const QVariant &monitor) {
    // The cell may have been refilled, by cycling for instance, since the caller took its
    // identity. The choice is dropped then, so it can't replace a monitor the user did not pick.
    if (index < 0 || index >= m_cells.count() || m_cells.at(index).identity(index) != identity)
        return;
    assignSlot(index, monitor);
}

void LiveViewTab::addMonitor(const QVariant &monitor) {
    if (const std::optional<Monitor> m = monitorOf(monitor); m && m_state.addMonitor(*m))
        rebuildCells();
}

void LiveViewTab::removeMonitor(const QVariant &monitor) {
    if (const std::optional<Monitor> m = monitorOf(monitor); m && m_state.removeMonitor(*m))
        rebuildCells();
}

void LiveViewTab::toggleMonitor(const QVariant &monitor) {
    if (isInGrid(monitor))
        removeMonitor(monitor);
    else
        addMonitor(monitor);
}

void LiveViewTab::clearAll() {
    m_state.clearAll();
    rebuildCells();
}

void LiveViewTab::fillAll() {
    if (m_state.fillAll())
        rebuildCells();
}

void LiveViewTab::toggleCycle(bool on) {
    // Turning on fills at once instead of after the first period, and the timer then runs a full
    // period from that fill.
    m_cycleTimer.stop();
    if (on) {
        fillAll();
        m_cycleTimer.start();
    }
    Q_EMIT cyclingChanged();
}

void LiveViewTab::focusCell(int index) {
    if (index < 0 || index >= m_state.grid().cellCount() || index == m_focusedIndex)
        return;
    m_focusedIndex = index;
    rebuildCells();
}

void LiveViewTab::openFullscreen(int index) {
    if (index < 0 || index >= m_cells.count())
        return;
    const LiveCell &cell = m_cells.at(index);
    // An empty cell, or one whose stream can't be played, requests nothing.
    if (cell.monitor && !cell.url.isEmpty())
        Q_EMIT fullscreenRequested(QVariant::fromValue(*cell.monitor), cell.url);
}

LiveViewTab::KeyResult LiveViewTab::pressKey(int key) {
    switch (key) {
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
        // The digit key codes are consecutive, so Key_3 - Key_0 gives 3 columns.
        setLayout(key - Qt::Key_0);
        return KeyHandled;
    case Qt::Key_F:
        fillAll();
        return KeyHandled;
    case Qt::Key_C:
        toggleCycle(!cycling());
        return KeyHandled;
    case Qt::Key_Left:
        moveFocus(-1, 0);
        return KeyHandled;
    case Qt::Key_Right:
        moveFocus(1, 0);
        return KeyHandled;
    case Qt::Key_Up:
        moveFocus(0, -1);
        return KeyHandled;
    case Qt::Key_Down:
        moveFocus(0, 1);
        return KeyHandled;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The index is tested first because at() needs a valid one. The key counts as handled even
        // when there is nothing to open; KeyOpensFullscreen is returned only for a cell with a
        // stream address.
        if (m_focusedIndex < 0 || m_cells.at(m_focusedIndex).url.isEmpty())
            return KeyHandled;
        openFullscreen(m_focusedIndex);
        return KeyOpensFullscreen;
    case Qt::Key_Delete:
        // The empty variant holds no monitor, so the focused cell is emptied.
        if (m_focusedIndex >= 0)
            assignSlot(m_focusedIndex, {});
        return KeyHandled;
    default:
        return KeyIgnored;
    }
}

void LiveViewTab::moveFocus(int dx, int dy) {
    const int n = columns();
    // Without a focus, the first arrow key selects cell 0 whatever its direction.
    if (m_focusedIndex < 0) {
        focusCell(0);
        return;
    }
    // Movement stops at the edges and doesn't wrap. In a 3×3 grid index 5 is row 1, column 2:
    // right clamps column 3 back to 2 and stays at 5, while down gives row 2 and index 8.
    const int row = std::clamp(m_focusedIndex / n + dy, 0, n - 1);
    const int column = std::clamp(m_focusedIndex % n + dx, 0, n - 1);
    focusCell(row * n + column);
}

void LiveViewTab::onSocketMessage(const Json &message) {
    const QString kind = jsonTextOr(message, "f");
    const QString mid = jsonTextOr(message, "mid");
    if (mid.isEmpty())
        return;
    if (kind == QLatin1String("monitor_status")) {
        const std::optional<QString> status = jsonTextAt(message, "status");
        const auto known = std::find_if(m_state.monitors().begin(), m_state.monitors().end(),
                                        [&](const Monitor &m) { return m.mid() == mid; });
        // A message without a status, for an unlisted monitor or repeating the known status ends
        // here, which spares a rebuild.
        if (!status || known == m_state.monitors().end() || known->status() == *status)
            return;
        // Only the status is replaced in a copy of the raw record, so the monitor parsed from it
        // keeps its other data.
        Json raw = known->raw();
        raw["status"] = toStd(*status);
        if (m_state.updateMonitor(Monitor::fromJson(std::move(raw)))) {
            Q_EMIT monitorsChanged();
            rebuildCells();
        }
    } else if (kind == QLatin1String("detector_trigger") && m_state.grid().isInGrid(mid)) {
        // Each trigger gets a new serial, and a timer clears the mark only if its own serial is
        // still the stored one. With triggers 1 and 2 close together, timer 1 finds 2 and leaves
        // the mark, so the outline lasts until motionOutlineMs after the last trigger.
        const int serial = ++m_motionSerial;
        m_motion.insert(mid, serial);
        rebuildCells();
        // Passing `this` as context cancels the callback when the tab is destroyed.
        QTimer::singleShot(motionOutlineMs, this, [this, mid, serial] {
            if (m_motion.value(mid) != serial)
                return;
            m_motion.remove(mid);
            rebuildCells();
        });
    }
}

// Builds the whole list anew from the state and leaves it to LiveCellModel to work out which cells
// really changed, so players of unchanged cells run on.
void LiveViewTab::rebuildCells() {
    const KorvaneApi &api = AppScope::instance().session()->api();
    const QList<Monitor> &monitors = m_state.monitors();
    QList<LiveCell> cells;
    for (int i = 0; i < m_state.grid().cellCount(); ++i) {
        LiveCell cell;
        cell.focused = i == m_focusedIndex;
        if (const LiveGrid::Slot &slot = m_state.grid().slotEntries()[i]) {
            const Monitor &monitor = slot->monitor;
            cell.monitor = monitor;
            const std::optional<QString> url = api.liveStreamUrl(monitor);
            // Base64 is tested first, so such a monitor shows its notice even if an address
            // exists; the url then stays empty, which also blocks fullscreen.
            if (monitor.isBase64())
                cell.unsupportedText = QStringLiteral("b64 not supported");
            else if (!url)
                cell.unsupportedText = QStringLiteral("No stream URL");
            else
                cell.url = *url;
            // The cell's own monitor doesn't count: with one active monitor, already in this cell,
            // there is nothing to change to.
            cell.canChange = std::any_of(monitors.begin(), monitors.end(), [&](const Monitor &m) {
                return isActive(m) && m.mid() != monitor.mid();
            });
            cell.motion = m_motion.contains(monitor.mid());
        }
        cells.append(std::move(cell));
    }
    m_cells.setCells(cells);
    Q_EMIT gridChanged();
}
