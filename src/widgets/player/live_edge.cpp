#include "widgets/player/live_edge.h"

double LiveEdge::skipFor(double bufferedSeconds) {
    if (bufferedSeconds <= behindLimit) {
        m_samplesBehind = 0;
        return 0;
    }
    // One sample over the limit may be a group of pictures that has just arrived whole.
    if (++m_samplesBehind < 2)
        return 0;
    m_samplesBehind = 0;
    return bufferedSeconds - keep;
}
