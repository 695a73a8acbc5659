// Sixteen live streams of the demo server, in one run: this app's Live View filled 4x4 in the
// real window on each scene graph (Qt Quick's software adaptation, also without cheap decoding
// of small tiles, and OpenGL), 16 mpv command-line players on the same streams at the size of
// the app's tiles (with OpenGL in software and with X11 output), and the decode limit (16
// ffmpeg processes decoding the same streams to nothing). Prints the CPU (percent of one core,
// with the app's GUI thread, its frame rendering pool and Mesa's OpenGL threads apart), the
// resident memory, how often the app's window was drawn and its tiles were updated, the load
// average at the start of each measure, and the ratios.
// Run it under a display:
//   xvfb-run -a -s "-screen 0 1600x1000x24" bench_live_grid [seconds] [--camera]
// --camera: camera-sized streams (1280x720 at 25 fps) instead of the demo's 640x360 at 15 fps.
// Each scene graph needs a process of its own, so the app runs in a child process of this one
// ("--measure-app"), signed in to the one demo server.
#include "app/app_runtime.h"
#include "await.h"
#include "demo_server_process.h"
#include "demo_sign_in.h"
#include "live_grid_fill.h"
#include "player_scene.h"
#include "process_stats.h"
#include "records/monitor.h"
#include "screens/live/live_view_tab.h"
#include "services/korvane_api.h"
#include "services/session.h"
#include "ui_driver.h"
#include "widgets/player/mpv_core.h"
#include "widgets/player/player_surface.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

namespace {

constexpr int streams = 16;
constexpr int warmUpMs = 8000;
const QString measureAppOption = QStringLiteral("--measure-app");

struct Usage {
    double cpuPercent = 0;     // of one core
    double guiPercent = 0;     // of it, on the GUI thread (the software scene graph draws there)
    double poolPercent = 0;    // in the player's pool (mpv's software rendering of frames)
    double drawingPercent = 0; // in Mesa's OpenGL threads (software drawing where no GPU)
    double residentMiB = 0;
    double loadAverage = 0; // of the machine, at the start
    double windowFps = 0;   // the app's window frames a second
    double slowestTileFps = 0;
    double meanTileFps = 0;

    [[nodiscard]] QString toLine() const {
        return QStringLiteral("usage %1 %2 %3 %4 %5 %6 %7 %8 %9")
            .arg(cpuPercent)
            .arg(guiPercent)
            .arg(poolPercent)
            .arg(drawingPercent)
            .arg(residentMiB)
            .arg(loadAverage)
            .arg(windowFps)
            .arg(slowestTileFps)
            .arg(meanTileFps);
    }
    static Usage fromLine(const QString &line) {
        const QStringList v = line.split(u' ');
        return {v.value(1).toDouble(), v.value(2).toDouble(), v.value(3).toDouble(),
                v.value(4).toDouble(), v.value(5).toDouble(), v.value(6).toDouble(),
                v.value(7).toDouble(), v.value(8).toDouble(), v.value(9).toDouble()};
    }
};

// The CPU seconds of the processes so far: all, GUI threads, pool threads, Mesa's threads.
struct CpuTotals {
    double all = 0, gui = 0, pool = 0, drawing = 0;

    static CpuTotals of(const QStringList &pids) {
        CpuTotals totals;
        for (const QString &pid : pids) {
            const QString main = pid == QStringLiteral("self")
                                     ? QString::number(QCoreApplication::applicationPid())
                                     : pid;
            totals.all += cpuSeconds(pid);
            totals.gui += threadsCpuSeconds(
                pid, [&main](const QString &task, const QByteArray &) { return task == main; });
            totals.pool += threadsCpuSeconds(pid, [](const QString &, const QByteArray &name) {
                return name == "Thread (pooled)";
            });
            totals.drawing += softwareDrawingCpuSeconds(pid);
        }
        return totals;
    }
};

// The processes' CPU over `seconds` after a warm-up, and their resident memory at the end.
// `atStart` runs when the measure starts.
Usage measure(const QStringList &pids, int seconds, const std::function<void()> &atStart = {}) {
    QTest::qWait(warmUpMs);
    Usage usage;
    usage.loadAverage = loadAverage();
    if (atStart)
        atStart();
    const CpuTotals before = CpuTotals::of(pids);
    QTest::qWait(seconds * 1000);
    const CpuTotals after = CpuTotals::of(pids);
    const auto percent = [seconds](double from, double to) { return (to - from) / seconds * 100; };
    usage.cpuPercent = percent(before.all, after.all);
    usage.guiPercent = percent(before.gui, after.gui);
    usage.poolPercent = percent(before.pool, after.pool);
    usage.drawingPercent = percent(before.drawing, after.drawing);
    for (const QString &pid : pids)
        usage.residentMiB += residentMiB(pid);
    return usage;
}

// Fills the grid with the first 16 active cameras that have a live stream and returns its
// players, in cell order, once all of them play. A refill starts from an empty grid, so that no
// view of the last fill is taken for a new one.
QList<QQuickItem *> fillGrid(UiDriver &ui) {
    ui.waitFor(QStringLiteral("liveViewTab"))->findChild<LiveViewTab *>()->clearAll();
    PlayerScene::waitForNoPlayers();
    const std::vector<QQuickItem *> views = fillLiveGrid(ui, streams);
    int playing = 0;
    for (QQuickItem *view : views)
        playing += view && PlayerScene::waitUntilPlaying(PlayerScene::playerOf(view)) ? 1 : 0;
    if (playing < streams)
        std::fprintf(stderr, "only %d of %d cells played\n", playing, streams);
    return QList<QQuickItem *>(views.begin(), views.end());
}

Usage measureApp(UiDriver &ui, bool cheapWhenSmall, int seconds) {
    const QList<QQuickItem *> players = fillGrid(ui);
    std::vector<std::pair<PlayerSurface *, qint64>> surfaces; // frames shown at the start
    for (QQuickItem *view : players) {
        if (!view)
            continue;
        view->setProperty("cheapWhenSmall", cheapWhenSmall);
        surfaces.emplace_back(view->findChild<PlayerSurface *>(), 0);
    }
    int windowFrames = 0;
    const auto counting = QObject::connect(ui.window(), &QQuickWindow::frameSwapped,
                                           [&windowFrames] { ++windowFrames; });
    Usage usage = measure({QStringLiteral("self")}, seconds, [&] {
        windowFrames = 0;
        for (auto &[surface, frames] : surfaces)
            frames = surface->framesShown();
    });
    QObject::disconnect(counting);
    usage.windowFps = double(windowFrames) / seconds;
    std::vector<double> tileFps;
    for (const auto &[surface, frames] : surfaces)
        tileFps.push_back(double(surface->framesShown() - frames) / seconds);
    if (!tileFps.empty()) {
        usage.slowestTileFps = *std::min_element(tileFps.begin(), tileFps.end());
        usage.meanTileFps = std::accumulate(tileFps.begin(), tileFps.end(), 0.0) / tileFps.size();
    }
    return usage;
}

// The child: the app on the scene graph KORVANE_SCENE_GRAPH names, signed in to the demo server
// at arguments[2..4], measured for arguments[5] seconds. Prints the tiles' places and streams,
// then one usage line (two with "--full-too": cheap decoding of small tiles, then without).
int measureAppInThisProcess(const QStringList &arguments) {
    UiDriver ui;
    ui.resize(1600, 1000);
    if (!ui.signIn(arguments.value(2), arguments.value(3), arguments.value(4))) {
        std::fprintf(stderr, "sign-in failed\n");
        return 1;
    }
    const int seconds = arguments.value(5).toInt();
    ui.click(QStringLiteral("rail_Live View"));
    ui.click(QStringLiteral("layoutChip_4"));
    std::printf("%s\n", qPrintable(measureApp(ui, true, seconds).toLine()));
    for (QQuickItem *view : fillGrid(ui)) {
        if (!view)
            continue;
        const QRect place = view->mapRectToScene(view->boundingRect()).toRect();
        std::printf("tile %d %d %d %d %s\n", place.x(), place.y(), place.width(), place.height(),
                    qPrintable(view->property("url").toString()));
    }
    if (arguments.contains(QStringLiteral("--full-too")))
        std::printf("%s\n", qPrintable(measureApp(ui, false, seconds).toLine()));
    return 0;
}

struct AppRun {
    QList<Usage> usages;
    QList<QStringList> tiles; // x, y, width, height, address
};

AppRun runApp(const DemoServerProcess &server, const QString &sceneGraph, int seconds,
              bool fullToo) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KORVANE_SCENE_GRAPH"), sceneGraph);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{measureAppOption, server.baseUrl(), server.mail(), server.password(),
                          QString::number(seconds)};
    if (fullToo)
        arguments << QStringLiteral("--full-too");
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(-1);
    AppRun run;
    for (const QByteArray &raw : child.readAllStandardOutput().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(QStringLiteral("usage ")))
            run.usages << Usage::fromLine(line);
        else if (line.startsWith(QStringLiteral("tile ")))
            run.tiles << line.split(u' ').mid(1);
    }
    if (run.usages.size() < (fullToo ? 2 : 1))
        std::fprintf(stderr, "the app on %s did not report\n", qPrintable(sceneGraph));
    while (run.usages.size() < 2)
        run.usages << Usage{};
    return run;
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
    std::printf("  %-36s %6.1f %% %6.1f %% %6.1f %% %6.1f %% %7.1f MiB %5.1f", qPrintable(what),
                usage.cpuPercent, usage.guiPercent, usage.poolPercent, usage.drawingPercent,
                usage.residentMiB, usage.loadAverage);
    if (usage.windowFps > 0) {
        std::printf("   window %5.1f/s, tiles %5.1f/s slowest, %5.1f/s mean", usage.windowFps,
                    usage.slowestTileFps, usage.meanTileFps);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char *argv[]) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    UiDriver::prepareProcess();
    QGuiApplication app(argc, argv);
    AppRuntime::prepareApplication();
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == measureAppOption)
        return measureAppInThisProcess(arguments);

    const bool camera = arguments.contains(QStringLiteral("--camera"));
    const int seconds = argc > 1 && arguments[1] != QStringLiteral("--camera")
                            ? std::max(5, arguments[1].toInt())
                            : 60;
    const QString video = camera ? QStringLiteral("1280x720@25") : QStringLiteral("640x360@15");
    // More than 16 of them active with a live stream.
    DemoServerProcess server(32, false, false, {QStringLiteral("--video"), video});
    if (!server.start()) {
        std::fprintf(stderr, "demo server: %s\n", qPrintable(server.error()));
        return 1;
    }

    const AppRun software = runApp(server, QStringLiteral("software"), seconds, true);
    const AppRun openGL = runApp(server, QStringLiteral("opengl"), seconds, false);

    // The same streams as the cells, in windows of the cells' size and place.
    QList<QStringList> gpuArguments, x11Arguments, ffmpegArguments;
    QSize tile;
    for (const QStringList &place : software.tiles) {
        tile = QSize(place.value(2).toInt(), place.value(3).toInt());
        const QString geometry = QStringLiteral("%1x%2+%3+%4")
                                     .arg(tile.width())
                                     .arg(tile.height())
                                     .arg(place.value(0), place.value(1));
        const QStringList common{"--no-config",    "--no-audio",
                                 "--no-border",    "--geometry=" + geometry,
                                 "--really-quiet", place.value(4)};
        gpuArguments << QStringList{"--vo=gpu", "--gpu-api=opengl", "--gpu-sw"} + common;
        x11Arguments << QStringList{"--vo=x11"} + common;
        ffmpegArguments << QStringList{"-v",  "error", "-nostdin", "-i", place.value(4),
                                       "-an", "-f",    "null",     "-"};
    }
    const Usage mpvGpu = measureProcesses(QStringLiteral("mpv"), gpuArguments, seconds);
    const Usage mpvX11 = measureProcesses(QStringLiteral("mpv"), x11Arguments, seconds);
    const Usage decode = measureProcesses(QStringLiteral("ffmpeg"), ffmpegArguments, seconds);
    const Usage &mpv = mpvX11.cpuPercent < mpvGpu.cpuPercent ? mpvX11 : mpvGpu;
    const double fps = camera ? 25 : 15;

    std::printf("%d live streams of the demo server (%s fps) in Live View, 4x4, window "
                "1600x1000, %d s each\n",
                streams, qPrintable(video), seconds);
    std::printf("  %-36s %8s %8s %8s %8s %11s %5s\n", "", "CPU", "GUI", "pool", "Mesa", "resident",
                "load");
    printRow(QStringLiteral("app, software scene graph"), software.usages[0]);
    printRow(QStringLiteral("app, software, full decoding"), software.usages[1]);
    printRow(QStringLiteral("app, OpenGL scene graph"), openGL.usages[0]);
    printRow(
        QStringLiteral("16 mpv --vo=gpu --gpu-sw (%1x%2)").arg(tile.width()).arg(tile.height()),
        mpvGpu);
    printRow(QStringLiteral("16 mpv --vo=x11"), mpvX11);
    printRow(QStringLiteral("decode limit (16 ffmpeg -f null)"), decode);
    std::printf("ratios (goals on the software scene graph: CPU <= 0.6 of mpv, taking the cheaper "
                "of its outputs, and <= 3 of the decode limit; memory <= 0.3 of mpv; every tile "
                "updated >= %.0f times a second)\n",
                fps);
    std::printf("  %-40s %9s %9s\n", "", "software", "OpenGL");
    const Usage &sw = software.usages[0], &gl = openGL.usages[0];
    const auto ratioRow = [](const char *what, double software, double openGL) {
        std::printf("  %-40s %9.2f %9.2f\n", what, software, openGL);
    };
    ratioRow(mpv.cpuPercent == mpvX11.cpuPercent ? "app CPU / mpv CPU (x11, the cheaper)"
                                                 : "app CPU / mpv CPU (gpu-sw, the cheaper)",
             sw.cpuPercent / mpv.cpuPercent, gl.cpuPercent / mpv.cpuPercent);
    ratioRow("app CPU / decode limit", sw.cpuPercent / decode.cpuPercent,
             gl.cpuPercent / decode.cpuPercent);
    ratioRow("app memory / mpv memory", sw.residentMiB / mpv.residentMiB,
             gl.residentMiB / mpv.residentMiB);
    ratioRow("slowest tile's updates / stream's fps", sw.slowestTileFps / fps,
             gl.slowestTileFps / fps);
    std::printf("  cheap / full decoding CPU (software)     %9.2f\n",
                sw.cpuPercent / software.usages[1].cpuPercent);
    return 0;
}
