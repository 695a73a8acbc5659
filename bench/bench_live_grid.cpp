// Sixteen live streams of the demo server for a minute each way, in one run: this app's players
// (16 LivePlayerViews in a 4x4 window, with and without cheap decoding of small views), 16 mpv
// command-line players on the same streams, and the decode limit (16 ffmpeg processes decoding
// the same streams to nothing). Prints the CPU (percent of one core) and resident memory of each
// and the ratios. Run it under a display:
//   xvfb-run -a -s "-screen 0 1600x1000x24" bench_live_grid [seconds]
// Fairness: both players decode in software and draw with OpenGL on the same display (under Xvfb
// that is Mesa's software renderer, so drawing costs CPU in both), each picture at the size of a
// 4x4 tile, without audio. A null video output would leave mpv's drawing out and is not used.
#include "app/app_runtime.h"
#include "await.h"
#include "demo_server_process.h"
#include "player_scene.h"
#include "process_stats.h"
#include "services/app_logger.h"
#include "services/korvane_api.h"

#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>
#include <cstdio>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(KorvanePlugin)

namespace {

constexpr int streams = 16;
constexpr int columns = 4;
constexpr QSize tile{400, 225};
constexpr int warmUpMs = 8000;

struct Usage {
    double cpuPercent = 0; // of one core
    double residentMiB = 0;
    double windowFps = 0; // the app's window frames a second
};

// The processes' CPU over `seconds` after a warm-up, and their resident memory at the end.
Usage measure(const QStringList &pids, int seconds) {
    QTest::qWait(warmUpMs);
    const auto total = [&] {
        double sum = 0;
        for (const QString &pid : pids)
            sum += cpuSeconds(pid);
        return sum;
    };
    const double before = total();
    QTest::qWait(seconds * 1000);
    Usage usage{(total() - before) / seconds * 100, 0};
    for (const QString &pid : pids)
        usage.residentMiB += residentMiB(pid);
    return usage;
}

Usage measureApp(PlayerScene &scene, const QList<QQuickItem *> &cells, const QStringList &urls,
                 bool cheapWhenSmall, int seconds) {
    QList<QQuickItem *> views;
    for (int i = 0; i < streams; ++i) {
        QQuickItem *view = scene.addView(urls[i], 16.0 / 9, cells[i]);
        view->setProperty("cheapWhenSmall", cheapWhenSmall);
        views << view;
    }
    int playing = 0;
    for (QQuickItem *view : views)
        playing += PlayerScene::waitUntilPlaying(PlayerScene::playerOf(view)) ? 1 : 0;
    if (playing < streams)
        std::fprintf(stderr, "only %d of %d views played\n", playing, streams);
    int windowFrames = 0;
    const auto counting = QObject::connect(scene.window(), &QQuickWindow::frameSwapped,
                                           [&windowFrames] { ++windowFrames; });
    Usage usage = measure({QStringLiteral("self")}, seconds);
    QObject::disconnect(counting);
    usage.windowFps = windowFrames / (seconds + warmUpMs / 1000.0);
    qDeleteAll(views);
    PlayerScene::waitForNoPlayers();
    return usage;
}

Usage measureProcesses(const QString &program, const QList<QStringList> &argumentLists,
                       int seconds) {
    std::vector<std::unique_ptr<QProcess>> processes;
    QStringList pids;
    for (const QStringList &arguments : argumentLists) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->start(program, arguments);
        if (process->waitForStarted())
            pids << QString::number(process->processId());
        processes.push_back(std::move(process));
    }
    const Usage usage = measure(pids, seconds);
    for (auto &process : processes) {
        process->kill();
        process->waitForFinished();
    }
    return usage;
}

void printRow(const char *what, const Usage &usage) {
    std::printf("  %-38s %8.1f %% %10.1f MiB", what, usage.cpuPercent, usage.residentMiB);
    if (usage.windowFps > 0)
        std::printf(", window drawn %.1f times a second", usage.windowFps);
    std::printf("\n");
}

} // namespace

int main(int argc, char *argv[]) {
    AppRuntime::prepareProcess();
    QGuiApplication app(argc, argv);
    AppRuntime::prepareApplication();
    const int seconds = argc > 1 ? std::max(5, atoi(argv[1])) : 60;

    DemoServerProcess server(streams);
    if (!server.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error()));
        return 1;
    }
    AppLogger logger;
    QNetworkAccessManager network;
    KorvaneApi api(logger, network);
    awaitTask(api.login(server.baseUrl(), server.mail(), server.password()));
    QStringList playable;
    for (const Monitor &monitor : awaitTask(api.getMonitors())) {
        if (const auto url = api.liveStreamUrl(monitor))
            playable << *url;
    }
    if (playable.isEmpty())
        return 1;
    QStringList urls; // every camera with a stream; the first ones again for the rest
    for (int i = 0; i < streams; ++i)
        urls << playable[i % playable.size()];

    PlayerScene scene(QSize(tile.width() * columns, tile.height() * columns), "LivePlayerView");
    QList<QQuickItem *> cells;
    for (int i = 0; i < streams; ++i) {
        auto *cell = new QQuickItem(scene.window()->contentItem());
        cell->setPosition(QPointF(tile.width() * (i % columns), tile.height() * (i / columns)));
        cell->setSize(tile);
        cells << cell;
    }

    const Usage appCheap = measureApp(scene, cells, urls, true, seconds);
    const Usage appFull = measureApp(scene, cells, urls, false, seconds);

    QList<QStringList> mpvArguments, ffmpegArguments;
    for (int i = 0; i < streams; ++i) {
        const QString geometry = QStringLiteral("%1x%2+%3+%4")
                                     .arg(tile.width())
                                     .arg(tile.height())
                                     .arg(tile.width() * (i % columns))
                                     .arg(tile.height() * (i / columns));
        mpvArguments << QStringList{"--no-config",
                                    "--no-audio",
                                    "--vo=gpu",
                                    "--gpu-api=opengl",
                                    "--gpu-sw",
                                    "--no-border",
                                    "--geometry=" + geometry,
                                    "--really-quiet",
                                    urls[i]};
        ffmpegArguments << QStringList{"-v",  "error", "-nostdin", "-i", urls[i],
                                       "-an", "-f",    "null",     "-"};
    }
    const Usage mpv = measureProcesses(QStringLiteral("mpv"), mpvArguments, seconds);
    const Usage decode = measureProcesses(QStringLiteral("ffmpeg"), ffmpegArguments, seconds);

    std::printf("%d live streams of the demo server (%d cameras with a stream), %d s each way\n",
                streams, int(playable.size()), seconds);
    std::printf("  %-38s %10s %14s\n", "", "CPU", "resident");
    printRow("app, cheap decoding of small views", appCheap);
    printRow("app, full decoding", appFull);
    printRow("16 mpv players (vo=gpu, 400x225)", mpv);
    printRow("decode limit (16 ffmpeg -f null)", decode);
    std::printf("ratios (goals: CPU <= 1.0 of mpv and <= 1.3 of the decode limit; "
                "memory <= 1.0 of mpv)\n");
    std::printf("  app CPU / mpv CPU            %6.2f\n", appCheap.cpuPercent / mpv.cpuPercent);
    std::printf("  app CPU / decode limit       %6.2f\n", appCheap.cpuPercent / decode.cpuPercent);
    std::printf("  app memory / mpv memory      %6.2f\n", appCheap.residentMiB / mpv.residentMiB);
    std::printf("  cheap / full decoding CPU    %6.2f\n", appCheap.cpuPercent / appFull.cpuPercent);
    return 0;
}
