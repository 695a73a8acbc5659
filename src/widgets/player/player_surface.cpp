#include "widgets/player/player_surface.h"

#include "widgets/player/mpv_renderer.h"

#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSGTexture>

PlayerSurface::PlayerSurface(QQuickItem *parent) : QQuickFramebufferObject(parent) {
    // The framebuffer has the item's size, so each pixel is drawn as it is: no filtering needed.
    setSmooth(false);
}

void PlayerSurface::setPlayer(MediaPlayer *player) {
    if (player == m_player)
        return;
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    if (player) {
        // The renderer lets go of the player's mpv instance at the next synchronisation.
        connect(player, &MediaPlayer::closed, this, &QQuickItem::update);
        connect(player, &QObject::destroyed, this, &QQuickItem::update);
    }
    update();
    Q_EMIT playerChanged();
}

QQuickFramebufferObject::Renderer *PlayerSurface::createRenderer() const {
    return new MpvRenderer;
}

QSGNode *PlayerSurface::updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) {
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
