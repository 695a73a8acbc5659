#pragma once

#include "records/monitor.h"
#include "records/timelapse_frame.h"
#include "screens/recordings/day_choice.h"
#include "support/load_state.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// One monitor's timelapse stills of a day: the frames newest first, the current one, and
// flip-book playback at 1 to 30 frames a second that stops on the last frame.
class TimelapseScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant monitor READ monitor WRITE setMonitor NOTIFY monitorChanged)
    Q_PROPERTY(QString title READ title NOTIFY monitorChanged)
    Q_PROPERTY(LoadState *load READ load CONSTANT)
    Q_PROPERTY(DayChoice *dayChoice READ dayChoice CONSTANT)
    // One map per frame, in display order: url, timeLabel ("HH:mm:ss"), dateTimeLabel.
    Q_PROPERTY(QVariantList frames READ frameMaps NOTIFY framesChanged)
    Q_PROPERTY(int frameCount READ frameCount NOTIFY framesChanged)
    Q_PROPERTY(QString gridNotice READ gridNotice NOTIFY framesChanged)
    Q_PROPERTY(int index READ index NOTIFY positionChanged)
    Q_PROPERTY(QString currentUrl READ currentUrl NOTIFY positionChanged)
    Q_PROPERTY(QString positionLabel READ positionLabel NOTIFY positionChanged)
    Q_PROPERTY(QString previewNotice READ previewNotice NOTIFY positionChanged)
    // The current frame and the ones after it, loaded ahead and held while they are near:
    // `loadAhead` slots, frame i in slot i % loadAhead, so that a step forward changes one slot.
    Q_PROPERTY(QStringList upcomingUrls READ upcomingUrls NOTIFY positionChanged)
    Q_PROPERTY(int loadAhead READ loadAhead CONSTANT)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    // The running playback timer's period in milliseconds; 0 while stopped.
    Q_PROPERTY(int playPeriod READ playPeriod NOTIFY playingChanged)
    Q_PROPERTY(int fps READ fps WRITE setFps NOTIFY fpsChanged)
    Q_PROPERTY(bool canSlowDown READ canSlowDown NOTIFY fpsChanged)
    Q_PROPERTY(bool canSpeedUp READ canSpeedUp NOTIFY fpsChanged)
public:
    static constexpr int kMinFps = 1;
    static constexpr int kMaxFps = 30;
    static constexpr int kDefaultFps = 4;
    static constexpr int kLoadAhead = 12;

    explicit TimelapseScreen(QObject *parent = nullptr);

    [[nodiscard]] QVariant monitor() const { return QVariant::fromValue(m_monitor); }
    // Shows today for this monitor (the first time only).
    void setMonitor(const QVariant &monitor);
    [[nodiscard]] QString title() const;
    [[nodiscard]] LoadState *load() { return &m_load; }
    [[nodiscard]] DayChoice *dayChoice() { return &m_dayChoice; }
    [[nodiscard]] const QList<TimelapseFrame> &frames() const { return m_frames; }
    [[nodiscard]] QVariantList frameMaps() const;
    [[nodiscard]] int frameCount() const { return int(m_frames.size()); }
    [[nodiscard]] QString gridNotice() const;
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] QString currentUrl() const;
    [[nodiscard]] QString positionLabel() const { return positionLabelFor(m_index, frameCount()); }
    [[nodiscard]] QString previewNotice() const;
    [[nodiscard]] QStringList upcomingUrls() const;
    [[nodiscard]] int loadAhead() const { return kLoadAhead; }
    [[nodiscard]] bool playing() const { return m_playing; }
    [[nodiscard]] int playPeriod() const { return m_playing ? m_timer.interval() : 0; }
    [[nodiscard]] int fps() const { return m_fps; }
    void setFps(int fps);
    [[nodiscard]] bool canSlowDown() const { return m_fps > kMinFps; }
    [[nodiscard]] bool canSpeedUp() const { return m_fps < kMaxFps; }

    // The rules, by themselves. Positions count from 0; -1 is "no current frame".
    // Milliseconds between frames at `fps`, to the nearest whole millisecond.
    [[nodiscard]] static int periodFor(int fps);
    // Next wraps from the last frame to the first, previous from the first (or none) to the last.
    [[nodiscard]] static int nextIndex(int index, int count);
    [[nodiscard]] static int previousIndex(int index, int count);
    // Where the current position goes once a frame is gone and `count` are left.
    [[nodiscard]] static int indexAfterRemoval(int index, int count);
    // "No frames", "{n} frames" with no current frame, else "{i} / {n}".
    [[nodiscard]] static QString positionLabelFor(int index, int count);
    // The server lists a day's frames oldest first; they are shown newest first.
    [[nodiscard]] static QList<TimelapseFrame> displayOrder(QList<TimelapseFrame> served);

    // Shows `frames`, in display order, with no current frame.
    void showFrames(QList<TimelapseFrame> frames);
    // The frame with this address is gone from the server.
    void removeFrame(const QString &url);

public Q_SLOTS:
    // Loads the chosen day's frames, with no current frame meanwhile.
    void reload();
    void startPlay();
    void stopPlay();
    void togglePlay();
    void nextFrame();
    void prevFrame();
    // A click on a thumbnail: stops playback and shows that frame.
    void selectFrame(int index);
    void slowDown() { setFps(m_fps - 1); }
    void speedUp() { setFps(m_fps + 1); }
    // One playback step: the next frame, or the end of playback on the last one.
    void advancePlayback();
    // Deletes the frame at `index` on the server (the view asked first).
    void deleteFrame(int index);

Q_SIGNALS:
    void monitorChanged();
    void framesChanged();
    void positionChanged();
    void playingChanged();
    void fpsChanged();
    // A deletion failed: the message for the user.
    void failed(const QString &message);

private:
    void setIndex(int index);
    QCoro::Task<> deleteOnServer(QString url);

    Monitor m_monitor;
    DayChoice m_dayChoice;
    LoadState m_load;
    QList<TimelapseFrame> m_frames;
    int m_index = -1;
    bool m_playing = false;
    QTimer m_timer;
    int m_fps = kDefaultFps;
};
