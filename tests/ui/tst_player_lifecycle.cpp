#include "player_scene.h"
#include "resident_size.h"
#include "test_media.h"
#include "ui_driver.h"
#include "widgets/player/mpv_core.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <thread>
#include <unistd.h>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

int threadCount() {
    return int(QDir(QStringLiteral("/proc/self/task"))
                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                   .size());
}

qint64 residentKiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE) / 1024;
}

} // namespace

// Many PlayerViews opened and closed in turn, as the live view's cells and pages do: closing
// at every stage, also before the first frame and while mpv waits on the network, must leave
// no mpv instance, thread or memory behind.
class TestPlayerLifecycle : public QObject {
    Q_OBJECT

    static constexpr int cycles = 200;

    // One view opened and closed; the stage at which it closes changes from cycle to cycle.
    static void cycle(PlayerScene &scene, const TestMedia &media, int index) {
        switch (index % 5) {
        case 0: { // after the first frames
            QQuickItem *view = scene.addView(media.mp4File(), 16.0 / 9);
            QVERIFY(PlayerScene::waitUntilPlaying(PlayerScene::playerOf(view)));
            delete view;
            break;
        }
        case 1: // at once, before the surface was ever drawn
            delete scene.addView(media.mp4File(), 16.0 / 9);
            break;
        case 2: { // while the playlist and segments load
            QQuickItem *view = scene.addView(media.hlsUrl(), 16.0 / 9);
            QTest::qWait(30);
            delete view;
            break;
        }
        case 3: { // while mpv waits for a server that never answers
            QQuickItem *view = scene.addView(media.silentUrl(), 16.0 / 9);
            QTest::qWait(60);
            delete view;
            break;
        }
        default: { // soon after the output was made
            QQuickItem *view = scene.addView(media.mp4Url(), 4.0 / 3);
            QTest::qWait(120);
            delete view;
            break;
        }
        }
    }

private Q_SLOTS:
    // What the app does before its first player: among other things it frees a buffer of
    // megabytes (an image, a font), after which glibc keeps that much free memory at the end of
    // every arena (twice the buffer) instead of handing it back.
    void initTestCase() {
#ifdef __GLIBC__
        void *volatile buffer = malloc(16 << 20); // volatile: the compiler may not drop the pair
        memset(buffer, 1, 16 << 20);
        free(buffer);
#endif
    }

    // Once a player exists, what a thread frees at the end of its arena goes back to the
    // system. mpv's many threads each use an arena of their own, so with 16 players a few
    // megabytes kept in each grew the process by 8 MiB at every sign-out and sign-in.
    void threadArenasHandTheirEndBack() {
        TestMedia media;
        QVERIFY2(media.ready(), "ffmpeg could not make the test clips");
        {
            PlayerScene scene;
            QVERIFY(PlayerScene::waitUntilPlaying(
                PlayerScene::playerOf(scene.addView(media.mp4File(), 16.0 / 9))));
        }
        QVERIFY(PlayerScene::waitForNoPlayers());
        // 16 MiB in pieces below the mmap threshold, freed from the last, on a thread of its own
        // as a decoder's buffers are.
        constexpr int pieces = 256;
        constexpr size_t pieceSize = 64 << 10;
        qint64 kept = 0;
        std::thread([&] {
            std::vector<char *> buffers;
            const qint64 before = residentKiB();
            for (int i = 0; i < pieces; ++i) {
                buffers.push_back(static_cast<char *>(malloc(pieceSize)));
                memset(buffers.back(), 1, pieceSize);
            }
            std::for_each(buffers.rbegin(), buffers.rend(), [](char *buffer) { free(buffer); });
            kept = residentKiB() - before;
        }).join();
        qInfo("resident memory kept after a thread freed %d KiB: %lld KiB", pieces * 64, kept);
        if (residentSizeTells)
            QVERIFY(kept <= 2048);
    }

    void openCloseCycles() {
        TestMedia media;
        QVERIFY2(media.ready(), "ffmpeg could not make the test clips");
        PlayerScene scene;
        QTest::qWait(200);
        const int threadsBefore = threadCount();

        qint64 residentAfterFirst = 0;
        int threadsAfterFirst = 0;
        for (int index = 0; index < cycles; ++index) {
            cycle(scene, media, index);
            if (QTest::currentTestFailed())
                return;
            if (index == 0) {
                QVERIFY(PlayerScene::waitForNoPlayers());
                QTest::qWait(1000);
                residentAfterFirst = residentKiB();
                threadsAfterFirst = threadCount();
            }
        }

        QVERIFY(PlayerScene::waitForNoPlayers());
        // The first player may start threads that live as long as the process (a pool thread,
        // the host lookup thread); a leak shows as threads that keep piling up after it. Idle
        // shutdown threads end shortly after the last mpv instance is gone.
        const int threadBaseline = qMax(threadsBefore, threadsAfterFirst);
        const bool threadsBack =
            QTest::qWaitFor([&] { return threadCount() <= threadBaseline; }, 10000);
        QTest::qWait(1000);
        const qint64 residentAfterLast = residentKiB();
        qInfo("threads: %d before the first cycle, %d after it, %d after cycle %d", threadsBefore,
              threadsAfterFirst, threadCount(), cycles);
        qInfo("resident memory: %lld KiB after the first cycle, %lld KiB after cycle %d (%+.1f %%)",
              residentAfterFirst, residentAfterLast, cycles,
              100.0 * (residentAfterLast - residentAfterFirst) / residentAfterFirst);
        QVERIFY(threadsBack);
        if (residentSizeTells)
            QVERIFY(qAbs(residentAfterLast - residentAfterFirst) <= residentAfterFirst / 10);
        QCOMPARE(MpvCore::liveCount(), 0);
    }

    // Players that load their address again and again, as live streams do while they heal,
    // hand back what each ended load let go, as a closed player does: the free pages do not pile
    // up in the allocator's arenas.
    void reloadCycles() {
        TestMedia media;
        QVERIFY2(media.ready(), "ffmpeg could not make the test clips");
        PlayerScene scene;
        std::vector<MediaPlayer *> players;
        int failures = 0;
        // Per player: 0 reload asked for, 1 the new load began, 2 it played on.
        std::vector<int> stage(8, 0);
        for (int i = 0; i < 8; ++i) {
            MediaPlayer *player = PlayerScene::playerOf(scene.addView(media.mp4File(), 16.0 / 9));
            connect(player, &MediaPlayer::loadStarted, player, [&stage, i] { stage[i] = 1; });
            connect(player, &MediaPlayer::failed, player, [&failures] { ++failures; });
            connect(player, &MediaPlayer::positionChanged, player, [&stage, i, player] {
                if (stage[i] == 1 && player->playing() && player->position() > 0.2)
                    stage[i] = 2;
            });
            players.push_back(player);
        }
        const auto reloadAll = [&] {
            // First an address that fails, as a cut stream's reloads do.
            failures = 0;
            for (MediaPlayer *player : players)
                player->open(media.missingUrl());
            QVERIFY(QTest::qWaitFor([&] { return failures == int(players.size()); }, 20000));
            std::fill(stage.begin(), stage.end(), 0);
            for (MediaPlayer *player : players)
                player->open(media.mp4File());
            QVERIFY(QTest::qWaitFor(
                [&] {
                    return std::all_of(stage.begin(), stage.end(), [](int s) { return s == 2; });
                },
                20000));
        };
        constexpr int rounds = 20;
        for (int round = 0; round < rounds && !QTest::currentTestFailed(); ++round)
            reloadAll();
        // Past the moment the player hands back what ended files let go.
        QTest::qWait(3000);
        const qint64 resident = residentKiB();
        malloc_trim(0);
        const qint64 leftInArenas = resident - residentKiB();
        qInfo("resident memory after %d reloads of %zu players: %lld KiB, of which %lld KiB free "
              "pages still held",
              rounds, players.size(), resident, leftInArenas);
        if (residentSizeTells)
            QVERIFY(leftInArenas <= resident / 50);
    }
};

KORVANE_UI_TEST_MAIN(TestPlayerLifecycle)
#include "tst_player_lifecycle.moc"
