/*
 * Collects the videos that have a new frame and updates them together when a single-shot timer
 * fires, after the delay that FramePacing gives.
 */
#include "widgets/player/frame_pacer.h"

#include <QQuickItem>
#include <QQuickWindow>

FramePacer::FramePacer(QQuickWindow *window) : QObject(window) {
    setObjectName(QStringLiteral("framePacer"));
    m_clock.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FramePacer::updateWaiting);
}

FramePacer *FramePacer::of(QQuickWindow *window) {
    auto *pacer =
        window->findChild<FramePacer *>(QStringLiteral("framePacer"), Qt::FindDirectChildrenOnly);
    return pacer ? pacer : new FramePacer(window);
}

void FramePacer::frameCame(QQuickItem *video) {
    const qint64 now = m_clock.elapsed();
    m_pacing.frameCame(video, now);
    if (!m_waiting.contains(video))
        m_waiting << video;
    // A running timer is left alone: later frames join the pending round instead of pushing it
    // back.
    if (!m_timer.isActive())
        m_timer.start(int(m_pacing.delayAt(now)));
}

void FramePacer::updateWaiting() {
    m_pacing.drawn(m_clock.elapsed());
    const QList<QPointer<QQuickItem>> waiting = std::exchange(m_waiting, {});
    // A video deleted while it waited has become null here and is skipped.
    for (const QPointer<QQuickItem> &video : waiting) {
        if (video)
            video->update();
    }
}
