#include "player_scene.h"
#include "test_certificates.h"
#include "test_media.h"
#include "ui_driver.h"
#include "widgets/player/live_stream_watch.h"
#include "widgets/player/mpv_core.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

// PlayerView and its MediaPlayer on real media: what the window shows, the reports and the
// operations, and what closing releases.
class TestPlayerView : public QObject {
    Q_OBJECT

    std::optional<TestMedia> media;
    // Declared after media, so it is destroyed first, while the clips and their addresses still
    // exist.
    std::optional<PlayerScene> scene;

    // The window is 640x360; a 16:9 view fills it, and the 4:3 clip inside is 480x360, centred.
    static constexpr QRectF picture{100, 20, 440, 320};
    // The clip spans x 80 to 560, as (640 - 480) / 2 = 80. Each bar rectangle stops 10 pixels
    // short of it, so blended edge pixels do not count.
    static constexpr QRectF leftBar{0, 0, 70, 360};
    static constexpr QRectF rightBar{570, 0, 70, 360};

private Q_SLOTS:
    void initTestCase() {
        media.emplace();
        QVERIFY2(media->ready(), "ffmpeg could not make the test clips");
        scene.emplace(QSize(640, 360));
    }

    // Qt Test drops these patterns after each test function, so they are set here and not once in
    // initTestCase().
    void init() {
        // Playing, failing and closing all stay quiet.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }

    void cleanup() {
        // childItems() returns a list of its own, so the deletions, which alter the parent's
        // children, do not disturb the loop. This also runs after a failed check, so a test may
        // return early and leave its view here.
        qDeleteAll(scene->window()->contentItem()->childItems());
        QVERIFY(PlayerScene::waitForNoPlayers());
    }

    void showsThePictureContainedOnBlack_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("MP4 file") << media->mp4File();
        QTest::newRow("MP4 over HTTP") << media->mp4Url();
        QTest::newRow("HLS over HTTP") << media->hlsUrl();
    }

    void showsThePictureContainedOnBlack() {
        QFETCH(QString, url);
        QQuickItem *view = scene->addView(url, 16.0 / 9);
        MediaPlayer *player = PlayerScene::playerOf(view);
        bool reportedOffGuiThread = false;
        for (auto report : {&MediaPlayer::playingChanged, &MediaPlayer::positionChanged,
                            &MediaPlayer::durationChanged}) {
            connect(player, report, this,
                    [&] { reportedOffGuiThread |= QThread::currentThread() != qApp->thread(); });
        }

        QVERIFY(PlayerScene::waitUntilPlaying(player));
        // The picture comes first: the bars are black before the first frame too, so checking them
        // tells something only once the clip is lit.
        QTRY_VERIFY(scene->litShare(picture) > 0.95);
        QCOMPARE(scene->litShare(leftBar), 0.0);
        QCOMPARE(scene->litShare(rightBar), 0.0);
        // Rounding accepts 3.5 s up to just under 4.5 s, so the three sources need not report the
        // same fraction.
        QCOMPARE(qRound(player->duration()), 4);
        QVERIFY(!reportedOffGuiThread);
        // Limited to one data row, so the other rows do not overwrite the image.
        if (url == media->mp4File() && !qEnvironmentVariableIsEmpty("KORVANE_SCREENSHOT_DIR"))
            scene->window()->grabWindow().save(qEnvironmentVariable("KORVANE_SCREENSHOT_DIR") +
                                               QStringLiteral("/player-view.png"));
    }

    void unplayableStaysBlackAndQuiet_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("404") << media->missingUrl();
        QTest::newRow("server never answers") << media->silentUrl();
        QTest::newRow("no such file") << media->mp4File() + QStringLiteral(".gone");
        QTest::newRow("not an address") << QStringLiteral("::nothing::");
    }

    void unplayableStaysBlackAndQuiet() {
        QFETCH(QString, url);
        QQuickItem *view = scene->addView(url, 2.0);
        MediaPlayer *player = PlayerScene::playerOf(view);
        QSignalSpy playing(player, &MediaPlayer::playingChanged);
        QTest::qWait(1500);
        QCOMPARE(playing.count(), 0);
        // A 2:1 box in the 640x360 window: 640x320, centred.
        QCOMPARE(QRectF(view->x(), view->y(), view->width(), view->height()),
                 QRectF(0, 20, 640, 320));
        QCOMPARE(scene->litShare(QRectF(0, 20, 640, 320)), 0.0);
        // Shows that the grab works and that the black belongs to the view. The strip ends at y
        // 18, 2 pixels above the box.
        QVERIFY(scene->litShare(QRectF(0, 0, 640, 18)) > 0.99); // the window around it
    }

    // mpv would hand an address it could not open to a video-site downloader found on the PATH,
    // on every attempt of a healing stream: a process started per attempt, with the session's
    // token on its command line.
    void failedAddressGoesToNoOtherProgram() {
        QTemporaryDir bin;
        const QString marker = bin.filePath(QStringLiteral("called"));
        for (const char *name : {"yt-dlp", "yt-dlp_x86", "youtube-dl"}) {
            QFile script(bin.filePath(QString::fromLatin1(name)));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(
                QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\nexit 1\n").arg(marker).toUtf8());
            script.close();
            script.setPermissions(script.permissions() | QFile::ExeOwner);
        }
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
        MediaPlayer *player = PlayerScene::playerOf(scene->addView(media->missingUrl(), 2.0));
        QSignalSpy failed(player, &MediaPlayer::failed);
        const bool failedInTime = failed.wait(20000);
        qputenv("PATH", path);
        QVERIFY(failedInTime);
        QVERIFY2(!QFile::exists(marker), "a downloader was started for the address");
    }

    // An https address mpv meets itself (not through the app's relay) is verified against the
    // system's certificates: a self-signed server gets a handshake and no request.
    void httpsIsNeverTakenOnTrust() {
        TestCertificates certificates;
        const auto files = certificates.selfSigned("player");
        QVERIFY2(certificates.error().isEmpty(), qPrintable(certificates.error()));
        TestHttpServer server(files.serverConfiguration());
        QFile clip(media->mp4File());
        QVERIFY(clip.open(QIODevice::ReadOnly));
        server.respond(ScriptedResponse::text(clip.readAll(), "video/mp4"));

        QQuickItem *view = scene->addView(server.baseUrl() + "T0KEN/videos/g/m/clip.mp4", 2.0);
        QSignalSpy failed(PlayerScene::playerOf(view), &MediaPlayer::failed);
        QVERIFY(failed.wait(20000));
        QVERIFY(server.handshakes() > 0);
        QVERIFY(server.requests().isEmpty());
    }

    void pausesSeeksAndResumes() {
        MediaPlayer *player = PlayerScene::playerOf(scene->addView(media->mp4File(), 16.0 / 9));
        QVERIFY(PlayerScene::waitUntilPlaying(player));

        player->playOrPause();
        QTRY_VERIFY(!player->playing());
        const double pausedAt = player->position();
        QTest::qWait(300);
        QCOMPARE(player->position(), pausedAt);

        player->seek(2.5);
        QTRY_VERIFY(qAbs(player->position() - 2.5) < 0.05);
        QVERIFY(!player->playing());

        player->playOrPause();
        QTRY_VERIFY(player->playing());
        // The seek check lets through at most 2.55, so passing 2.7 takes real playback from there.
        QTRY_VERIFY(player->position() > 2.7);
    }

    // A live stream that jumps ahead in time, as one does once skipped segments are behind it,
    // moves on soon after the jump: played by their times, its frames would wait in the buffer
    // while the picture stood still for as long as the jump.
    void liveStreamMovesOnOverAJumpInTime() {
        QQuickItem *view = scene->addView(media->jumpUrl(), 16.0 / 9);
        MediaPlayer *player = PlayerScene::playerOf(view);
        LiveStreamWatch watch;
        watch.setUrl(media->jumpUrl());
        watch.setPlayer(player);
        QElapsedTimer clock;
        clock.start();
        qint64 movedAt = -1;
        qint64 longestStill = 0;
        connect(player, &MediaPlayer::positionChanged, &watch, [&] {
            const qint64 now = clock.elapsed();
            if (movedAt >= 0)
                longestStill = std::max(longestStill, now - movedAt);
            movedAt = now;
        });
        QVERIFY(PlayerScene::waitUntilPlaying(player));
        QVERIFY(QTest::qWaitFor([&] { return player->position() > 2 + TestMedia::jumpSeconds; },
                                30000));
        QVERIFY2(longestStill < 3500,
                 qPrintable(QStringLiteral("the picture stood still for %1 ms over a jump of %2 s")
                                .arg(longestStill)
                                .arg(TestMedia::jumpSeconds)));
    }

    void savesTheShownFrameAsPng() {
        MediaPlayer *player = PlayerScene::playerOf(scene->addView(media->mp4File(), 16.0 / 9));
        QVERIFY(PlayerScene::waitUntilPlaying(player));
        player->playOrPause();
        QTRY_VERIFY(!player->playing());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("frame.png"));
        QSignalSpy saved(player, &MediaPlayer::frameSaved);
        player->saveFrame(QUrl::fromLocalFile(file));
        QVERIFY(saved.wait(10000));
        QCOMPARE(saved.first().first().toBool(), true);
        // The picture at the video's own size, without the bars of the view around it.
        const QImage frame(file);
        QCOMPARE(frame.size(), player->videoSize());
        QCOMPARE(frame.pixelColor(frame.width() / 2, frame.height() / 2).alpha(), 255);
        QVERIFY(std::max({qRed(frame.pixel(5, 180)), qGreen(frame.pixel(5, 180)),
                          qBlue(frame.pixel(5, 180))}) > 40);
    }

    // Light decoding runs the decoder on one thread, also when it is asked for while the first
    // frame is on its way (the picture's size is known, the decoder exists).
    void lightDecodingTakesEffectBeforeTheFirstFrame() {
        bool askedBeforeTheFirstFrame = false;
        const auto threadsWhilePlaying = [&](bool light) {
            QQuickItem *view = scene->addView(media->hlsUrl(), 16.0 / 9);
            MediaPlayer *player = PlayerScene::playerOf(view);
            if (light) {
                connect(player, &MediaPlayer::videoSizeChanged, player, [&, player] {
                    askedBeforeTheFirstFrame = !player->playing();
                    player->setLightDecoding(true);
                });
            }
            const bool playing = PlayerScene::waitUntilPlaying(player);
            // The decoder's threads are named after the thread that made them.
            int threads = 0;
            for (const QString &task : QDir(QStringLiteral("/proc/self/task"))
                                           .entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(task));
                threads +=
                    name.open(QIODevice::ReadOnly) && name.readAll().startsWith("mpv/mpv core");
            }
            delete view;
            return playing && PlayerScene::waitForNoPlayers() ? threads : -1;
        };
        const int full = threadsWhilePlaying(false);
        const int light = threadsWhilePlaying(true);
        QVERIFY(full > 0 && light > 0);
        if (!askedBeforeTheFirstFrame)
            QSKIP("the picture's size came with the first frame");
        // mpv decodes on as many threads as there are cores, and one more.
        QVERIFY2(light + 2 <= full, qPrintable(QStringLiteral("%1 threads while decoding light, "
                                                              "%2 while decoding fully")
                                                   .arg(light)
                                                   .arg(full)));
    }

    void closeEndsReportsAndReleasesMpv() {
        QQuickItem *view = scene->addView(media->hlsUrl(), 16.0 / 9);
        MediaPlayer *player = PlayerScene::playerOf(view);
        QVERIFY(PlayerScene::waitUntilPlaying(player));
        // No event loop runs between these spies and close(), so they start counting right where
        // the reports must end.
        QSignalSpy playing(player, &MediaPlayer::playingChanged);
        QSignalSpy position(player, &MediaPlayer::positionChanged);
        QSignalSpy duration(player, &MediaPlayer::durationChanged);

        player->close();
        // The view is still shown: its surface lets go of mpv and turns black.
        QVERIFY(PlayerScene::waitForNoPlayers());
        QTRY_COMPARE(scene->litShare(picture), 0.0);
        player->playOrPause();
        player->seek(1);
        // Even a new address must not revive a closed player: liveCount() below would show a new
        // mpv instance.
        player->open(media->mp4File());
        QTest::qWait(300);
        QCOMPARE(playing.count() + position.count() + duration.count(), 0);
        QCOMPARE(MpvCore::liveCount(), 0);
    }
};

KORVANE_UI_TEST_MAIN(TestPlayerView)
#include "tst_player_view.moc"
