#include "widgets/player/stream_healing.h"

#include <algorithm>

void StreamHealing::opened(qint64 now) {
    m_state = State::Watching;
    m_sawFrame = false;
    m_lastSign = now;
}

void StreamHealing::progressed(qint64 now) {
    // A report from before a failure (the old load) says nothing about the next one.
    if (m_state != State::Watching)
        return;
    m_sawFrame = true;
    m_lastSign = now;
    m_attempts = 0;
}

void StreamHealing::failed(qint64 now) {
    if (m_state != State::Watching)
        return;
    m_state = State::Waiting;
    ++m_attempts;
    m_reopenAt = now + delayBefore(m_attempts);
}

void StreamHealing::setPaused(bool paused, qint64 now) {
    if (m_paused && !paused)
        m_lastSign = now;
    m_paused = paused;
}

bool StreamHealing::reopenDue(qint64 now) {
    if (m_state == State::Watching && !m_paused &&
        now - m_lastSign >= (m_sawFrame ? m_timing.stallMs : m_timing.openMs))
        failed(now);
    if (m_state != State::Waiting || now < m_reopenAt)
        return false;
    opened(now); // until the player reports loading, the open time-out runs from here
    return true;
}

qint64 StreamHealing::delayBefore(int attempt) const {
    qint64 delay = m_timing.firstDelayMs;
    for (int i = 1; i < attempt && delay < m_timing.maxDelayMs; ++i)
        delay *= 2;
    return std::min(delay, m_timing.maxDelayMs);
}
