#pragma once

#include <QPointer>
#include <QQuickFramebufferObject>
#include <atomic>
#include <memory>

class MpvCore;
struct mpv_render_context;

// Draws a player's video into its surface's framebuffer, on the Qt Quick render thread. Owns the
// render context: made there from the player's mpv instance and freed there, which releases the
// instance so that mpv can shut down after it. Black while there is no video.
class MpvRenderer : public QQuickFramebufferObject::Renderer {
public:
    MpvRenderer() = default;
    ~MpvRenderer() override;

protected:
    void synchronize(QQuickFramebufferObject *item) override;
    void render() override;

private:
    static void frameReady(void *renderer);
    [[nodiscard]] bool attach(const std::shared_ptr<MpvCore> &core);
    void release();

    QPointer<QQuickItem> m_item;     // set at the first synchronisation, before any frame
    std::shared_ptr<MpvCore> m_core; // the instance this renderer last bound to
    mpv_render_context *m_context = nullptr;
    std::atomic<bool> m_frameWaiting{false}; // mpv has a frame the next render draws
};
