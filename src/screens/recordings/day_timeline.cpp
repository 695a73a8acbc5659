/*
 * Does the arithmetic of a zoomable 24-hour bar. Recordings become fractions of the day, a window
 * maps those to positions on the bar, and pointer positions travel back through the window to a
 * time. The window keeps its span between 15 minutes and a day and its start such that it stays
 * inside the day. The remaining functions keep no state and work only on what they are given.
 */
#include "screens/recordings/day_timeline.h"

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

QVariantMap TimelineBar::toMap() const {
    return {{QStringLiteral("startFrac"), startFrac},
            {QStringLiteral("endFrac"), endFrac},
            {QStringLiteral("isSelected"), isSelected},
            {QStringLiteral("isAlarm"), isAlarm}};
}

// A missing key reads as 0 or false.
TimelineBar TimelineBar::fromMap(const QVariantMap &map) {
    return {map.value(QStringLiteral("startFrac")).toDouble(),
            map.value(QStringLiteral("endFrac")).toDouble(),
            map.value(QStringLiteral("isSelected")).toBool(),
            map.value(QStringLiteral("isAlarm")).toBool()};
}

double TimelineWindow::secondsAt(double viewFraction) const {
    return m_start + std::clamp(viewFraction, 0.0, 1.0) * m_span;
}

// Not clamped: times outside the window give values below 0 or above 1, which xOf() cuts off. For
// a window from 06:00 to 18:00, day fraction 0.75 gives (64800 - 21600) / 43200 = 1.
double TimelineWindow::viewFractionOf(double dayFraction) const {
    return (dayFraction * kDaySeconds - m_start) / m_span;
}

TimelineWindow TimelineWindow::between(double start, double span) {
    TimelineWindow window;
    // The span must be settled before the start, because clampStart() derives the latest start
    // from it.
    window.m_span = std::clamp(span, kShortestSpan, kDaySeconds);
    window.m_start = start;
    window.clampStart();
    return window;
}

// Zooming the whole day by 2 at anchor 0.5 holds 43200 s in place: the span becomes 43200 and the
// start 43200 - 21600 = 21600, so 06:00 to 18:00 is shown. Near either end of the day clampStart()
// wins and the anchored time shifts.
void TimelineWindow::zoomAt(double anchor, double factor) {
    // Written as a negation so that NaN is refused along with zero and negative factors.
    if (!(factor > 0))
        return;
    // Must be read before m_span changes, since it depends on the old span.
    const double anchored = secondsAt(anchor);
    m_span = std::clamp(m_span / factor, kShortestSpan, kDaySeconds);
    m_start = anchored - std::clamp(anchor, 0.0, 1.0) * m_span;
    clampStart();
}

void TimelineWindow::panBy(double viewFractions) {
    m_start += viewFractions * m_span;
    clampStart();
}

void TimelineWindow::reveal(double seconds) {
    if (seconds < m_start)
        m_start = seconds;
    else if (seconds > m_start + m_span)
        m_start = seconds - m_span;
    clampStart();
}

// Needs m_span to be at most a day; otherwise the upper bound would fall below the lower one,
// which std::clamp does not allow.
void TimelineWindow::clampStart() {
    m_start = std::clamp(m_start, 0.0, kDaySeconds - m_span);
}

namespace DayTimeline {

namespace {
constexpr auto kMissingEndOnBar = 60s;
}

// 06:00 gives 21600 / 86400 = 0.25; a recording begun before midnight is cut to 0.
double frac(const QDateTime &day, const QDateTime &time) {
    const double seconds = double(day.secsTo(time));
    return std::clamp(seconds / TimelineWindow::kDaySeconds, 0.0, 1.0);
}

// Without an end the start is dereferenced, so callers must first check that the recording has
// one.
QDateTime endOrAfter(const VideoRecording &recording, std::chrono::seconds missingEnd) {
    if (recording.end())
        return *recording.end();
    return recording.time()->addSecs(missingEnd.count());
}

bool isAlarmRecording(const VideoRecording &recording, const QList<KorvaneEvent> &events,
                      std::chrono::seconds eventWindow) {
    if (!recording.time())
        return false;
    const QDateTime &start = *recording.time();
    const QDateTime end = endOrAfter(recording, eventWindow);
    return std::any_of(events.begin(), events.end(), [&](const KorvaneEvent &event) {
        return event.time() >= start && event.time() <= end;
    });
}

// Skipped recordings make the result shorter than `videos`, so positions in the two lists may
// differ; selectedIndex counts in `videos`. A missing end is drawn as 60 s but tested for events
// over eventWindow.
QList<TimelineBar> bars(const QDateTime &day, const QList<VideoRecording> &videos,
                        int selectedIndex, const QList<KorvaneEvent> &events,
                        std::chrono::seconds eventWindow) {
    QList<TimelineBar> result;
    for (int i = 0; i < videos.size(); ++i) {
        const VideoRecording &video = videos[i];
        if (!video.time())
            continue;
        result.append({frac(day, *video.time()), frac(day, endOrAfter(video, kMissingEndOnBar)),
                       i == selectedIndex, isAlarmRecording(video, events, eventWindow)});
    }
    return result;
}

double xOf(const TimelineWindow &window, double dayFraction, double width) {
    return std::clamp(window.viewFractionOf(dayFraction) * width, 0.0, width);
}

std::pair<double, double> barSpan(const TimelineWindow &window, const TimelineBar &bar,
                                  double width) {
    const double left = xOf(window, bar.startFrac, width);
    const double right = xOf(window, bar.endFrac, width);
    // On a bar 864 wide showing the whole day, 60 s would be 0.6 wide and is raised to 2.
    return {left, std::max(right - left, 2.0)};
}

QDateTime seekAt(const QDateTime &day, const TimelineWindow &window, double viewFraction) {
    return day.addSecs(std::llround(window.secondsAt(viewFraction)));
}

// Both ends count, so where one recording ends at the second the next begins, the earlier in the
// list wins.
int recordingAt(const QList<VideoRecording> &videos, const QDateTime &time) {
    for (int i = 0; i < videos.size(); ++i) {
        const VideoRecording &video = videos[i];
        if (video.time() && *video.time() <= time && time <= endOrAfter(video, kMissingEndOnBar))
            return i;
    }
    return -1;
}

// An index of -1 starts the search at the first recording.
int nextPlayable(const QList<VideoRecording> &videos, int index) {
    for (int i = index + 1; i < videos.size(); ++i) {
        if (videos[i].time())
            return i;
    }
    return -1;
}

} // namespace DayTimeline
