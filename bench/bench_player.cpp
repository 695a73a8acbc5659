// Time to first frame and memory per player of PlayerView beside the mpv command line, for every
// live stream type of the demo server, measured in the same run (interleaved, medians). Run it
// under a display: xvfb-run -a -s "-screen 0 1600x1000x24" bench_player [runs]
#include "app/app_runtime.h"
#include "await.h"
#include "demo_server_process.h"
#include "player_scene.h"
#include "process_stats.h"
#include "services/app_logger.h"
#include "services/korvane_api.h"
#include "widgets/player/mpv_core.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

Q_IMPORT_QML_PLUGIN(KorvanePlugin)

namespace {

constexpr int timeoutMs = 20000;
constexpr int playersForMemory = 4;
const QStringList streamTypes{"hls", "mjpeg", "flv", "mp4", "h264"};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// From making a PlayerView to the window's first frame after its player reports playing.
std::optional<double> viewFirstFrame(PlayerScene &scene, QQuickItem *cell, const QString &url) {
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    QQuickItem *view = scene.addView(url, 16.0 / 9, cell);
    std::optional<double> elapsed;
    QObject::connect(PlayerScene::playerOf(view), &MediaPlayer::playingChanged, &loop, [&] {
        QObject::connect(
            scene.window(), &QQuickWindow::frameSwapped, &loop,
            [&] {
                elapsed = clock.nsecsElapsed() / 1e6;
                loop.quit();
            },
            Qt::SingleShotConnection);
    });
    loop.exec();
    delete view;
    PlayerScene::waitForNoPlayers();
    return elapsed;
}

struct CommandLineRun {
    double firstFrameMs = 0;
    double firstLineMs = 0; // mpv's first output: the program is loaded and running
    double residentMiB = 0;
};

// From starting mpv to its line saying the first video frame is shown; with memory, its
// resident size after it played on for a while.
std::optional<CommandLineRun> commandLineFirstFrame(const QString &url, bool withMemory) {
    QProcess mpv;
    mpv.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    // The same OpenGL renderer as the app (software rendering is only allowed when asked for).
    mpv.start(QStringLiteral("mpv"), {"--no-config", "--vo=gpu", "--gpu-api=opengl", "--gpu-sw",
                                      "--msg-level=all=no,cplayer=v", url});
    std::optional<CommandLineRun> run;
    double firstLine = -1;
    while (!run && mpv.waitForReadyRead(timeoutMs)) {
        if (firstLine < 0)
            firstLine = clock.nsecsElapsed() / 1e6;
        while (mpv.canReadLine()) {
            if (mpv.readLine().contains("first video frame after restart shown")) {
                run = CommandLineRun{clock.nsecsElapsed() / 1e6, firstLine, 0};
                break;
            }
        }
    }
    if (run && withMemory) {
        QTest::qWait(2000);
        run->residentMiB = residentMiB(QString::number(mpv.processId()));
    }
    mpv.kill();
    mpv.waitForFinished();
    return run;
}

// Resident growth of this process per playing PlayerView.
std::optional<double> viewMemory(PlayerScene &scene, const QList<QQuickItem *> &cells,
                                 const QString &url) {
    QTest::qWait(1000);
    const double before = residentMiB(QStringLiteral("self"));
    QList<QQuickItem *> views;
    bool playing = true;
    for (QQuickItem *cell : cells)
        views << scene.addView(url, 16.0 / 9, cell);
    for (QQuickItem *view : views)
        playing = playing && PlayerScene::waitUntilPlaying(PlayerScene::playerOf(view), timeoutMs);
    QTest::qWait(2000);
    const double after = residentMiB(QStringLiteral("self"));
    qDeleteAll(views);
    PlayerScene::waitForNoPlayers();
    if (!playing)
        return std::nullopt;
    return (after - before) / cells.size();
}

} // namespace

int main(int argc, char *argv[]) {
    AppRuntime::prepareProcess();
    QGuiApplication app(argc, argv);
    AppRuntime::prepareApplication();
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    DemoServerProcess server(5); // the first five cameras have one stream type each
    if (!server.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error()));
        return 1;
    }
    AppLogger logger;
    QNetworkAccessManager network;
    KorvaneApi api(logger, network);
    awaitTask(api.login(server.baseUrl(), server.mail(), server.password()));
    std::map<QString, QString> urls;
    for (const Monitor &monitor : awaitTask(api.getMonitors())) {
        if (streamTypes.contains(monitor.streamType()) && !urls.count(monitor.streamType()))
            urls[monitor.streamType()] = api.liveStreamUrl(monitor).value_or(QString());
    }

    // Four 640x360 cells, one view each, like four cells of the live view.
    PlayerScene scene(QSize(1280, 720));
    QList<QQuickItem *> cells;
    for (int i = 0; i < playersForMemory; ++i) {
        auto *cell = new QQuickItem(scene.window()->contentItem());
        cell->setPosition(QPointF(640 * (i % 2), 360 * (i / 2)));
        cell->setSize(QSizeF(640, 360));
        cells << cell;
    }

    std::map<QString, std::vector<double>> viewTimes, commandLineTimes, commandLineRunningTimes;
    for (int run = 0; run < runs; ++run) { // interleaved, so both see the same machine
        for (const QString &type : streamTypes) {
            const auto view = viewFirstFrame(scene, cells.first(), urls[type]);
            const auto commandLine = commandLineFirstFrame(urls[type], false);
            if (!view || !commandLine) {
                std::fprintf(stderr, "%s: no first frame\n", qPrintable(type));
                return 1;
            }
            viewTimes[type].push_back(*view);
            commandLineTimes[type].push_back(commandLine->firstFrameMs);
            commandLineRunningTimes[type].push_back(commandLine->firstFrameMs -
                                                    commandLine->firstLineMs);
        }
    }
    std::printf("time to first frame, median of %d interleaved runs\n", runs);
    std::printf("(mpv: from starting the program; mpv running: from its first output line)\n");
    std::printf("  %-6s %12s %12s %8s %12s %8s\n", "stream", "PlayerView", "mpv", "ratio",
                "mpv running", "ratio");
    for (const QString &type : streamTypes) {
        const double v = median(viewTimes[type]), c = median(commandLineTimes[type]),
                     r = median(commandLineRunningTimes[type]);
        std::printf("  %-6s %9.1f ms %9.1f ms %8.2f %9.1f ms %8.2f\n", qPrintable(type), v, c,
                    v / c, r, v / r);
    }

    std::printf("memory per player (PlayerView: growth per view of %d; mpv: one process)\n",
                playersForMemory);
    std::printf("  %-6s %12s %12s %8s\n", "stream", "PlayerView", "mpv", "ratio");
    for (const QString &type : streamTypes) {
        const auto view = viewMemory(scene, cells, urls[type]);
        const auto commandLine = commandLineFirstFrame(urls[type], true);
        if (!view || !commandLine) {
            std::fprintf(stderr, "%s: did not play\n", qPrintable(type));
            return 1;
        }
        std::printf("  %-6s %8.1f MiB %8.1f MiB %8.2f\n", qPrintable(type), *view,
                    commandLine->residentMiB, *view / commandLine->residentMiB);
    }
    return 0;
}
