#include "widgets/player/mpv_renderer.h"

#include "widgets/player/frame_pacer.h"
#include "widgets/player/media_player.h"
#include "widgets/player/mpv_core.h"
#include "widgets/player/opengl_video_item.h"
#include "widgets/player/player_surface.h"
#include "widgets/player/player_logging.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <mpv/render_gl.h>

namespace {

void *procAddress(void *, const char *name) {
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}

} // namespace

MpvRenderer::~MpvRenderer() {
    release();
}

void MpvRenderer::synchronize(QQuickFramebufferObject *item) {
    // The GUI thread waits while this runs, so the item and its player can be read.
    if (!m_item)
        m_item = item; // once: frame callbacks read it from mpv's threads
    auto *video = static_cast<OpenGLVideoItem *>(item);
    if (m_frameWaiting.exchange(false))
        video->surface()->frameShown();
    MediaPlayer *player = video->player();
    const std::shared_ptr<MpvCore> core = player ? player->core() : nullptr;
    if (core == m_core)
        return;
    release();
    if (core && attach(core))
        QMetaObject::invokeMethod(player, &MediaPlayer::videoOutputReady, Qt::QueuedConnection);
}

bool MpvRenderer::attach(const std::shared_ptr<MpvCore> &core) {
    m_core = core; // also on failure, so that a refused instance is not tried on every frame
    mpv_opengl_init_params gl{&procAddress, nullptr};
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    const int error = mpv_render_context_create(&m_context, core->handle(), params);
    if (error < 0) {
        qCWarning(lcPlayer, "mpv render context not created: %s", mpv_error_string(error));
        m_context = nullptr;
        return false;
    }
    mpv_render_context_set_update_callback(m_context, &MpvRenderer::frameReady, this);
    return true;
}

void MpvRenderer::release() {
    if (m_context) {
        mpv_render_context_set_update_callback(m_context, nullptr, nullptr);
        mpv_render_context_free(m_context);
        m_context = nullptr;
    }
    m_core.reset(); // after the context: the instance may shut down from here on
}

void MpvRenderer::render() {
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    if (!m_context)
        return;
    QOpenGLFramebufferObject *fbo = framebufferObject();
    mpv_opengl_fbo target{static_cast<int>(fbo->handle()), fbo->width(), fbo->height(), 0};
    int flipY = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &target},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(m_context, params);
}

void MpvRenderer::frameReady(void *renderer) {
    // On an mpv thread, no mpv call allowed: the GUI thread schedules a synchronisation, which
    // renders the frame, paced with the window's other videos. The item may be gone by then, so
    // it is reached through a guard.
    auto *self = static_cast<MpvRenderer *>(renderer);
    self->m_frameWaiting = true;
    QPointer<QQuickItem> item = self->m_item;
    QMetaObject::invokeMethod(
        qApp,
        [item] {
            if (item && item->window())
                FramePacer::of(item->window())->frameCame(item);
            else if (item)
                item->update();
        },
        Qt::QueuedConnection);
}
