#pragma once

#include <QImage>
#include <QSize>
#include <functional>
#include <memory>
#include <mutex>

class MpvCore;
struct mpv_render_context;

// Renders a player's video into images in memory (mpv's software render target), for a scene
// graph that draws without OpenGL. The work runs on PlayerThreads::rendering(), one job at a
// time per renderer, so the GUI thread never waits for mpv: it states what it wants (which mpv
// instance, at what size) and receives finished frames through queued calls to its receiver.
// Owns the render context: made and freed on the pool, which releases the instance so that mpv
// can shut down after it. Lives as long as its receiver holds it or a job still runs.
class MpvSoftwareRenderer : public std::enable_shared_from_this<MpvSoftwareRenderer> {
public:
    struct Receiver {
        QObject *context = nullptr; // the calls below run on its thread while it exists
        std::function<void(const MpvCore *core)> outputReady; // a render context exists for core
        std::function<void(const QImage &frame)> frameRendered;
    };

    explicit MpvSoftwareRenderer(Receiver receiver);
    ~MpvSoftwareRenderer();
    MpvSoftwareRenderer(const MpvSoftwareRenderer &) = delete;
    MpvSoftwareRenderer &operator=(const MpvSoftwareRenderer &) = delete;

    // Render core's video at size (device pixels); nullptr lets go of the instance.
    void show(const std::shared_ptr<MpvCore> &core, QSize size);
    // Nothing more reaches the receiver after this returns.
    void stopDelivering();

private:
    static void frameReady(void *renderer);
    void scheduleLocked();
    void work();
    void attach(const std::shared_ptr<MpvCore> &core);
    void release();
    void render(QSize size);
    QImage &bufferFor(QSize size);
    // Runs call(receiver) on the receiver's thread, unless it stopped receiving.
    template <typename Call> void deliver(Call call);

    std::mutex m_lock; // guards the requests below, between the GUI, mpv and pool threads
    Receiver m_receiver;
    std::shared_ptr<MpvCore> m_wantedCore;
    QSize m_wantedSize;
    bool m_requestChanged = false;
    bool m_frameWaiting = false;
    bool m_scheduled = false;

    // Only the one job running touches these.
    std::shared_ptr<MpvCore> m_core;
    mpv_render_context *m_context = nullptr;
    QSize m_renderedSize; // empty until a frame was rendered from the current context
    QImage m_buffers[3];
};
