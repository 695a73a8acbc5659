#include "widgets/player/opengl_video_item.h"

#include "widgets/player/mpv_renderer.h"
#include "widgets/player/player_surface.h"

#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSGTexture>

OpenGLVideoItem::OpenGLVideoItem(PlayerSurface *surface)
    : QQuickFramebufferObject(surface), m_surface(surface) {
    // The framebuffer has the item's size, so each pixel is drawn as it is: no filtering needed.
    setSmooth(false);
}

MediaPlayer *OpenGLVideoItem::player() const {
    return m_surface->player();
}

QQuickFramebufferObject::Renderer *OpenGLVideoItem::createRenderer() const {
    return new MpvRenderer;
}

QSGNode *OpenGLVideoItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) {
    QSGNode *node = QQuickFramebufferObject::updatePaintNode(old, data);
    // The framebuffer is always opaque (black where there is no picture), but its texture comes
    // marked as having alpha, which would blend it over what lies below on every frame. A
    // texture over the same framebuffer without alpha lets the scene graph draw it opaque.
    auto *textureNode = static_cast<QSGSimpleTextureNode *>(node);
    QSGTexture *texture = textureNode ? textureNode->texture() : nullptr;
    if (texture && texture->hasAlphaChannel()) {
        auto *native = texture->nativeInterface<QNativeInterface::QSGOpenGLTexture>();
        textureNode->setTexture(QNativeInterface::QSGOpenGLTexture::fromNative(
            native->nativeTexture(), window(), texture->textureSize(), {}));
        delete texture; // the base class deletes the one the node holds when it makes another
    }
    return node;
}
