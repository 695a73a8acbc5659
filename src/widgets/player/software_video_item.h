#pragma once

#include "widgets/player/frame_queue.h"

#include <QImage>
#include <QQuickItem>
#include <memory>

class MpvCore;
class MpvSoftwareRenderer;
class PlayerSurface;

// A PlayerSurface's video on Qt Quick's software adaptation: mpv renders frames of the item's
// size in device pixels into memory on the player threads (MpvSoftwareRenderer), and the item
// shows the newest as an opaque image, so that a new frame repaints this item alone.
class SoftwareVideoItem : public QQuickItem {
    Q_OBJECT
public:
    explicit SoftwareVideoItem(PlayerSurface *surface);
    ~SoftwareVideoItem() override;

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;

private:
    void outputReady(const MpvCore *core);
    void frameRendered(const QImage &frame);
    [[nodiscard]] std::shared_ptr<MpvCore> core() const;

    PlayerSurface *m_surface;
    std::shared_ptr<MpvSoftwareRenderer> m_renderer;
    FrameQueue m_waiting; // rendered, not yet drawn
    QImage m_frame;       // the one drawn; null shows black
    bool m_frameChanged = true;
};
