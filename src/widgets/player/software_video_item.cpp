#include "widgets/player/software_video_item.h"

#include "widgets/player/media_player.h"
#include "widgets/player/mpv_software_renderer.h"
#include "widgets/player/player_surface.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSGImageNode>

namespace {

QImage blackPixel() {
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

} // namespace

SoftwareVideoItem::SoftwareVideoItem(PlayerSurface *surface)
    : QQuickItem(surface), m_surface(surface),
      m_renderer(std::make_shared<MpvSoftwareRenderer>(
          MpvSoftwareRenderer::Receiver{this, [this](const MpvCore *core) { outputReady(core); },
                                        [this](const QImage &frame) { frameRendered(frame); }})) {
    setFlag(ItemHasContents);
}

SoftwareVideoItem::~SoftwareVideoItem() {
    // The renderer frees its render context on the player threads and then ends.
    m_renderer->stopDelivering();
    m_renderer->show(nullptr, {});
}

std::shared_ptr<MpvCore> SoftwareVideoItem::core() const {
    const MediaPlayer *player = m_surface->player();
    return player ? player->core() : nullptr;
}

void SoftwareVideoItem::outputReady(const MpvCore *core) {
    MediaPlayer *player = m_surface->player();
    if (player && player->core().get() == core)
        player->videoOutputReady();
}

void SoftwareVideoItem::frameRendered(const QImage &frame) {
    if (!core())
        return; // rendered before the player closed
    m_waiting.push(frame);
    // Unlike OpenGL, the software scene graph repaints only the items that changed, so frames
    // are not held back to be drawn together with other videos' (FramePacer): that saved a
    // sixtieth of a core for a grid of 16 and lost one frame in twenty.
    update();
    // A paused player's frame is one asked for (a seek, a step): the window draws it at once
    // instead of after the few milliseconds it waits to gather the changes of playing videos.
    const MediaPlayer *player = m_surface->player();
    if (player && player->paused() && window())
        QCoreApplication::postEvent(window(), new QEvent(QEvent::UpdateRequest));
}

QSGNode *SoftwareVideoItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *) {
    // The GUI thread waits while this runs, so the player can be read.
    const std::shared_ptr<MpvCore> current = core();
    const QSize pixels = (size() * window()->effectiveDevicePixelRatio()).toSize();
    // Like the OpenGL surface, mpv gets its video output once the item is shown with a size.
    if (!current || !pixels.isEmpty())
        m_renderer->show(current, pixels);
    if (!current) {
        m_waiting.clear();
        if (!m_frame.isNull()) {
            m_frame = {};
            m_frameChanged = true;
        }
    }
    if (!m_waiting.isEmpty()) {
        m_frame = m_waiting.take();
        m_frameChanged = true;
        // One frame a window frame: the next waiting one is drawn in the next.
        if (!m_waiting.isEmpty())
            QMetaObject::invokeMethod(this, &QQuickItem::update, Qt::QueuedConnection);
    }
    auto *node = static_cast<QSGImageNode *>(old);
    if (!node) {
        node = window()->createImageNode();
        // Frames have the item's size in pixels (a resize shows the last one stretched until the
        // next), so each pixel is drawn as it is.
        node->setFiltering(QSGTexture::Nearest);
        m_frameChanged = true;
    }
    if (std::exchange(m_frameChanged, false)) {
        // Opaque (RGB32), so nothing below the video is painted again with it.
        QSGTexture *previous = node->texture();
        node->setOwnsTexture(false);
        node->setTexture(
            window()->createTextureFromImage(m_frame.isNull() ? blackPixel() : m_frame));
        node->setOwnsTexture(true);
        delete previous;
        if (!m_frame.isNull())
            m_surface->frameShown();
    }
    // A frame of the item's size in pixels is drawn at exactly its size: the item's own size is
    // fractional in a grid, and drawing into a rect even a fraction of a pixel off scales the
    // whole frame, pixel by pixel, instead of copying its rows.
    const QSize frameSize = node->texture()->textureSize();
    QRectF rect = boundingRect();
    if (frameSize == pixels)
        rect.setSize(QSizeF(frameSize) / window()->effectiveDevicePixelRatio());
    node->setRect(rect);
    node->setSourceRect(QRectF(QPointF(), frameSize));
    return node;
}
