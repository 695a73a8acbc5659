#include "widgets/player/player_surface.h"

#include "widgets/player/mpv_renderer.h"

PlayerSurface::PlayerSurface(QQuickItem *parent) : QQuickFramebufferObject(parent) {}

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
