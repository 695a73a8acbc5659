#include "widgets/player/player_surface.h"

#include "widgets/player/opengl_video_item.h"
#include "widgets/player/software_video_item.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

PlayerSurface::PlayerSurface(QQuickItem *parent) : QQuickItem(parent) {}

void PlayerSurface::setPlayer(MediaPlayer *player) {
    if (player == m_player)
        return;
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    if (player) {
        // The video lets go of the player's mpv instance at its next update.
        connect(player, &MediaPlayer::closed, this, &PlayerSurface::redrawVideo);
        connect(player, &QObject::destroyed, this, &PlayerSurface::redrawVideo);
    }
    redrawVideo();
    Q_EMIT playerChanged();
}

void PlayerSurface::itemChange(ItemChange change, const ItemChangeData &data) {
    QQuickItem::itemChange(change, data);
    if (change != ItemSceneChange || !data.window || m_video)
        return;
    // Every window of the process draws with the same scene graph, which the window knows
    // before it first draws.
    if (data.window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        m_video = new SoftwareVideoItem(this);
    else
        m_video = new OpenGLVideoItem(this);
    m_video->setSize(size());
}

void PlayerSurface::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_video)
        m_video->setSize(newGeometry.size());
}

void PlayerSurface::redrawVideo() {
    if (m_video)
        m_video->update();
}
