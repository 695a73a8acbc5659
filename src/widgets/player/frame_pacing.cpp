#include "widgets/player/frame_pacing.h"

#include <algorithm>
#include <cmath>

namespace {

// Weight of the newest interval in the smoothed one: follows a change of frame rate within a
// few frames while one late frame barely moves it.
constexpr double newestWeight = 0.2;

} // namespace

void FramePacing::frameCame(const void *source, qint64 nowMs) {
    m_sources.removeIf([nowMs, source](QHash<const void *, Source>::iterator entry) {
        return entry.key() != source && nowMs - entry->lastFrame > staleAfterMs;
    });
    auto found = m_sources.find(source);
    if (found == m_sources.end()) {
        m_sources.insert(source, {nowMs, 0});
        return;
    }
    const qint64 gap = nowMs - found->lastFrame;
    found->lastFrame = nowMs;
    if (gap > staleAfterMs) // after a stall the rate is unknown again
        found->interval = 0;
    else if (found->interval == 0)
        found->interval = double(gap);
    else
        found->interval += newestWeight * (double(gap) - found->interval);
}

double FramePacing::minimumInterval(qint64 nowMs) const {
    double fastest = 0;
    int streams = 0;
    for (const Source &source : m_sources) {
        if (nowMs - source.lastFrame > staleAfterMs)
            continue;
        if (source.interval == 0) // a stream just (re)started: its pace is not known yet
            return 0;
        fastest = fastest > 0 ? std::min(fastest, source.interval) : source.interval;
        ++streams;
    }
    // One video alone has nothing to be drawn together with, and its frames need not be regular
    // (seeking, stepping): it is drawn as its frames come.
    return streams > 1 ? fastest * intervalShare : 0;
}

qint64 FramePacing::delayAt(qint64 nowMs) const {
    if (m_lastDrawn < 0)
        return 0;
    const double due = double(m_lastDrawn) + minimumInterval(nowMs);
    return std::max<qint64>(0, qint64(std::ceil(due - double(nowMs))));
}
