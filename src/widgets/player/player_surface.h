#pragma once

#include "widgets/player/media_player.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The video of a MediaPlayer: the picture fitted entirely inside the item ("contain"), centred,
// on black. Black while the player has nothing to show, after it closed, or without a player.
// The drawing is done by a child made for the window's scene graph once the surface is in a
// window: OpenGLVideoItem on OpenGL, SoftwareVideoItem on Qt Quick's software adaptation.
class PlayerSurface : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MediaPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
public:
    explicit PlayerSurface(QQuickItem *parent = nullptr);

    [[nodiscard]] MediaPlayer *player() const { return m_player; }
    void setPlayer(MediaPlayer *player);

    // The child that draws the video; nullptr until the surface is in a window.
    [[nodiscard]] QQuickItem *video() const { return m_video; }

    // New frames of the video taken into the window so far (what benchmarks count).
    [[nodiscard]] qint64 framesShown() const { return m_framesShown; }
    // For the video: a new frame goes into the window now (GUI thread or, while it waits, the
    // render thread).
    void frameShown() { ++m_framesShown; }

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

Q_SIGNALS:
    void playerChanged();

private:
    void redrawVideo();

    QPointer<MediaPlayer> m_player;
    QQuickItem *m_video = nullptr;
    qint64 m_framesShown = 0;
};
