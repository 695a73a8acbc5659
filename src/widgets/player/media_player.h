#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <atomic>
#include <cstdint>
#include <memory>

class MpvCore;
struct mpv_event;

// One media player: opens an address and plays it at once, toggles pause, seeks and closes.
// Reports playing, position and duration (seconds) on the GUI thread. Every call into mpv from
// here is asynchronous; mpv's events are drained on the GUI thread when mpv signals it has some.
// Video goes to a video output (PlayerSurface) bound to this player: the address is loaded once
// that output is ready, since mpv can only show video through a render context made before.
// After close() no report arrives and mpv is shut down as soon as its output lets go of it.
class MediaPlayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    // Why the address failed because its server's certificate is not trusted; "" otherwise.
    Q_PROPERTY(QString refusal READ refusal NOTIFY refusalChanged)
public:
    explicit MediaPlayer(QObject *parent = nullptr);
    ~MediaPlayer() override;

    [[nodiscard]] bool playing() const { return m_started && !m_paused; }
    [[nodiscard]] double position() const { return m_position; }
    [[nodiscard]] double duration() const { return m_duration; }
    [[nodiscard]] const QString &refusal() const { return m_refusal; }
    [[nodiscard]] bool paused() const { return m_paused; }
    // Seconds of the stream received but not yet shown.
    [[nodiscard]] double bufferedAhead() const { return m_bufferedAhead; }
    // The decoded picture's size; empty until the first frame.
    [[nodiscard]] QSize videoSize() const { return m_videoSize; }
    // Frames decoded but not shown, as they came too late for their time, since the address
    // was loaded.
    [[nodiscard]] qint64 droppedFrames() const { return m_droppedFrames; }

    // For the video output: the mpv instance while open, nullptr once closed.
    [[nodiscard]] std::shared_ptr<MpvCore> core() const { return m_core; }
    // The video output made its render context: a pending address can be loaded now.
    void videoOutputReady();

public Q_SLOTS:
    // Opens the address through the installed MediaRoute.
    void open(const QString &url);
    void playOrPause();
    void seek(double seconds);
    // Moves by `seconds` from where playback is (negative: back).
    void seekBy(double seconds);
    // One frame on or back; playback stays paused.
    void stepFrame(bool forward);
    // Writes the picture being shown, at the video's own size, to a PNG file (a local file URL).
    void saveFrame(const QUrl &file);
    void close();

    // For live streams: playback never pauses to refill its buffer, so a late frame is shown
    // when it comes instead of holding the picture back; frames without timestamps are shown
    // as they come; what was shown is not kept for seeking back.
    void setLive();
    // Plays faster (or slower) than real time; 1 is normal.
    void setSpeed(double speed);
    // Shows each frame as soon as it is decoded instead of at its time (frames without
    // timestamps are always shown so).
    void setUntimed(bool untimed);
    // Decodes on a single thread: less work in all (no threads to hand frames between) at the
    // cost of speed per stream, which a small picture does not need. Takes effect at once (the
    // decoder is made again) or with the next address.
    void setLightDecoding(bool light);

Q_SIGNALS:
    void playingChanged();
    void positionChanged();
    void durationChanged();
    void refusalChanged();
    // Playback reached the end of the address (not a failure, not a close).
    void ended();
    // The address could not be played (refused, unreachable, broken).
    void failed();
    // Loading of an address began.
    void loadStarted();
    void videoSizeChanged();
    // The outcome of saveFrame().
    void frameSaved(bool ok);
    // The player let go of mpv; its video output should release the render context.
    void closed();

private:
    static void wakeUp(void *player);
    void drainEvents();
    void handleEvent(const mpv_event &event);
    void setPlayState(bool started, bool paused);
    void setRefusal(const QString &refusal);
    void remakeDecoder();
    void formatKnown(const QByteArray &format);
    void applyUntimed();
    void load(const QString &url);
    void command(std::initializer_list<const char *> arguments, uint64_t reply = 0);
    void setMpvProperty(const char *name, const char *value);

    std::shared_ptr<MpvCore> m_core;
    std::atomic<bool> m_drainQueued{false};
    bool m_outputReady = false;
    QString m_url; // as given to open()
    QString m_pendingUrl;
    QString m_refusal;
    bool m_started = false; // frames are flowing for the loaded address
    bool m_paused = false;
    double m_position = 0;
    double m_duration = 0;
    double m_bufferedAhead = 0;
    QSize m_videoSize;
    qint64 m_droppedFrames = 0;
    bool m_live = false;
    bool m_lightDecoding = false;
    bool m_remakeDecoderOnStart = false;
    double m_speed = 1;
    bool m_untimed = false;
    bool m_formatUntimed = false;
};
