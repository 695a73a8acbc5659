#pragma once

#include "widgets/player/media_player.h"

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>

// The video of a MediaPlayer: the picture fitted entirely inside the item ("contain"), centred,
// on black. Black while the player has nothing to show, after it closed, or without a player.
class PlayerSurface : public QQuickFramebufferObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MediaPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
public:
    explicit PlayerSurface(QQuickItem *parent = nullptr);

    [[nodiscard]] MediaPlayer *player() const { return m_player; }
    void setPlayer(MediaPlayer *player);

    [[nodiscard]] Renderer *createRenderer() const override;

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;

Q_SIGNALS:
    void playerChanged();

private:
    QPointer<MediaPlayer> m_player;
};
