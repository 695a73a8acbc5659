#include "player_scene.h"
#include "resident_size.h"
#include "test_media.h"
#include "ui_driver.h"
#include "widgets/player/mpv_core.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <unistd.h>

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
};

KORVANE_UI_TEST_MAIN(TestPlayerLifecycle)
#include "tst_player_lifecycle.moc"
