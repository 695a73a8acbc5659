// Sixteen live streams of the demo server for a minute each way, in one run: this app's Live
// View filled 4x4 in the real window (with and without cheap decoding of small tiles), 16 mpv
// command-line players on the same streams at the size of the app's tiles, and the decode limit
// (16 ffmpeg processes decoding the same streams to nothing). Prints the CPU (percent of one
// core) and resident memory of each, how often the app's window was drawn, and the ratios.
// Run it under a display:
//   xvfb-run -a -s "-screen 0 1600x1000x24" bench_live_grid [seconds]
// Fairness: both players decode in software and draw with OpenGL on the same display (under Xvfb
// that is Mesa's software renderer, so drawing costs CPU in both), without audio. A null video
// output would leave mpv's drawing out and is not used.
#include "app/app_runtime.h"
#include "await.h"
#include "demo_server_process.h"
#include "demo_sign_in.h"
#include "player_scene.h"
#include "process_stats.h"
#include "records/monitor.h"
#include "screens/live/live_view_tab.h"
#include "services/korvane_api.h"
#include "services/session.h"
#include "ui_driver.h"
#include "widgets/player/mpv_core.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QTest>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int streams = 16;
constexpr int warmUpMs = 8000;

struct Usage {
    double cpuPercent = 0;     // of one core
    double drawingPercent = 0; // of it, in the software renderer's threads
    double residentMiB = 0;
    double windowFps = 0; // the app's window frames a second
};

// The processes' CPU over `seconds` after a warm-up, and their resident memory at the end.
Usage measure(const QStringList &pids, int seconds) {
    QTest::qWait(warmUpMs);
    const auto total = [&](double (*of)(const QString &)) {
        double sum = 0;
        for (const QString &pid : pids)
            sum += of(pid);
        return sum;
    };
    const double before = total(cpuSeconds);
    const double drawingBefore = total(softwareDrawingCpuSeconds);
    QTest::qWait(seconds * 1000);
    Usage usage;
    usage.cpuPercent = (total(cpuSeconds) - before) / seconds * 100;
    usage.drawingPercent = (total(softwareDrawingCpuSeconds) - drawingBefore) / seconds * 100;
    for (const QString &pid : pids)
        usage.residentMiB += residentMiB(pid);
    return usage;
}

// Fills the grid with the first 16 active cameras that have a live stream and returns its
// players, in cell order, once all of them play.
QList<QQuickItem *> fillGrid(UiDriver &ui) {
    auto *tab = ui.waitFor(QStringLiteral("liveViewTab"))->findChild<LiveViewTab *>();
    KorvaneApi &api = ui.app().session().api();
    tab->clearAll();
    PlayerScene::waitForNoPlayers();
    int cell = 0;
    for (const Monitor &monitor : awaitTask(api.getMonitors())) {
        if (cell < streams && isActive(monitor) && api.liveStreamUrl(monitor))
            tab->assignSlot(cell++, QVariant::fromValue(monitor));
    }
    if (!QTest::qWaitFor([] { return MpvCore::liveCount() == streams; }, 20000))
        std::fprintf(stderr, "only %d of %d cells have a player\n", MpvCore::liveCount(), streams);
    QTest::qWait(100); // the grid places new cells on its next layout pass
    QList<QQuickItem *> players(streams);
    for (QQuickItem *item : ui.visibleItems()) {
        const QString name = item->objectName();
        if (name.startsWith(QStringLiteral("cell_")) && name.endsWith(QStringLiteral("_player")))
            players[name.section(u'_', 1, 1).toInt()] = item;
    }
    int playing = 0;
    for (QQuickItem *view : players)
        playing += view && PlayerScene::waitUntilPlaying(PlayerScene::playerOf(view)) ? 1 : 0;
    if (playing < streams)
        std::fprintf(stderr, "only %d of %d cells played\n", playing, streams);
    return players;
}

Usage measureApp(UiDriver &ui, bool cheapWhenSmall, int seconds) {
    for (QQuickItem *view : fillGrid(ui)) {
        if (view)
            view->setProperty("cheapWhenSmall", cheapWhenSmall);
    }
    int windowFrames = 0;
    const auto counting = QObject::connect(ui.window(), &QQuickWindow::frameSwapped,
                                           [&windowFrames] { ++windowFrames; });
    Usage usage = measure({QStringLiteral("self")}, seconds);
    QObject::disconnect(counting);
    usage.windowFps = windowFrames / (seconds + warmUpMs / 1000.0);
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

void printRow(const QString &what, const Usage &usage) {
    std::printf("  %-38s %8.1f %% %8.1f %% %10.1f MiB", qPrintable(what), usage.cpuPercent,
                usage.drawingPercent, usage.residentMiB);
    if (usage.windowFps > 0)
        std::printf(", window drawn %.1f times a second", usage.windowFps);
    std::printf("\n");
}

} // namespace

int main(int argc, char *argv[]) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    UiDriver::prepareProcess();
    QGuiApplication app(argc, argv);
    AppRuntime::prepareApplication();
    const int seconds = argc > 1 ? std::max(5, atoi(argv[1])) : 60;

    DemoServerProcess server(32); // more than 16 of them active with a live stream
    UiDriver ui;
    if (!startAndSignIn(server, ui, {1600, 1000}))
        return 1;
    ui.click(QStringLiteral("rail_Live View"));
    ui.click(QStringLiteral("layoutChip_4"));

    const Usage appCheap = measureApp(ui, true, seconds);
    const Usage appFull = measureApp(ui, false, seconds);

    // The same streams as the cells, in windows of the cells' size and place.
    QList<QStringList> mpvArguments, ffmpegArguments;
    QSize tile;
    for (QQuickItem *view : fillGrid(ui)) {
        if (!view)
            continue;
        const QString url = view->property("url").toString();
        const QRectF place = view->mapRectToScene(view->boundingRect());
        tile = place.size().toSize();
        const QString geometry = QStringLiteral("%1x%2+%3+%4")
                                     .arg(tile.width())
                                     .arg(tile.height())
                                     .arg(int(place.x()))
                                     .arg(int(place.y()));
        mpvArguments << QStringList{"--no-config",
                                    "--no-audio",
                                    "--vo=gpu",
                                    "--gpu-api=opengl",
                                    "--gpu-sw",
                                    "--no-border",
                                    "--geometry=" + geometry,
                                    "--really-quiet",
                                    url};
        ffmpegArguments << QStringList{"-v",  "error", "-nostdin", "-i", url,
                                       "-an", "-f",    "null",     "-"};
    }
    ui.waitFor(QStringLiteral("liveViewTab"))->findChild<LiveViewTab *>()->clearAll();
    PlayerScene::waitForNoPlayers();
    const Usage mpv = measureProcesses(QStringLiteral("mpv"), mpvArguments, seconds);
    const Usage decode = measureProcesses(QStringLiteral("ffmpeg"), ffmpegArguments, seconds);

    std::printf("%d live streams of the demo server in Live View, 4x4, %d s each way\n", streams,
                seconds);
    std::printf("  %-38s %10s %10s %14s\n", "", "CPU", "drawing", "resident");
    printRow(QStringLiteral("app, cheap decoding of small tiles"), appCheap);
    printRow(QStringLiteral("app, full decoding"), appFull);
    printRow(QStringLiteral("16 mpv players (vo=gpu, %1x%2)").arg(tile.width()).arg(tile.height()),
             mpv);
    printRow(QStringLiteral("decode limit (16 ffmpeg -f null)"), decode);
    std::printf("ratios (goals: CPU <= 1.0 of mpv and <= 1.3 of the decode limit; "
                "memory <= 1.0 of mpv)\n");
    std::printf("  app CPU / mpv CPU            %6.2f\n", appCheap.cpuPercent / mpv.cpuPercent);
    std::printf("  app CPU / decode limit       %6.2f\n", appCheap.cpuPercent / decode.cpuPercent);
    std::printf("  app memory / mpv memory      %6.2f\n", appCheap.residentMiB / mpv.residentMiB);
    std::printf("  cheap / full decoding CPU    %6.2f\n", appCheap.cpuPercent / appFull.cpuPercent);
    // Without a GPU, drawing is done by the software renderer's threads. The rest is what a GPU
    // would leave: demuxing, decoding, uploading frames, and the players' own work.
    const auto beyondDrawing = [](const Usage &usage) {
        return usage.cpuPercent - usage.drawingPercent;
    };
    std::printf("  app CPU / mpv CPU beside software drawing  %6.2f\n",
                beyondDrawing(appCheap) / beyondDrawing(mpv));
    std::printf("  software drawing, app / mpv                %6.2f\n",
                appCheap.drawingPercent / mpv.drawingPercent);
    return 0;
}
