#pragma once

#include <QImage>

// The frames a software video surface has received and not yet drawn. The window draws its
// changed items together, at its own pace; when a frame comes late and the next one on time (a
// stream that arrives a group of pictures at a time, as its first picture takes longest to
// decode), both reach the item between two window frames, and drawing only the newer lost one
// frame in each group. Two are held, so each is drawn in a window frame of its own; a third
// means the window cannot keep up, and the oldest waiting is let go.
class FrameQueue {
public:
    void push(const QImage &frame);
    // The next frame to draw; null when none waits.
    [[nodiscard]] QImage take();
    [[nodiscard]] bool isEmpty() const { return m_oldest.isNull(); }
    void clear();

private:
    QImage m_oldest;
    QImage m_newest; // null while one frame or none waits
};
