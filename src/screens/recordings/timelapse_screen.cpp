/*
 * Shows a day's stills for one monitor and plays them as a flip-book. A day change runs reload(),
 * which empties the list, requests the frames and hands them reversed to showFrames(). m_index is
 * the shared position: timer ticks, manual steps and thumbnail clicks move it through setIndex(),
 * while showFrames() and removeFrame() set it along with the list. Manual moves stop playback
 * first; deletions go to the server before the local list changes.
 */
#include "screens/recordings/timelapse_screen.h"

#include "app/app_scope.h"
#include "services/korvane_api.h"
#include "services/korvane_exception.h"
#include "services/session.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

TimelapseScreen::TimelapseScreen(QObject *parent) : QObject(parent) {
    // gridNotice() reads m_load, so a change of load state must refresh what hangs on
    // framesChanged().
    connect(&m_load, &LoadState::changed, this, &TimelapseScreen::framesChanged);
    connect(&m_dayChoice, &DayChoice::dayChanged, this, &TimelapseScreen::reload);
    // A flip-book at 30 frames a second needs its steps even; a coarse timer may drift by 5 %.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TimelapseScreen::advancePlayback);
}

void TimelapseScreen::setMonitor(const QVariant &monitor) {
    // Stored before the day is chosen, because a day change runs reload(), which puts this
    // monitor's id in its request.
    m_monitor = monitor.value<Monitor>();
    Q_EMIT monitorChanged();
    m_dayChoice.showTodayOnce();
}

QString TimelapseScreen::title() const {
    return QStringLiteral("Time-lapse · ") + m_monitor.name();
}

QVariantList TimelapseScreen::frameMaps() const {
    QVariantList maps;
    maps.reserve(m_frames.size());
    for (const TimelapseFrame &frame : m_frames)
        maps.append(QVariantMap{
            {QStringLiteral("url"), frame.url()},
            {QStringLiteral("timeLabel"), frame.time().toString(QStringLiteral("HH:mm:ss"))},
            {QStringLiteral("dateTimeLabel"),
             frame.time().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    return maps;
}

QString TimelapseScreen::gridNotice() const {
    return m_load.isLoaded() && m_frames.isEmpty()
               ? QStringLiteral("No timelapse frames for this day.")
               : QString();
}

QString TimelapseScreen::currentUrl() const {
    return m_index >= 0 && m_index < m_frames.size() ? m_frames[m_index].url() : QString();
}

QString TimelapseScreen::previewNotice() const {
    if (m_frames.isEmpty())
        return QStringLiteral("No frames for this day");
    return m_index < 0 || m_index >= m_frames.size() ? QStringLiteral("Tap a frame to preview")
                                                     : QString();
}

QStringList TimelapseScreen::upcomingUrls() const {
    QStringList ahead(kLoadAhead);
    // At index 14 the list holds frames 14 to 25, with 14 in slot 2. Moving to 15 adds frame 26,
    // which takes over slot 2 and leaves the other slots as they were. With no current frame it
    // starts at 0 and holds one frame fewer, 0 to 10; slots without a frame stay empty.
    for (int i = std::max(m_index, 0); i < m_frames.size() && i < m_index + kLoadAhead; ++i)
        ahead[i % kLoadAhead] = m_frames[i].url();
    return ahead;
}

void TimelapseScreen::setFps(int fps) {
    // Clamping before the comparison makes a step past either limit a no-op without a signal.
    fps = std::clamp(fps, kMinFps, kMaxFps);
    if (fps == m_fps)
        return;
    m_fps = fps;
    Q_EMIT fpsChanged();
}

int TimelapseScreen::periodFor(int fps) {
    // The clamp also keeps 0 out of the division. At 30 frames a second, 33.33 ms becomes 33; at
    // 7, 142.86 becomes 143.
    return int(std::lround(1000.0 / std::clamp(fps, kMinFps, kMaxFps)));
}

int TimelapseScreen::nextIndex(int index, int count) {
    if (count <= 0)
        return -1;
    // Having no current frame needs no case of its own: -1 moves to 0.
    return index + 1 < count ? index + 1 : 0;
}

int TimelapseScreen::previousIndex(int index, int count) {
    if (count <= 0)
        return -1;
    // min() brings a position beyond the list back inside: of 5 frames, 9 goes to 4, as do 0 and
    // -1.
    return index > 0 ? std::min(index, count) - 1 : count - 1;
}

int TimelapseScreen::indexAfterRemoval(int index, int count) {
    // If the current frame goes, the one after it slides into its position. Removing the last of 5
    // moves 4 to 3, and removing the only frame gives -1.
    return index < count ? index : count - 1;
}

QString TimelapseScreen::positionLabelFor(int index, int count) {
    if (count <= 0)
        return QStringLiteral("No frames");
    if (index < 0)
        return QStringLiteral("%1 frames").arg(count);
    return QStringLiteral("%1 / %2").arg(index + 1).arg(count);
}

QList<TimelapseFrame> TimelapseScreen::displayOrder(QList<TimelapseFrame> served) {
    std::reverse(served.begin(), served.end());
    return served;
}

void TimelapseScreen::showFrames(QList<TimelapseFrame> frames) {
    // Stops the timer before the list it steps through is replaced.
    stopPlay();
    m_frames = std::move(frames);
    m_index = -1;
    Q_EMIT framesChanged();
    Q_EMIT positionChanged();
}

void TimelapseScreen::removeFrame(const QString &url) {
    // Looked up by address, since positions may have shifted while the server was deleting; if a
    // reload has dropped the frame, nothing happens.
    const auto found = std::find_if(m_frames.cbegin(), m_frames.cend(),
                                    [&url](const TimelapseFrame &f) { return f.url() == url; });
    if (found == m_frames.cend())
        return;
    m_frames.erase(found);
    // Must follow the erase, as the rule expects the number of frames left.
    m_index = indexAfterRemoval(m_index, frameCount());
    Q_EMIT framesChanged();
    Q_EMIT positionChanged();
}

void TimelapseScreen::reload() {
    // Emptied at once, so the previous day's frames don't stay on show while the request runs or
    // when there is no session.
    showFrames({});
    const Session *session = AppScope::instance().session();
    if (!session)
        return;
    m_load.run(
        session->api().getTimelapseFrames(m_monitor.mid(), m_dayChoice.day()),
        [this](QList<TimelapseFrame> served) { showFrames(displayOrder(std::move(served))); });
}

void TimelapseScreen::stopPlay() {
    m_timer.stop();
    // Callers stop playback without checking whether it runs; this keeps them from sending
    // needless signals.
    if (!m_playing)
        return;
    m_playing = false;
    Q_EMIT playingChanged();
    Q_EMIT positionChanged();
}

void TimelapseScreen::startPlay() {
    if (m_frames.isEmpty())
        return;
    if (m_index < 0)
        setIndex(0);
    // The period is fixed here: a speed change counts from the next start.
    m_timer.start(periodFor(m_fps));
    // Set after the timer has started, so that listeners of playingChanged() read the new interval
    // from playPeriod().
    m_playing = true;
    Q_EMIT playingChanged();
    Q_EMIT positionChanged();
}

void TimelapseScreen::togglePlay() {
    if (m_playing)
        stopPlay();
    else
        startPlay();
}

void TimelapseScreen::advancePlayback() {
    // Unlike nextFrame(), playback does not wrap. If deletions empty the list meanwhile, the index
    // is -1, the test 0 < 0 fails and playback stops.
    if (m_index + 1 < m_frames.size())
        setIndex(m_index + 1);
    else
        stopPlay();
}

void TimelapseScreen::nextFrame() {
    if (m_frames.isEmpty())
        return;
    stopPlay();
    setIndex(nextIndex(m_index, frameCount()));
}

void TimelapseScreen::prevFrame() {
    if (m_frames.isEmpty())
        return;
    stopPlay();
    setIndex(previousIndex(m_index, frameCount()));
}

void TimelapseScreen::selectFrame(int index) {
    if (index < 0 || index >= m_frames.size())
        return;
    stopPlay();
    setIndex(index);
}

// Does no range check of its own: callers pass a position that exists in m_frames.
void TimelapseScreen::setIndex(int index) {
    if (index == m_index)
        return;
    m_index = index;
    Q_EMIT positionChanged();
}

void TimelapseScreen::deleteFrame(int index) {
    if (index >= 0 && index < m_frames.size())
        deleteOnServer(m_frames[index].url());
}

// The address is taken by value, so it stays valid across the wait even if m_frames changes.
QCoro::Task<> TimelapseScreen::deleteOnServer(QString url) {
    Session *session = AppScope::instance().session();
    if (!session)
        co_return;
    QPointer<TimelapseScreen> self(this);
    QString failure;
    try {
        co_await session->api().deleteTimelapseFrame(url);
    } catch (const KorvaneException &e) {
        failure = e.message();
    }
    // The screen may have been destroyed during the wait, so no member is touched before this
    // check.
    if (!self)
        co_return;
    // On success only this frame is taken out, so unlike a reload it neither resets the position
    // nor stops playback.
    if (!failure.isEmpty())
        Q_EMIT failed(failure);
    else
        removeFrame(url);
}
