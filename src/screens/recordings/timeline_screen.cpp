/*
 * Keeps the state of one monitor's day and derives what the view shows from it on each read. A
 * change of day runs startDay(), which empties the state and calls reload(); the fetched lists
 * then arrive in showDay(). The selection is an index into m_videos, so it is reset whenever that
 * list is replaced. Clicks, seeks and playback steps change the selection and cursor and emit
 * contentChanged, while zooming and panning emit only windowChanged.
 */
#include "screens/recordings/timeline_screen.h"

#include "app/app_scope.h"
#include "services/korvane_api.h"
#include "services/session.h"

#include <cmath>

namespace {

struct DayData {
    QList<VideoRecording> videos;
    QList<KorvaneEvent> events;
};

// The day's videos and events, asked for at the same time.
QCoro::Task<DayData> fetchDay(KorvaneApi &api, QString mid, QDate day) {
    // Both calls are made before the first co_await; awaiting the videos on this line would hold
    // back the request for events. The id and day are taken by value, so the coroutine keeps its
    // own copies while it is suspended.
    auto videos = api.getVideos(mid, day);
    auto events = api.getEvents(mid, day);
    DayData data;
    data.videos = co_await std::move(videos);
    data.events = co_await std::move(events);
    co_return data;
}

QString timeOfDay(double seconds) {
    // Rounding comes before the split into hours and minutes: 5399.7 becomes 5400 and reads 1:30,
    // where cutting off would give 1:29. The end of the day, 86400, reads 24:00 and not 0:00.
    const int whole = int(std::lround(seconds));
    return QStringLiteral("%1:%2").arg(whole / 3600).arg(whole / 60 % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

TimelineScreen::TimelineScreen(QObject *parent) : QObject(parent) {
    // clipsNotice() depends on the load state, so a change there must make the view read the
    // content again.
    connect(&m_load, &LoadState::changed, this, &TimelineScreen::contentChanged);
    connect(&m_dayChoice, &DayChoice::dayChanged, this, &TimelineScreen::startDay);
}

void TimelineScreen::setMonitor(const QVariant &monitor) {
    m_monitor = monitor.value<Monitor>();
    Q_EMIT monitorChanged();
    // The monitor must be stored before this call, because a dayChanged from it leads to reload(),
    // which asks for m_monitor's recordings.
    m_dayChoice.showTodayOnce();
}

QString TimelineScreen::title() const {
    return QStringLiteral("Playback · ") + m_monitor.name();
}

QString TimelineScreen::snapshotUrl() const {
    const Session *session = AppScope::instance().session();
    return session && !m_monitor.mid().isEmpty() ? session->api().snapshotUrl(m_monitor)
                                                 : QString();
}

QString TimelineScreen::clipStartLabel(const VideoRecording &recording) {
    return recording.time() ? recording.time()->toString(QStringLiteral("HH:mm:ss"))
                            : QStringLiteral("--:--");
}

QString TimelineScreen::clipDurationLabel(const VideoRecording &recording) {
    const auto duration = recording.duration();
    if (!duration)
        return {};
    // Parts of a second are cut off and minutes are not carried into hours: 125.9 seconds reads
    // "2m 5s" and 3725 seconds reads "62m 5s".
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(*duration).count();
    return QStringLiteral("%1m %2s").arg(seconds / 60).arg(seconds % 60);
}

void TimelineScreen::startDay() {
    // The selection goes before the list it points into, since selectedUrl() and others index
    // m_videos after checking only for a negative value.
    m_selected = -1;
    m_cursor.reset();
    m_videos.clear();
    m_events.clear();
    reload();
}

void TimelineScreen::reload() {
    const Session *session = AppScope::instance().session();
    if (!session)
        return;
    // Sent before the request, so that after startDay() the view drops the old day's content
    // without waiting for the answer.
    Q_EMIT contentChanged();
    m_load.run(fetchDay(session->api(), m_monitor.mid(), m_dayChoice.day()),
               [this](DayData data) { showDay(std::move(data.videos), std::move(data.events)); });
}

void TimelineScreen::showDay(QList<VideoRecording> videos, QList<KorvaneEvent> events) {
    m_videos = std::move(videos);
    m_events = std::move(events);
    // After a reload the same index may belong to another clip, so neither selection nor cursor is
    // carried over.
    m_selected = -1;
    m_cursor.reset();
    Q_EMIT contentChanged();
}

QVariantList TimelineScreen::clips() const {
    QVariantList cards;
    for (int i = 0; i < m_videos.size(); ++i) {
        const VideoRecording &video = m_videos[i];
        if (m_alarmsOnly && !DayTimeline::isAlarmRecording(video, m_events, kEventWindow))
            continue;
        // The index is the position in m_videos, not among the cards: if only the third video
        // passes the filter, its single card carries index 2, which select() can use directly.
        cards.append(QVariantMap{{QStringLiteral("index"), i},
                                 {QStringLiteral("startLabel"), clipStartLabel(video)},
                                 {QStringLiteral("durationLabel"), clipDurationLabel(video)},
                                 {QStringLiteral("selected"), i == m_selected}});
    }
    return cards;
}

QString TimelineScreen::clipsNotice() const {
    if (!m_load.isLoaded() || !clips().isEmpty())
        return {};
    return m_alarmsOnly ? QStringLiteral("No event recordings this day.")
                        : QStringLiteral("No recordings this day.");
}

QVariantList TimelineScreen::bars() const {
    QVariantList maps;
    for (const TimelineBar &bar :
         DayTimeline::bars(dayStart(), m_videos, m_selected, m_events, kEventWindow))
        maps.append(bar.toMap());
    return maps;
}

QVariantList TimelineScreen::eventFractions() const {
    QVariantList fractions;
    for (const KorvaneEvent &event : m_events)
        fractions.append(DayTimeline::frac(dayStart(), event.time()));
    return fractions;
}

double TimelineScreen::cursorFraction() const {
    // The value -1 is what the painter takes as no cursor; 0 would be midnight.
    return m_cursor ? DayTimeline::frac(dayStart(), *m_cursor) : -1;
}

QString TimelineScreen::cursorLabel() const {
    return m_cursor ? m_cursor->toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString TimelineScreen::selectedUrl() const {
    const Session *session = AppScope::instance().session();
    if (!session || m_selected < 0)
        return {};
    return session->api().videoUrl(m_videos[m_selected]);
}

QVariant TimelineScreen::selectedRecording() const {
    return m_selected < 0 ? QVariant() : QVariant::fromValue(m_videos[m_selected]);
}

void TimelineScreen::setAlarmsOnly(bool alarmsOnly) {
    if (alarmsOnly == m_alarmsOnly)
        return;
    // The selection is left alone, so the selected clip may have no card while the filter is on.
    // bars() still returns it along with the rest.
    m_alarmsOnly = alarmsOnly;
    Q_EMIT contentChanged();
}

QStringList TimelineScreen::hourLabels() const {
    if (m_window.isWholeDay())
        return {QStringLiteral("0:00"), QStringLiteral("6:00"), QStringLiteral("12:00"),
                QStringLiteral("18:00"), QStringLiteral("24:00")};
    // A window from 6:00 to 12:00 gets the labels 6:00, 7:30, 9:00, 10:30 and 12:00.
    QStringList labels;
    for (double quarter : {0.0, 0.25, 0.5, 0.75, 1.0})
        labels.append(timeOfDay(m_window.secondsAt(quarter)));
    return labels;
}

void TimelineScreen::select(int index) {
    if (index < 0 || index >= m_videos.size())
        return;
    m_selected = index;
    // A recording without a start time can still be selected, but it clears the cursor and leaves
    // the window where it is.
    m_cursor = m_videos[index].time();
    if (m_cursor)
        m_window.reveal(dayStart().secsTo(*m_cursor));
    Q_EMIT windowChanged();
    Q_EMIT contentChanged();
}

void TimelineScreen::seekAt(double viewFraction) {
    // The window is not moved here, unlike in select() and moveCursor(), so the bar stays still
    // under the pointer during a drag.
    placeCursor(DayTimeline::seekAt(dayStart(), m_window, viewFraction));
}

void TimelineScreen::moveCursor(int seconds) {
    QDateTime from = m_cursor ? *m_cursor : dayStart();
    if (!m_cursor && m_selected >= 0 && m_videos[m_selected].time())
        from = *m_videos[m_selected].time();
    // The step is held within the day: from 23:59:50, which is 86390, a step of 30 gives 86420 and
    // is cut to 86400.
    const qint64 offset = std::clamp<qint64>(dayStart().secsTo(from) + seconds, 0,
                                             qint64(TimelineWindow::kDaySeconds));
    m_window.reveal(double(offset));
    Q_EMIT windowChanged();
    placeCursor(dayStart().addSecs(offset));
}

void TimelineScreen::placeCursor(const QDateTime &time) {
    m_cursor = time;
    const int found = DayTimeline::recordingAt(m_videos, time);
    // In a gap between recordings the earlier selection stays, so moving the cursor there does not
    // unload the clip.
    if (found >= 0)
        m_selected = found;
    Q_EMIT contentChanged();
}

bool TimelineScreen::playNext() {
    const int next = DayTimeline::nextPlayable(m_videos, m_selected);
    if (next < 0)
        return false;
    select(next);
    return true;
}

bool TimelineScreen::playPrevious() {
    // Recordings without a start time are skipped. With the first clip or nothing selected the
    // loop does not run and the result is false.
    for (int i = m_selected - 1; i >= 0; --i) {
        if (m_videos[i].time()) {
            select(i);
            return true;
        }
    }
    return false;
}

void TimelineScreen::zoomAt(double anchor, double factor) {
    m_window.zoomAt(anchor, factor);
    // Bars, events and cursor are fractions of the day, not of the window, so zooming needs no
    // contentChanged.
    Q_EMIT windowChanged();
}

void TimelineScreen::panBy(double viewFractions) {
    m_window.panBy(viewFractions);
    Q_EMIT windowChanged();
}

void TimelineScreen::resetZoom() {
    m_window = TimelineWindow();
    Q_EMIT windowChanged();
}
