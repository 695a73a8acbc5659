/*
 * Turns buffer samples into a pace through two latched states, each entered above behindLimit and
 * left at caughtUp; the gap state overrides the speed-up.
 */
#include "widgets/player/live_edge.h"

LiveEdge::Pace LiveEdge::paceFor(double bufferedSeconds, qint64 stillMs) {
    if (m_pastGap)
        m_pastGap = bufferedSeconds > caughtUp;
    else
        m_pastGap = stillMs >= stillLimitMs && bufferedSeconds > behindLimit;
    if (m_pastGap) {
        m_samplesBehind = 0;
        m_catchingUp = false;
        return {1, true};
    }
    return {speedFor(bufferedSeconds), false};
}

double LiveEdge::speedFor(double bufferedSeconds) {
    if (m_catchingUp) {
        m_catchingUp = bufferedSeconds > caughtUp;
    } else if (bufferedSeconds > behindLimit) {
        // At 1.2 s buffered, four samples in a row keep normal speed; the fifth gives 3.0.
        m_catchingUp = ++m_samplesBehind >= samplesBehind;
    } else {
        m_samplesBehind = 0;
    }
    if (m_catchingUp)
        m_samplesBehind = 0;
    return m_catchingUp ? catchUpSpeed : 1.0;
}
