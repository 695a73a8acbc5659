/*
 * Holds up to two frames in arrival order, filling m_oldest first.
 */
#include "widgets/player/frame_queue.h"

void FrameQueue::push(const QImage &frame) {
    if (m_oldest.isNull()) {
        m_oldest = frame;
    } else if (m_newest.isNull()) {
        m_newest = frame;
    } else {
        m_oldest = std::exchange(m_newest, frame);
    }
}

QImage FrameQueue::take() {
    // With A and B held, returns A and leaves B as oldest.
    return std::exchange(m_oldest, std::exchange(m_newest, QImage()));
}

void FrameQueue::clear() {
    m_oldest = {};
    m_newest = {};
}
