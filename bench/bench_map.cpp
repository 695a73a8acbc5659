// Frame times of the "Map" destination while a scripted drag and zoom run, with 200 monitors
// (pins and wedges) beside the same script on a map without monitors, in the same run, and
// beside the same scene redrawn with nothing moving (what any frame of this window costs on this
// display). Tiles come from a loopback server. Run it under a display:
//   xvfb-run -a -s "-screen 0 1600x1000x24" bench_map [frames]
#include "services/korvane_api.h"
#include "services/korvane_socket.h"
#include "services/preferences.h"
#include "solid_png.h"
#include "support/json.h"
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
#include <vector>

using namespace std::chrono_literals;

namespace {

QByteArray monitors(int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        // A 20 by 10 block of cameras, every other one recording, each looking its own way.
        const double lat = 49.250 + (i / 20) * 0.0015;
        const double lng = -123.270 + (i % 20) * 0.0015;
        const std::string geo = std::to_string(lat) + "," + std::to_string(lng) + ",17z," +
                                std::to_string((i * 37) % 360) + ",60,0.12";
        list.push_back({{"mid", "m" + std::to_string(i)},
                        {"ke", "k"},
                        {"name", "Camera " + std::to_string(i)},
                        {"status", i % 2 ? "recording" : "idle"},
                        {"details", {{"geolocation", geo}}}});
    }
    return QByteArray::fromStdString(list.dump());
}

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

// Runs `step` once per frame for `frames` frames; the time from each step to its frame on screen.
// A queued call counts the swaps, so that a swap during the step itself counts too.
std::vector<double> frameTimes(QQuickWindow *window, int frames,
                               const std::function<void(int)> &step) {
    std::vector<double> times;
    int swaps = 0;
    QEventLoop loop;
    const QMetaObject::Connection counting = QObject::connect(
        window, &QQuickWindow::frameSwapped, &loop,
        [&] {
            ++swaps;
            loop.quit();
        },
        Qt::QueuedConnection);
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setInterval(5000);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    for (int i = 0; i < frames; ++i) {
        swaps = 0;
        clock.start();
        step(i);
        if (swaps == 0) {
            deadline.start();
            loop.exec();
            deadline.stop();
        }
        if (swaps == 0) {
            std::printf("  no frame within 5 s after step %d\n", i);
            continue;
        }
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    QObject::disconnect(counting);
    return times;
}

} // namespace

int main(int argc, char *argv[]) {
    UiDriver::prepareProcess();
    QGuiApplication app(argc, argv);
    AppRuntime::prepareApplication();
    const int frames = argc > 1 ? std::max(20, atoi(argv[1])) : 300;

    TestHttpServer server;
    int monitorCount = 0;
    const QByteArray tile = solidPng(QColor(0xf2, 0xef, 0xe9));
    server.setHandler([&](const RecordedRequest &request) {
        if (request.path == "/t/monitor/k")
            return ScriptedResponse::json(monitors(monitorCount));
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

    std::printf("Map frame times under this display, %d frames a script "
                "(ms: p50 / p95 / max)\n",
                frames);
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

        // The floor: the same scene drawn again with nothing moving.
        const auto still = frameTimes(window, frames, [&](int) { window->update(); });
        const QPoint middle =
            map->mapToScene(QPointF(map->width() / 2, map->height() / 2)).toPoint();
        // The drag starts in a corner clear of the cameras, so that no pin takes the press.
        const QPoint corner = map->mapToScene(QPointF(40, 40)).toPoint();

        // A drag: back and forth, 6 px a frame, the cameras passing under the pointer.
        QTest::mousePress(window, Qt::LeftButton, {}, corner);
        const auto drag = frameTimes(window, frames, [&](int i) {
            const int phase = i % 100;
            const int dx = (phase < 50 ? phase : 100 - phase) * 6;
            QTest::mouseMove(window, corner + QPoint(dx + 10, dx / 3 + 10));
        });
        QTest::mouseRelease(window, Qt::LeftButton, {}, corner);
        QTest::qWait(600); // any fling ends

        // Zoom: a tenth of a level a frame about the middle, in then out.
        const auto zoom = frameTimes(window, frames, [&](int i) {
            const int direction = (i / 20) % 2 ? -1 : 1;
            QWheelEvent wheel(middle, window->mapToGlobal(middle), {}, {0, direction * 24},
                              Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(window, &wheel);
        });
        for (const auto &[name, times] :
             {std::pair{"still", still}, std::pair{"drag", drag}, std::pair{"zoom", zoom}}) {
            const Figures f = figuresOf(times);
            std::printf(
                "  %3d monitors, %s: %6.2f / %6.2f / %6.2f  (%zu frames, goal p95 <= 16.7)\n",
                count, name, f.p50, f.p95, f.max, times.size());
        }
    }
    return 0;
}
