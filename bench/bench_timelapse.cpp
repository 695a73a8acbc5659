// Two figures of the recordings screens against the demo server, in the real app window:
// 1. Timelapse playback at 30 frames a second over 300 frames: the frames actually shown per
//    second, the longest time one frame stayed on screen, and any window frame with an empty
//    preview (goals: at least 29 shown a second, never empty).
// 2. Seek latency of the recordings player, from the seek to the first window frame showing the
//    frame sought, beside the mpv command line seeking the same recording through its IPC socket
//    (median of 20 seeks each; goal: a ratio of at most 1.0).
// Run it under a display: xvfb-run -a -s "-screen 0 1600x1000x24" bench_timelapse
#include "await.h"
#include "demo_server_process.h"
#include "demo_sign_in.h"
#include "player_scene.h"
#include "screens/recordings/timelapse_image_layers.h"
#include "screens/recordings/timelapse_screen.h"
#include "services/korvane_api.h"
#include "services/session.h"
#include "ui_driver.h"
#include "widgets/player/mpv_core.h"
#include "widgets/player/player_surface.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLibrary>
#include <QLocalSocket>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mpv/client.h>
#include <optional>
#include <vector>

namespace {

constexpr int kFrames = 300;
constexpr int kSeeks = 20;
constexpr int kTimeoutMs = 20000;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The seek targets both players visit, spread over the recording.
std::vector<double> seekTargets(double duration) {
    std::vector<double> targets;
    for (int i = 0; i < kSeeks; ++i)
        targets.push_back(1.0 + std::fmod(i * 7.37, std::max(1.0, duration - 3)));
    return targets;
}

// ---- 1. timelapse playback -------------------------------------------------------------------

struct PlaybackFigures {
    int shown = 0;
    double seconds = 0;
    double longestMs = 0;
    int emptyFrames = 0;
    int windowFrames = 0;
};

// The last kFrames frames the server kept, over as many days and cameras as it takes: the demo
// server keeps a week of stills, fewer than kFrames for one camera just after midnight.
QList<TimelapseFrame> framesOfTheWeek(KorvaneApi &api, const QList<Monitor> &monitors) {
    QList<TimelapseFrame> frames;
    for (const Monitor &monitor : monitors) {
        for (int back = 0; back < 7 && frames.size() < kFrames; ++back)
            frames += TimelapseScreen::displayOrder(awaitTask(
                api.getTimelapseFrames(monitor.mid(), QDate::currentDate().addDays(-back))));
    }
    return frames.mid(0, kFrames);
}

// Plays `frames` at 30 a second on the page, from the first frame on show, and watches every
// window frame until the last frame is on show.
PlaybackFigures playTimelapse(UiDriver &ui, TimelapseScreen *screen,
                              const TimelapseImageLayers *layers,
                              const QList<TimelapseFrame> &frames) {
    screen->showFrames(frames);
    screen->setFps(30);
    screen->selectFrame(0);
    const auto shownNow = [layers] {
        if (layers->failed() || layers->front() < 0)
            return QString();
        return layers->front() == 0 ? layers->firstSource() : layers->secondSource();
    };
    PlaybackFigures figures;
    if (!QTest::qWaitFor([&] { return shownNow() == frames.first().url(); }, kTimeoutMs))
        return figures;
    QTest::qWait(500);
    QString shownUrl = frames.first().url();
    figures.shown = 1;
    QElapsedTimer clock;
    double changedAt = 0;
    QEventLoop loop;
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    const auto watch = QObject::connect(ui.window(), &QQuickWindow::frameSwapped, &loop, [&] {
        const double now = clock.nsecsElapsed() / 1e6;
        ++figures.windowFrames;
        const QString url = shownNow();
        if (url.isEmpty())
            ++figures.emptyFrames;
        if (!url.isEmpty() && url != shownUrl) {
            figures.longestMs = std::max(figures.longestMs, now - changedAt);
            shownUrl = url;
            changedAt = now;
            ++figures.shown;
        }
        if (url == frames.last().url()) {
            figures.seconds = now / 1000;
            loop.quit();
        }
    });
    clock.start();
    screen->startPlay();
    loop.exec();
    QObject::disconnect(watch);
    screen->stopPlay();
    return figures;
}

// Shown a second: the frames that followed the first, over the time until the last came.
void printPlayback(const char *name, const PlaybackFigures &f) {
    std::printf("  %-12s %3d of %d frames shown in %5.2f s = %5.1f a second (goal >= 29), "
                "longest on screen %5.1f ms, empty preview in %d of %d window frames\n",
                name, f.shown, kFrames, f.seconds, f.seconds > 0 ? (f.shown - 1) / f.seconds : 0.0,
                f.longestMs, f.emptyFrames, f.windowFrames);
}

// ---- 2. seek latency ---------------------------------------------------------------------------

// The app's player, watched through a second client of its mpv instance: mpv tells every client
// when playback restarts after a seek. With the render API, mpv counts the frame sought as shown
// once the window's renderer has drawn it, so the restart comes after that render began.
class RestartWatch {
public:
    explicit RestartWatch(mpv_handle *player) {
        static QLibrary library(QStringLiteral("mpv"), 2);
        m_create =
            reinterpret_cast<decltype(&mpv_create_client)>(library.resolve("mpv_create_client"));
        m_destroy = reinterpret_cast<decltype(&mpv_destroy)>(library.resolve("mpv_destroy"));
        if (m_create && m_destroy)
            m_client = m_create(player, "bench");
        if (m_client)
            mpv_set_wakeup_callback(m_client, &RestartWatch::wakeUp, this);
    }
    ~RestartWatch() {
        if (m_client)
            m_destroy(m_client);
    }
    [[nodiscard]] bool valid() const { return m_client; }
    // Forgets the events so far.
    void drain() {
        while (mpv_wait_event(m_client, 0)->event_id != MPV_EVENT_NONE) {
        }
        m_restarted = false;
    }
    // Reads the events that came; true once a restart was among them.
    bool restarted() {
        for (const mpv_event *event = mpv_wait_event(m_client, 0);
             event->event_id != MPV_EVENT_NONE; event = mpv_wait_event(m_client, 0))
            m_restarted = m_restarted || event->event_id == MPV_EVENT_PLAYBACK_RESTART;
        return m_restarted;
    }

private:
    // On an mpv thread: only wakes the GUI thread's event loop.
    static void wakeUp(void *) {
        QMetaObject::invokeMethod(
            qApp, [] {}, Qt::QueuedConnection);
    }

    decltype(&mpv_create_client) m_create = nullptr;
    decltype(&mpv_destroy) m_destroy = nullptr;
    mpv_handle *m_client = nullptr;
    bool m_restarted = false;
};

// The window's frames as the thread that renders reports them: when each was swapped onto the
// screen (nanoseconds on the bench's clock) and how many video frames the surface had drawn by
// then.
struct SwapLog {
    QMutex lock;
    std::vector<std::pair<qint64, qint64>> swaps;
};

// From the seek to the screen showing the frame sought: the first swap after the surface drew a
// new frame, once mpv reported the restart (so that the frame is the one sought). On OpenGL mpv
// waits for that render; on the software scene graph only for its own rendering into memory,
// and the window draws the frame after.
std::optional<double> appSeek(UiDriver &ui, MediaPlayer *player, const PlayerSurface &surface,
                              RestartWatch &watch, double target) {
    SwapLog log;
    QElapsedTimer clock;
    clock.start();
    const qint64 framesBefore = surface.framesShown();
    const auto swapped = QObject::connect(
        ui.window(), &QQuickWindow::frameSwapped, ui.window(),
        [&] {
            {
                QMutexLocker locked(&log.lock);
                log.swaps.emplace_back(clock.nsecsElapsed(), surface.framesShown());
            }
            QMetaObject::invokeMethod(
                qApp, [] {}, Qt::QueuedConnection); // wakes the loop below
        },
        Qt::DirectConnection);
    watch.drain();
    clock.restart();
    player->seek(target);
    QTimer tick; // wakes the loop below even when nothing else comes
    tick.start(5);
    QDeadlineTimer deadline(kTimeoutMs);
    bool restartSeen = false;
    std::optional<double> shown;
    while (!shown && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // mpv is asked outside the lock: the render thread may be waiting in mpv meanwhile.
        restartSeen = restartSeen || watch.restarted();
        QMutexLocker locked(&log.lock);
        for (const auto &[swap, frames] : log.swaps) {
            if (restartSeen && frames > framesBefore) {
                shown = swap / 1e6;
                break;
            }
        }
    }
    QObject::disconnect(swapped);
    return shown;
}

// The mpv command line, paused on the same recording, seeking through its IPC socket: from
// writing the command to the "playback-restart" event, which mpv sends once the frame sought is
// on screen.
class CommandLinePlayer {
public:
    // Its window as large as the app's video.
    bool start(const QString &url, QSize size) {
        m_socketPath = m_dir.filePath(QStringLiteral("mpv.sock"));
        m_mpv.start(QStringLiteral("mpv"),
                    {"--no-config", "--vo=gpu", "--gpu-api=opengl", "--gpu-sw", "--pause",
                     "--keep-open=yes",
                     QStringLiteral("--geometry=%1x%2").arg(size.width()).arg(size.height()),
                     "--msg-level=all=no", "--input-ipc-server=" + m_socketPath, url});
        if (!QTest::qWaitFor(
                [this] {
                    m_socket.connectToServer(m_socketPath);
                    return m_socket.waitForConnected(100);
                },
                kTimeoutMs))
            return false;
        // Loaded (it knows the length), then showing the frame of a first seek.
        const bool loaded = QTest::qWaitFor(
            [this] {
                send(R"({"command":["get_property","duration"]})");
                return waitFor("\"error\":\"success\"", 500);
            },
            kTimeoutMs);
        return loaded && seek(0.0).has_value();
    }
    ~CommandLinePlayer() {
        m_mpv.kill();
        m_mpv.waitForFinished();
    }
    std::optional<double> seek(double target) {
        QElapsedTimer clock;
        clock.start();
        send(QStringLiteral(R"({"command":["seek","%1","absolute"]})")
                 .arg(target, 0, 'f', 3)
                 .toUtf8());
        if (!waitFor(kRestart))
            return std::nullopt;
        return clock.nsecsElapsed() / 1e6;
    }

private:
    void send(const QByteArray &line) {
        m_socket.write(line + '\n');
        m_socket.flush();
    }
    // Reads answer and event lines until one holds `wanted`.
    bool waitFor(const char *wanted, int timeoutMs = kTimeoutMs) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            while (m_socket.canReadLine()) {
                if (m_socket.readLine().contains(wanted))
                    return true;
            }
            m_socket.waitForReadyRead(int(std::max<qint64>(1, timeoutMs - clock.elapsed())));
        }
        return false;
    }

    static constexpr const char *kRestart = "\"event\":\"playback-restart\"";

    QTemporaryDir m_dir;
    QProcess m_mpv;
    QLocalSocket m_socket;
    QString m_socketPath;
};

} // namespace

int main(int argc, char *argv[]) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    UiDriver::prepareProcess();
    QGuiApplication app(argc, argv);
    AppRuntime::prepareApplication();

    DemoServerProcess server(3);
    UiDriver ui;
    if (!startAndSignIn(server, ui, {1100, 860}))
        return 1;
    KorvaneApi &api = ui.app().session().api();
    const QList<Monitor> monitors = awaitTask(api.getMonitors());
    const Monitor monitor = monitors.first();

    // 1. Timelapse playback, twice: the first pass loads every frame from the server, the
    // second finds the full-size frames gone from the image cache again unless still held.
    const QList<TimelapseFrame> frames = framesOfTheWeek(api, monitors);
    QQuickItem *page = ui.openPage(QStringLiteral("TimelapseScreenView"),
                                   {{"monitor", QVariant::fromValue(monitor)}});
    auto *screen = page ? page->findChild<TimelapseScreen *>() : nullptr;
    auto *layers = page ? page->findChild<TimelapseImageLayers *>() : nullptr;
    if (!screen || !layers || frames.size() < kFrames ||
        !QTest::qWaitFor([&] { return screen->load()->isLoaded(); }, kTimeoutMs)) {
        std::fprintf(stderr, "timelapse: %lld frames, page %s\n", qlonglong(frames.size()),
                     screen ? "open" : "missing");
        return 1;
    }
    std::printf("timelapse playback at 30 fps over %d frames (timer period %d ms)\n", kFrames,
                TimelapseScreen::periodFor(30));
    const PlaybackFigures cold = playTimelapse(ui, screen, layers, frames);
    printPlayback("first pass", cold);
    const PlaybackFigures again = playTimelapse(ui, screen, layers, frames);
    printPlayback("second pass", again);

    // 2. Seek latency on yesterday's first recording.
    const QDate yesterday = QDate::currentDate().addDays(-1);
    const QList<VideoRecording> videos = awaitTask(api.getVideos(monitor.mid(), yesterday));
    if (videos.isEmpty()) {
        std::fprintf(stderr, "no recording yesterday\n");
        return 1;
    }
    const QString url = api.videoUrl(videos.first());
    QQuickItem *playerPage = ui.openPage(
        QStringLiteral("PlayerScreenView"),
        {{"recording", QVariant::fromValue(videos.first())}, {"title", monitor.name()}});
    QQuickItem *view = playerPage ? ui.waitFor(QStringLiteral("recordingPlayer")) : nullptr;
    MediaPlayer *player = view ? PlayerScene::playerOf(view) : nullptr;
    if (!player || !PlayerScene::waitUntilPlaying(player) ||
        !QTest::qWaitFor([&] { return player->duration() > 1; }, kTimeoutMs)) {
        std::fprintf(stderr, "the recordings player did not play\n");
        return 1;
    }
    player->playOrPause();
    const bool paused = QTest::qWaitFor([&] { return !player->playing(); }, kTimeoutMs);
    RestartWatch watch(player->core()->handle());
    const PlayerSurface *surface = view->findChild<PlayerSurface *>();
    CommandLinePlayer commandLine;
    if (!paused || !watch.valid() || !surface || !commandLine.start(url, view->size().toSize())) {
        std::fprintf(stderr, "could not watch the player or start mpv\n");
        return 1;
    }
    std::printf("seeks (target: recordings player, mpv command line)\n");
    std::vector<double> appTimes, commandLineTimes;
    for (double target : seekTargets(player->duration())) { // interleaved
        const auto ours = appSeek(ui, player, *surface, watch, target);
        const auto theirs = commandLine.seek(target);
        std::printf("  %6.3f s: %5.1f ms, %5.1f ms\n", target, ours.value_or(-1),
                    theirs.value_or(-1));
        if (!ours || !theirs) {
            std::fprintf(stderr, "a seek to %.3f s did not finish\n", target);
            return 1;
        }
        appTimes.push_back(*ours);
        commandLineTimes.push_back(*theirs);
    }
    const double ours = median(appTimes), theirs = median(commandLineTimes);
    std::printf("seek latency, median of %d seeks on a %.1f s recording (paused, video %dx%d)\n",
                kSeeks, player->duration(), int(view->width()), int(view->height()));
    std::printf("  recordings player %7.1f ms\n  mpv command line  %7.1f ms\n  ratio %.2f\n", ours,
                theirs, ours / theirs);
    return 0;
}
