#pragma once

#include "records/korvane_event.h"
#include "records/video_recording.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QVariantMap>
#include <chrono>
#include <utility>

// One recording drawn on the day's bar; fractions of the day in [0, 1].
struct TimelineBar {
    double startFrac = 0;
    double endFrac = 0;
    bool isSelected = false;
    bool isAlarm = false;
    bool operator==(const TimelineBar &) const = default;

    // The form views pass it on in: startFrac, endFrac, isSelected, isAlarm.
    [[nodiscard]] QVariantMap toMap() const;
    [[nodiscard]] static TimelineBar fromMap(const QVariantMap &map);
};

// The stretch of the day the bar shows: all 24 hours unless zoomed in, down to 15 minutes.
// Positions on the bar ("view fractions", 0 at the left edge, 1 at the right) map to seconds of
// the day through it.
class TimelineWindow {
public:
    static constexpr double kDaySeconds = 86400;
    static constexpr double kShortestSpan = 15 * 60;

    [[nodiscard]] double start() const { return m_start; } // seconds after midnight
    [[nodiscard]] double span() const { return m_span; }   // seconds shown
    [[nodiscard]] bool isWholeDay() const { return m_span >= kDaySeconds; }
    // A stretch from `start` lasting `span` seconds, kept within the day.
    static TimelineWindow between(double start, double span);

    [[nodiscard]] double secondsAt(double viewFraction) const;
    [[nodiscard]] double viewFractionOf(double dayFraction) const;

    // Shows `factor` times as much detail (below 1: less), keeping the time under `anchor` in
    // place.
    void zoomAt(double anchor, double factor);
    // Moves the shown stretch by `viewFractions` of its width (positive: later), within the day.
    void panBy(double viewFractions);
    // Keeps `seconds` of the day in view, moving the stretch as little as needed.
    void reveal(double seconds);

private:
    void clampStart();

    double m_start = 0;
    double m_span = kDaySeconds;
};

// The rules of the 24-hour timeline of one monitor's day.
namespace DayTimeline {

// Whole seconds from `day` to `time` over a day of 86 400 seconds, clamped to [0, 1]. Every day
// counts 86 400 seconds, also those with a daylight-saving change.
[[nodiscard]] double frac(const QDateTime &day, const QDateTime &time);

// `recording`'s end, or its start plus `missingEnd` when the server gave none.
[[nodiscard]] QDateTime endOrAfter(const VideoRecording &recording,
                                   std::chrono::seconds missingEnd);

// True when an event lies within the recording (both ends included); a recording without an end
// is taken to last `eventWindow`. False for a recording without a start.
[[nodiscard]] bool isAlarmRecording(const VideoRecording &recording,
                                    const QList<KorvaneEvent> &events,
                                    std::chrono::seconds eventWindow);

// One bar per recording that has a start, in list order; a missing end draws 60 s.
[[nodiscard]] QList<TimelineBar> bars(const QDateTime &day, const QList<VideoRecording> &videos,
                                      int selectedIndex, const QList<KorvaneEvent> &events,
                                      std::chrono::seconds eventWindow);

// Where a day fraction lands across a bar `width` wide showing `window`, clamped to the bar.
[[nodiscard]] double xOf(const TimelineWindow &window, double dayFraction, double width);
// A recording's left edge and width across a bar `width` wide: at least 2 px, widened rightwards.
[[nodiscard]] std::pair<double, double> barSpan(const TimelineWindow &window,
                                                const TimelineBar &bar, double width);

// The time under a pointer at `viewFraction` of the bar's width, to the nearest whole second.
[[nodiscard]] QDateTime seekAt(const QDateTime &day, const TimelineWindow &window,
                               double viewFraction);

// The first recording, in list order, whose [start, end] holds `time` (a missing end counts as
// start + 60 s); -1 when none does.
[[nodiscard]] int recordingAt(const QList<VideoRecording> &videos, const QDateTime &time);

// The recording that plays on after `index`: the first later in the list with a start. -1 if none.
[[nodiscard]] int nextPlayable(const QList<VideoRecording> &videos, int index);

} // namespace DayTimeline
