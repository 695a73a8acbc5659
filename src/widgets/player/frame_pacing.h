#pragma once

#include <QHash>
#include <QtGlobal>

// When a window showing several videos draws. Each video asks for a redraw whenever it has a new
// frame; unsynchronised streams ask at different moments, so a grid of them would redraw the
// whole window far more often than any one stream changes. A window needs to redraw no faster
// than its fastest stream delivers frames: each frame then still reaches the screen, a little
// later at most. So a redraw waits until `intervalShare` of the fastest stream's frame interval
// has passed since the last one. A window with one video is never held back, nor is any redraw
// while a stream has just started, before its pace is known.
class FramePacing {
public:
    static constexpr double intervalShare = 0.8;
    // A stream whose last frame is older than this no longer sets the pace (stalled or gone) and
    // is forgotten.
    static constexpr qint64 staleAfterMs = 1000;

    // A new frame of `source` came at `nowMs`.
    void frameCame(const void *source, qint64 nowMs);
    // Milliseconds from `nowMs` until the window should draw; 0 to draw now.
    [[nodiscard]] qint64 delayAt(qint64 nowMs) const;
    // The window drew at `nowMs`.
    void drawn(qint64 nowMs) { m_lastDrawn = nowMs; }

    // The shortest time allowed between redraws now, in milliseconds.
    [[nodiscard]] double minimumInterval(qint64 nowMs) const;

private:
    struct Source {
        qint64 lastFrame = 0;
        double interval = 0; // smoothed; 0 until two frames came
    };
    QHash<const void *, Source> m_sources;
    qint64 m_lastDrawn = -1;
};
