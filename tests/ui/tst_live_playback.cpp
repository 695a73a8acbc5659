#include "await.h"
#include "demo_server_process.h"
#include "player_scene.h"
#include "services/app_logger.h"
#include "services/korvane_api.h"
#include "ui_driver.h"
#include "widgets/player/player_surface.h"

#include <QNetworkAccessManager>
#include <QTest>
#include <optional>

using namespace std::chrono_literals;

// Every live stream type of the demo server, signed in and addressed as the app does, played
// in a PlayerView until the picture moves on screen.
class TestLivePlayback : public QObject {
    Q_OBJECT

    std::optional<DemoServerProcess> server;
    AppLogger logger;
    QNetworkAccessManager network;
    // Built from the logger and network above, and declared after them so that it is destroyed
    // first.
    std::optional<KorvaneApi> api;
    QList<Monitor> monitors;
    std::optional<PlayerScene> scene;

private Q_SLOTS:
    void initTestCase() {
        server.emplace(5); // the first five demo cameras have one stream type each
        QVERIFY2(server->start(), qPrintable(server->error()));
        api.emplace(logger, network);
        api->setTimeoutUnit(100ms);
        awaitTask(api->login(server->baseUrl(), server->mail(), server->password()));
        monitors = awaitTask(api->getMonitors());
        scene.emplace(QSize(640, 360));
    }

    void playsEveryStreamType_data() {
        QTest::addColumn<QString>("streamType");
        for (const char *type : {"hls", "mjpeg", "flv", "mp4", "h264"})
            QTest::newRow(type) << QString::fromLatin1(type);
    }

    void playsEveryStreamType() {
        QFETCH(QString, streamType);
        const auto monitor =
            std::find_if(monitors.cbegin(), monitors.cend(),
                         [&](const Monitor &m) { return m.streamType() == streamType; });
        // Without this check a type missing from the demo would dereference the end iterator.
        QVERIFY2(monitor != monitors.cend(), "no demo monitor of that stream type");
        const std::optional<QString> url = api->liveStreamUrl(*monitor);
        QVERIFY(url);

        QQuickItem *view = scene->addView(*url, 16.0 / 9);
        QVERIFY(PlayerScene::waitUntilPlaying(PlayerScene::playerOf(view)));
        // The 640x360 camera picture fills the 16:9 view.
        QTRY_VERIFY(scene->litShare(QRectF(20, 20, 600, 320)) > 0.5);
        // Pictures are saved only when this variable names a folder, for example as live-hls.png.
        const QString shots = qEnvironmentVariable("KORVANE_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            scene->window()->grabWindow().save(shots + QStringLiteral("/live-") + streamType +
                                               QStringLiteral(".png"));
        // Waiting until the players are gone makes shutdown part of the test and keeps one row's
        // player out of the next.
        delete view;
        QVERIFY(PlayerScene::waitForNoPlayers());
    }

    // MJPEG has no timestamps: a live camera's frames are shown as they come, none dropped as
    // late for a time made up for it.
    void liveMjpegShowsEveryFrame() {
        PlayerScene live(QSize(320, 180), "LivePlayerView");
        const auto monitor = std::find_if(monitors.cbegin(), monitors.cend(), [](const Monitor &m) {
            return m.streamType() == "mjpeg";
        });
        QVERIFY(monitor != monitors.cend());
        QQuickItem *view = live.addView(*api->liveStreamUrl(*monitor), 16.0 / 9);
        MediaPlayer *player = PlayerScene::playerOf(view);
        QVERIFY(PlayerScene::waitUntilPlaying(player));
        auto *surface = view->findChild<PlayerSurface *>();
        const qint64 start = surface->framesShown();
        QVERIFY(QTest::qWaitFor([&] { return surface->framesShown() >= start + 45; }, 20000));
        QCOMPARE(player->droppedFrames(), 0);
    }
};

KORVANE_UI_TEST_MAIN(TestLivePlayback)
#include "tst_live_playback.moc"
