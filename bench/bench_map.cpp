// Frame rate of the "Map" destination while a scripted drag and zoom run, with 200 monitors
// (pins and wedges) beside the same script on a map without monitors, in the same run, and
// beside the same scene redrawn as fast as it can be with nothing moving (what this display
// allows any frame of this window). Tiles come from a loopback server. Run it under a display:
//   xvfb-run -a -s "-screen 0 1600x1000x24" bench_map [seconds a script]
#include "camera_grid.h"
#include "services/korvane_api.h"
#include "services/korvane_socket.h"
#include "services/preferences.h"
#include "solid_png.h"
#include "test_http_server.h"
#include "ui_driver.h"
#include "widgets/map/map_tile_source.h"
#include "widgets/map/slippy_map.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

struct Figures {
    double p50 = 0;
    double p95 = 0;
    double max = 0;
};

Figures figuresOf(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty())
        return {};
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)], ms.back()};
}

// Frame intervals while `step` runs every 4 ms for `duration`: what an operator sees while a
// drag or zoom goes on, input arriving faster than frames. Steps are numbered from 0.
std::vector<double> frameIntervals(QQuickWindow *window, std::chrono::milliseconds duration,
                                   const std::function<void(int)> &step) {
    std::vector<qint64> swaps;
    QElapsedTimer clock;
    // Swaps are reported from the render thread; those still queued when this returns go with
    // the receiver.
    QObject receiver;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &receiver,
        [&] { swaps.push_back(clock.nsecsElapsed()); }, Qt::QueuedConnection);
    int steps = 0;
    QTimer input;
    input.setInterval(4);
    input.setTimerType(Qt::PreciseTimer);
    QObject::connect(&input, &QTimer::timeout, [&] { step(steps++); });
    clock.start();
    input.start();
    QTest::qWait(int(duration.count()));
    input.stop();
    QObject::disconnect(window, nullptr, &receiver, nullptr);
    std::vector<double> intervals;
    for (size_t i = 1; i < swaps.size(); ++i)
        intervals.push_back((swaps[i] - swaps[i - 1]) / 1e6);
    return intervals;
}

} // namespace

int main(int argc, char *argv[]) {
    UiDriver::prepareProcess();
    QGuiApplication app(argc, argv);
    AppRuntime::prepareApplication();
    const std::chrono::milliseconds duration(argc > 1 ? std::max(1, atoi(argv[1])) * 1000 : 4000);

    TestHttpServer server;
    int monitorCount = 0;
    const QByteArray tile = solidPng(QColor(0xf2, 0xef, 0xe9));
    server.setHandler([&](const RecordedRequest &request) {
        if (request.path == "/t/monitor/k")
            return ScriptedResponse::json(cameraGrid(monitorCount));
        if (request.path.startsWith("/tiles/"))
            return ScriptedResponse::text(tile, "image/png");
        return ScriptedResponse::json(R"({"ok":true,"auth_token":"t","ke":"k"})");
    });
    Preferences::setText(MapTileSource::preferenceKey,
                         server.baseUrl() + QStringLiteral("tiles/{z}/{x}/{y}.png"));

    UiDriver ui;
    ui.resize(1280, 800);
    if (!ui.signIn(server.baseUrl()))
        qFatal("could not sign in");
    ui.app().session().socket().disconnect();
    QQuickWindow *window = ui.window();

    std::printf(
        "Map frames while input runs for %lld s a script (fps; interval ms p50 / p95 / max)\n",
        qlonglong(duration.count() / 1000));
    std::map<std::pair<int, std::string>, double> fpsOf;
    for (const int count : {0, 200}) {
        monitorCount = count;
        ui.click(QStringLiteral("rail_Monitors"));
        ui.click(QStringLiteral("rail_Map"));
        if (!QTest::qWaitFor([&] {
                auto *map = qobject_cast<SlippyMap *>(ui.find(QStringLiteral("monitorMap")));
                return map && map->polygons().value<QList<MapPolygon>>().size() == count;
            }))
            qFatal("the map did not show");
        auto *map = qobject_cast<SlippyMap *>(ui.find(QStringLiteral("monitorMap")));
        map->centreOn(49.2575, -123.2560, 15);
        QTest::qWait(500); // tiles in

        // The floor: the same scene redrawn as fast as this display allows, nothing moving.
        const auto still = frameIntervals(window, duration, [&](int) { window->update(); });
        const QPoint middle =
            map->mapToScene(QPointF(map->width() / 2, map->height() / 2)).toPoint();
        // The drag starts in a corner clear of the cameras, so that no pin takes the press.
        const QPoint corner = map->mapToScene(QPointF(40, 40)).toPoint();

        // A drag back and forth at 500 px/s, the cameras passing under the pointer.
        QTest::mousePress(window, Qt::LeftButton, {}, corner);
        const auto drag = frameIntervals(window, duration, [&](int i) {
            const int phase = i % 200;
            const int dx = (phase < 100 ? phase : 200 - phase) * 2;
            QTest::mouseMove(window, corner + QPoint(dx + 10, dx / 3 + 10));
        });
        QTest::mouseRelease(window, Qt::LeftButton, {}, corner);
        QTest::qWait(600); // any fling ends

        // Zoom: a tenth of a level every 16 ms about the middle, in then out.
        const auto zoom = frameIntervals(window, duration, [&](int i) {
            if (i % 4)
                return;
            const int direction = (i / 80) % 2 ? -1 : 1;
            QWheelEvent wheel(middle, window->mapToGlobal(middle), {}, {0, direction * 24},
                              Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(window, &wheel);
        });
        for (const auto &[name, intervals] :
             {std::pair{"still", still}, std::pair{"drag", drag}, std::pair{"zoom", zoom}}) {
            const Figures f = figuresOf(intervals);
            const double fps = (intervals.size() + 1) * 1000.0 / double(duration.count());
            fpsOf[{count, name}] = fps;
            std::printf("  %3d monitors, %-5s: %5.1f fps; %6.2f / %6.2f / %6.2f\n", count, name,
                        fps, f.p50, f.p95, f.max);
        }
    }
    // The display's own rate is the reference: with software rendering it may be below 60 fps
    // for any scene, so the map is judged by what it keeps of it.
    for (const char *name : {"drag", "zoom"}) {
        const double loaded = fpsOf[{200, name}];
        std::printf("  %s with 200 monitors: %.2f of the empty map's fps, %.2f of this display's "
                    "still rate (goal: 60 fps, i.e. p95 interval <= 16.7 ms where the display "
                    "allows it)\n",
                    name, loaded / fpsOf[{0, name}], loaded / fpsOf[{200, "still"}]);
    }
    return 0;
}
