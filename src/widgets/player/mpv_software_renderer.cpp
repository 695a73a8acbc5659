#include "widgets/player/mpv_software_renderer.h"

#include "widgets/player/mpv_core.h"
#include "widgets/player/player_logging.h"
#include "widgets/player/player_threads.h"

#include <QThreadPool>
#include <cstdlib>
#include <mpv/client.h>
#include <mpv/render.h>

namespace {

// QImage::Format_RGB32 in memory: blue, green, red, then a byte that mpv leaves undefined.
constexpr const char *pixelFormat = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "bgr0" : "0rgb";
// mpv's converters are fastest with rows and pixels aligned to 64 bytes.
constexpr qsizetype alignment = 64;

QImage alignedImage(QSize size) {
    const qsizetype stride = (qsizetype(size.width()) * 4 + alignment - 1) / alignment * alignment;
    void *pixels = std::aligned_alloc(alignment, stride * size.height());
    if (!pixels)
        return {};
    return QImage(static_cast<uchar *>(pixels), size.width(), size.height(), stride,
                  QImage::Format_RGB32, &std::free, pixels);
}

// Format_RGB32 must hold 0xff in that byte: painting the frame into the window's ARGB backing
// store copies it as it is, and a window grab (the tests' pictures) would come out transparent.
// Rows are whole blocks of `alignment` bytes (alignedImage), so the buffer is set a block at a
// time, padding included, in a loop the compiler makes vector code of; scanLine() per row would
// check for sharing each time, which cost as much as the scaling.
void makeOpaque(QImage &image) {
    constexpr qsizetype blockPixels = alignment / 4;
    auto *pixel = reinterpret_cast<quint32 *>(image.bits());
    const qsizetype blocks = image.bytesPerLine() * image.height() / alignment;
    for (qsizetype block = 0; block < blocks; ++block, pixel += blockPixels) {
        for (qsizetype i = 0; i < blockPixels; ++i)
            pixel[i] |= 0xff000000u;
    }
}

} // namespace

MpvSoftwareRenderer::MpvSoftwareRenderer(Receiver receiver) : m_receiver(std::move(receiver)) {}

MpvSoftwareRenderer::~MpvSoftwareRenderer() {
    release(); // a last job has let go already; this covers a renderer never shown
}

template <typename Call> void MpvSoftwareRenderer::deliver(Call call) {
    const std::lock_guard lock(m_lock);
    if (m_receiver.context) {
        QMetaObject::invokeMethod(
            m_receiver.context, [receiver = m_receiver, call] { call(receiver); },
            Qt::QueuedConnection);
    }
}

void MpvSoftwareRenderer::show(const std::shared_ptr<MpvCore> &core, QSize size) {
    const std::lock_guard lock(m_lock);
    if (core == m_wantedCore && size == m_wantedSize)
        return;
    m_wantedCore = core;
    m_wantedSize = size;
    m_requestChanged = true;
    scheduleLocked();
}

void MpvSoftwareRenderer::stopDelivering() {
    const std::lock_guard lock(m_lock);
    m_receiver = {};
}

void MpvSoftwareRenderer::frameReady(void *renderer) {
    // On an mpv thread, no mpv call allowed: the pool asks mpv for the frame.
    auto *self = static_cast<MpvSoftwareRenderer *>(renderer);
    const std::lock_guard lock(self->m_lock);
    self->m_frameWaiting = true;
    self->scheduleLocked();
}

void MpvSoftwareRenderer::scheduleLocked() {
    if (std::exchange(m_scheduled, true))
        return; // the running job takes the new request in before it ends
    PlayerThreads::rendering().start([self = shared_from_this()] { self->work(); });
}

void MpvSoftwareRenderer::work() {
    for (;;) {
        std::shared_ptr<MpvCore> core;
        QSize size;
        bool frameWaiting = false;
        {
            const std::lock_guard lock(m_lock);
            if (!m_requestChanged && !m_frameWaiting) {
                m_scheduled = false;
                return;
            }
            core = m_wantedCore;
            size = m_wantedSize;
            frameWaiting = std::exchange(m_frameWaiting, false);
            m_requestChanged = false;
        }
        if (core != m_core) {
            release();
            if (core)
                attach(core);
        }
        if (!m_context || size.isEmpty())
            continue;
        // mpv is told after every update callback; it answers whether a new frame is due.
        const bool newFrame =
            frameWaiting && (mpv_render_context_update(m_context) & MPV_RENDER_UPDATE_FRAME);
        const bool resized = !m_renderedSize.isEmpty() && size != m_renderedSize;
        if (newFrame || resized)
            render(size);
    }
}

void MpvSoftwareRenderer::attach(const std::shared_ptr<MpvCore> &core) {
    m_core = core; // also on failure, so that a refused instance is not tried on every frame
    mpv_handle *mpv = core->handle();
    // Frames come at the moment they are due, so that rendering never waits for that moment
    // and holds a pool thread (mpv's default sends them up to 50 ms early).
    mpv_set_property_string(mpv, "video-timing-offset", "0");
    // Scaling and conversion on the CPU, for 16 tiles of a grid: 12 % of a core with mpv's
    // defaults, 9 % with each frame on the one pool thread rendering it (the pool already spreads
    // the players over the cores), 7 % bilinear and undithered, which shows no loss at these
    // sizes.
    mpv_set_property_string(mpv, "zimg-threads", "1");
    mpv_set_property_string(mpv, "zimg-scaler", "bilinear");
    mpv_set_property_string(mpv, "zimg-dither", "no");
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    const int error = mpv_render_context_create(&m_context, mpv, params);
    if (error < 0) {
        qCWarning(lcPlayer, "mpv software render context not created: %s", mpv_error_string(error));
        m_context = nullptr;
        return;
    }
    mpv_render_context_set_update_callback(m_context, &MpvSoftwareRenderer::frameReady, this);
    deliver([ready = core.get()](const Receiver &receiver) { receiver.outputReady(ready); });
}

void MpvSoftwareRenderer::release() {
    if (m_context) {
        mpv_render_context_set_update_callback(m_context, nullptr, nullptr);
        mpv_render_context_free(m_context);
        m_context = nullptr;
    }
    m_renderedSize = {};
    m_core.reset(); // after the context: the instance may shut down from here on
}

void MpvSoftwareRenderer::render(QSize size) {
    QImage &image = bufferFor(size);
    if (image.isNull())
        return;
    int dimensions[2] = {size.width(), size.height()};
    size_t stride = size_t(image.bytesPerLine());
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, dimensions},
        {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char *>(pixelFormat)},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, image.bits()},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_render(m_context, params) < 0)
        return;
    makeOpaque(image);
    m_renderedSize = size;
    const QImage frame = image; // shared with the receiver until it lets go
    deliver([frame](const Receiver &receiver) { receiver.frameRendered(frame); });
}

QImage &MpvSoftwareRenderer::bufferFor(QSize size) {
    // A buffer the receiver no longer holds (the frame shown and the one on its way may be).
    for (QImage &buffer : m_buffers) {
        if (buffer.size() == size && buffer.isDetached())
            return buffer;
    }
    for (QImage &buffer : m_buffers) {
        if (buffer.isNull() || buffer.isDetached() || buffer.size() != size) {
            buffer = alignedImage(size);
            return buffer;
        }
    }
    m_buffers[0] = alignedImage(size); // all three still held: the receiver keeps its copies
    return m_buffers[0];
}
