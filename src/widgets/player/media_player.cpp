#include "widgets/player/media_player.h"

#include "widgets/player/media_route.h"
#include "widgets/player/mpv_core.h"
#include "widgets/player/player_logging.h"
#include "widgets/player/screen_awake.h"

#include <QByteArray>
#include <mpv/client.h>
#include <vector>

namespace {

// reply_userdata of the observed properties
enum ObservedProperty : uint64_t {
    PauseProperty = 1,
    PositionProperty,
    DurationProperty,
    BufferedProperty,
    WidthProperty,
    HeightProperty,
    FormatProperty,
    DroppedProperty
};
// reply_userdata of commands whose outcome is reported
enum CommandReply : uint64_t { UnreportedCommand = 0, SaveFrameCommand = 100 };

} // namespace

MediaPlayer::MediaPlayer(QObject *parent) : QObject(parent), m_core(MpvCore::create()) {
    if (!m_core)
        return;
    mpv_handle *mpv = m_core->handle();
    mpv_request_log_messages(mpv, "warn");
    mpv_observe_property(mpv, PauseProperty, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(mpv, PositionProperty, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(mpv, DurationProperty, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(mpv, BufferedProperty, "demuxer-cache-duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(mpv, WidthProperty, "width", MPV_FORMAT_INT64);
    mpv_observe_property(mpv, HeightProperty, "height", MPV_FORMAT_INT64);
    mpv_observe_property(mpv, FormatProperty, "file-format", MPV_FORMAT_STRING);
    mpv_observe_property(mpv, DroppedProperty, "frame-drop-count", MPV_FORMAT_INT64);
    mpv_set_wakeup_callback(mpv, &MediaPlayer::wakeUp, this);
}

MediaPlayer::~MediaPlayer() {
    // Does nothing after an explicit close(), so closed() is emitted at most once.
    close();
}

void MediaPlayer::open(const QString &url) {
    if (!m_core)
        return;
    m_url = url;
    const MediaRoute &route = MediaRoute::installed();
    const QString address = route.playable ? route.playable(url) : url;
    if (m_outputReady)
        load(address);
    else
        m_pendingUrl = address;
}

void MediaPlayer::videoOutputReady() {
    if (!m_core || m_outputReady)
        return;
    // Stays set for the player's life, so later calls return early and open() loads directly.
    m_outputReady = true;
    if (!m_pendingUrl.isEmpty())
        load(std::exchange(m_pendingUrl, QString()));
}

void MediaPlayer::playOrPause() {
    if (m_core)
        command({"cycle", "pause"});
}

void MediaPlayer::seek(double seconds) {
    // Sent as text with three decimals: 12.34567 becomes "12.346". The temporary array lives until
    // command() has returned.
    if (m_core)
        command({"seek", QByteArray::number(seconds, 'f', 3).constData(), "absolute"});
}

void MediaPlayer::seekBy(double seconds) {
    if (m_core)
        command({"seek", QByteArray::number(seconds, 'f', 3).constData(), "relative"});
}

void MediaPlayer::stepFrame(bool forward) {
    if (m_core)
        command({forward ? "frame-step" : "frame-back-step"});
}

void MediaPlayer::saveFrame(const QUrl &file) {
    // Returning here sends no command, so no frameSaved() follows.
    if (!m_core || !file.isLocalFile())
        return;
    const QByteArray path = file.toLocalFile().toUtf8();
    command({"screenshot-to-file", path.constData(), "video"}, SaveFrameCommand);
}

void MediaPlayer::setLive() {
    if (!m_core)
        return;
    m_live = true;
    setMpvProperty("cache-pause", "no");
    // Nothing seeks back in a live stream: what was shown is let go at once instead of kept up
    // to mpv's 50 MiB per player (a grid of 16 grew by 3 MB a second).
    setMpvProperty("demuxer-max-back-bytes", "0");
}

void MediaPlayer::setSpeed(double speed) {
    // m_speed starts at 1, mpv's own default, so asking for 1 on a new player sends nothing.
    if (!m_core || speed == m_speed)
        return;
    m_speed = speed;
    setMpvProperty("speed", QByteArray::number(speed, 'f', 3).constData());
}

void MediaPlayer::setLightDecoding(bool light) {
    if (!m_core || light == m_lightDecoding)
        return;
    m_lightDecoding = light;
    setMpvProperty("vd-lavc-threads", light ? "1" : "0");
    // Decoder options are read when a decoder is made: choosing the video track again makes one.
    // Before the first frame shows, the decoder may exist already (the picture's size, which
    // decides this, is known) while mpv does not yet take a change of track.
    if (m_started)
        remakeDecoder();
    else
        m_remakeDecoderOnStart = true;
}

void MediaPlayer::remakeDecoder() {
    setMpvProperty("vid", "no");
    setMpvProperty("vid", "auto");
}

void MediaPlayer::close() {
    if (!m_core)
        return;
    // mpv takes the callback's lock, so once this returns no further wake-up can come.
    mpv_set_wakeup_callback(m_core->handle(), nullptr, nullptr);
    // Must come before the reset below, as command() goes through m_core.
    command({"stop"});
    // The video output may still hold the instance until it frees its render context; the last
    // owner shuts mpv down.
    m_core.reset();
    m_pendingUrl.clear();
    ScreenAwake::instance().setPlaying(this, false);
    // Emitted last, when core() already returns nullptr: the surface's next synchronisation sees
    // that and frees its render context.
    Q_EMIT closed();
}

void MediaPlayer::wakeUp(void *player) {
    // On an mpv thread: no mpv call allowed here, only hand the work to the GUI thread.
    auto *self = static_cast<MediaPlayer *>(player);
    // The exchange returns the old flag, so a burst of wake-ups queues one drain: the first finds
    // false and queues, the rest find true.
    if (!self->m_drainQueued.exchange(true))
        QMetaObject::invokeMethod(self, &MediaPlayer::drainEvents, Qt::QueuedConnection);
}

void MediaPlayer::drainEvents() {
    // Cleared before the events are read: a wake-up arriving during the loop then queues another
    // drain instead of being lost.
    m_drainQueued = false;
    // A report's receiver may close the player, which ends the loop.
    while (m_core) {
        // A timeout of 0 polls, so the GUI thread never waits here.
        const mpv_event *event = mpv_wait_event(m_core->handle(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            return;
        handleEvent(*event);
    }
}

void MediaPlayer::handleEvent(const mpv_event &event) {
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto &property = *static_cast<const mpv_event_property *>(event.data);
        // An unavailable value (no file, live stream without length) keeps the last report.
        if (event.reply_userdata == PauseProperty && property.format == MPV_FORMAT_FLAG) {
            setPlayState(m_started, *static_cast<const int *>(property.data) != 0);
        } else if (property.format == MPV_FORMAT_DOUBLE) {
            const double value = *static_cast<const double *>(property.data);
            if (event.reply_userdata == PositionProperty && value != m_position) {
                m_position = value;
                Q_EMIT positionChanged();
            } else if (event.reply_userdata == DurationProperty && value != m_duration) {
                m_duration = value;
                Q_EMIT durationChanged();
            } else if (event.reply_userdata == BufferedProperty) {
                m_bufferedAhead = value;
            }
        } else if (property.format == MPV_FORMAT_STRING) {
            formatKnown(*static_cast<const char *const *>(property.data));
        } else if (event.reply_userdata == DroppedProperty && property.format == MPV_FORMAT_INT64) {
            m_droppedFrames = *static_cast<const int64_t *>(property.data);
        } else if (property.format == MPV_FORMAT_INT64) {
            const auto value = int(*static_cast<const int64_t *>(property.data));
            QSize size = m_videoSize;
            (event.reply_userdata == WidthProperty ? size.rwidth() : size.rheight()) = value;
            if (size != m_videoSize) {
                m_videoSize = size;
                Q_EMIT videoSizeChanged();
            }
        }
        break;
    }
    case MPV_EVENT_PLAYBACK_RESTART:
        if (std::exchange(m_remakeDecoderOnStart, false))
            remakeDecoder();
        setPlayState(true, m_paused);
        setRefusal({});
        break;
    case MPV_EVENT_START_FILE:
        setPlayState(false, m_paused);
        m_bufferedAhead = 0;
        Q_EMIT loadStarted();
        break;
    case MPV_EVENT_END_FILE: {
        setPlayState(false, m_paused);
        MpvCore::fileEnded();
        const auto reason = static_cast<const mpv_event_end_file *>(event.data)->reason;
        if (reason == MPV_END_FILE_REASON_EOF)
            Q_EMIT ended();
        else if (reason == MPV_END_FILE_REASON_ERROR) {
            const MediaRoute &route = MediaRoute::installed();
            setRefusal(route.refusal ? route.refusal(m_url) : QString());
            if (route.unplayable)
                route.unplayable(m_url);
            Q_EMIT failed();
        }
        break;
    }
    case MPV_EVENT_LOG_MESSAGE: {
        if (!lcPlayer().isDebugEnabled())
            break;
        const auto &message = *static_cast<const mpv_event_log_message *>(event.data);
        // mpv quotes the addresses it opens, and those hold the sign-in's token.
        const QString text = QString::fromUtf8(message.text).trimmed();
        const MediaRoute &route = MediaRoute::installed();
        qCDebug(lcPlayer, "mpv %s %s: %s", message.level, message.prefix,
                qPrintable(route.loggable ? route.loggable(text) : text));
        break;
    }
    case MPV_EVENT_COMMAND_REPLY:
        if (event.error < 0)
            qCDebug(lcPlayer, "mpv command failed: %s", mpv_error_string(event.error));
        if (event.reply_userdata == SaveFrameCommand)
            Q_EMIT frameSaved(event.error >= 0);
        break;
    default:
        break;
    }
}

void MediaPlayer::formatKnown(const QByteArray &format) {
    // Multipart JPEG carries no timestamps: mpv makes them up at 25 frames a second and, as a
    // live camera's frames come slower, drops every one it deems late (half of them at 15 fps).
    // Shown as they come, each frame is shown once, when it arrives.
    if (m_live && (format == "mpjpeg" || format == "mjpeg")) {
        m_formatUntimed = true;
        applyUntimed();
    }
}

void MediaPlayer::setUntimed(bool untimed) {
    if (!m_core || untimed == m_untimed)
        return;
    m_untimed = untimed;
    applyUntimed();
}

void MediaPlayer::applyUntimed() {
    setMpvProperty("untimed", m_untimed || m_formatUntimed ? "yes" : "no");
}

// Signals only when the combined result changes: pausing before playback started leaves playing()
// false and emits nothing. Both flags are stored before the signal, so receivers read the new
// state.
void MediaPlayer::setPlayState(bool started, bool paused) {
    const bool wasPlaying = playing();
    m_started = started;
    m_paused = paused;
    if (playing() == wasPlaying)
        return;
    ScreenAwake::instance().setPlaying(this, playing());
    Q_EMIT playingChanged();
}

void MediaPlayer::setRefusal(const QString &refusal) {
    if (refusal == m_refusal)
        return;
    m_refusal = refusal;
    Q_EMIT refusalChanged();
}

void MediaPlayer::load(const QString &url) {
    const QByteArray address = url.toUtf8();
    command({"loadfile", address.constData()});
}

// For the string format mpv expects a pointer to the char pointer, hence the address of the
// parameter.
void MediaPlayer::setMpvProperty(const char *name, const char *value) {
    // The value is copied before the call returns.
    mpv_set_property_async(m_core->handle(), 0, name, MPV_FORMAT_STRING, &value);
}

// mpv finds the end of the arguments by a null pointer: {"cycle", "pause"} is sent as "cycle",
// "pause", nullptr. mpv copies them during the call, so the list and the callers' buffers may go
// afterwards.
void MediaPlayer::command(std::initializer_list<const char *> arguments, uint64_t reply) {
    std::vector<const char *> list(arguments);
    list.push_back(nullptr);
    mpv_command_async(m_core->handle(), reply, list.data());
}
