#pragma once

#include <QQuickFramebufferObject>

class MediaPlayer;
class PlayerSurface;

// A PlayerSurface's video on the OpenGL scene graph: mpv draws into a framebuffer of the item's
// size on the render thread (MpvRenderer), which the scene shows as an opaque texture.
class OpenGLVideoItem : public QQuickFramebufferObject {
    Q_OBJECT
public:
    explicit OpenGLVideoItem(PlayerSurface *surface);

    [[nodiscard]] PlayerSurface *surface() const { return m_surface; }
    [[nodiscard]] MediaPlayer *player() const;

    [[nodiscard]] Renderer *createRenderer() const override;

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;

private:
    PlayerSurface *m_surface;
};
