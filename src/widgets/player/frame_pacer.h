#pragma once

#include "widgets/player/frame_pacing.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QQuickItem;
class QQuickWindow;

// Gathers the redraw requests of a window's videos and passes them on together, paced by
// FramePacing. One per window, made on first use and gone with the window. GUI thread only.
class FramePacer : public QObject {
    Q_OBJECT
public:
    // The window's pacer.
    [[nodiscard]] static FramePacer *of(QQuickWindow *window);

    // `video` has a new frame to show.
    void frameCame(QQuickItem *video);

private:
    explicit FramePacer(QQuickWindow *window);
    void updateWaiting();

    FramePacing m_pacing;
    QElapsedTimer m_clock;
    QTimer m_timer;
    QList<QPointer<QQuickItem>> m_waiting;
};
