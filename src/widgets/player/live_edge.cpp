#include "widgets/player/live_edge.h"

double LiveEdge::speedFor(double bufferedSeconds) {
    if (m_catchingUp) {
        m_catchingUp = bufferedSeconds > caughtUp;
    } else if (bufferedSeconds > behindLimit) {
        m_catchingUp = ++m_samplesBehind >= samplesBehind;
    } else {
        m_samplesBehind = 0;
    }
    if (m_catchingUp)
        m_samplesBehind = 0;
    return m_catchingUp ? catchUpSpeed : 1.0;
}
