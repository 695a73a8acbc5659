#include "widgets/player/frame_pacing.h"
#include "widgets/player/frame_queue.h"
#include "widgets/player/live_edge.h"
#include "widgets/player/live_stream_watch.h"
#include "widgets/player/stream_healing.h"

#include <QRandomGenerator>
#include <QTest>
#include <map>

// How a pace prints when a comparison fails.
char *toString(const LiveEdge::Pace &pace) {
    return QTest::toString(
        QStringLiteral("%1x%2").arg(pace.speed).arg(pace.untimed ? " untimed" : ""));
}

// The rules that keep a live stream going, without a player: when a stream is reopened and with
// what delay, when it counts as healed, when it skips ahead to live, when it decodes cheaply, and
// when a window of streams redraws.
class TestLiveStreamRules : public QObject {
    Q_OBJECT

    // One step of a stream's life at a time (ms): what happened, then what the rules say.
    struct Step {
        qint64 at;
        char event; // 'o' opened, 'p' progressed, 'f' failed, 'P' paused, 'R' resumed, '-' none
        bool reopen;
        int attempts;
    };

private Q_SLOTS:
    void healing_data() {
        QTest::addColumn<QList<Step>>("steps");
        // Timing: stall 5 s, first frame within 15 s, delays 1 s doubling to 30 s.
        QTest::newRow("flowing stream is left alone") << QList<Step>{{0, 'o', false, 0},
                                                                     {1000, 'p', false, 0},
                                                                     {5900, 'p', false, 0},
                                                                     {10800, '-', false, 0}};
        QTest::newRow("freeze after 5 s without a frame, reopen 1 s later")
            << QList<Step>{{0, 'o', false, 0},    {1000, 'p', false, 0}, {5999, '-', false, 0},
                           {6000, '-', false, 1}, {6999, '-', false, 1}, {7000, '-', true, 1},
                           {7500, '-', false, 1}};
        QTest::newRow("end or refusal waits 1, 2, 4 s, then frames reset the delay")
            << QList<Step>{{0, 'o', false, 0},    {500, 'f', false, 1},  {1500, '-', true, 1},
                           {1600, 'o', false, 1}, {1700, 'f', false, 2}, {3699, '-', false, 2},
                           {3700, '-', true, 2},  {3800, 'o', false, 2}, {3900, 'f', false, 3},
                           {7900, '-', true, 3},  {8000, 'o', false, 3}, {8500, 'p', false, 0},
                           {9000, 'f', false, 1}, {10000, '-', true, 1}};
        QTest::newRow("no first frame within 15 s counts as a failure")
            << QList<Step>{{0, 'o', false, 0},
                           {14999, '-', false, 0},
                           {15000, '-', false, 1},
                           {16000, '-', true, 1}};
        QTest::newRow("a reopen the player never starts times out like an open")
            << QList<Step>{{0, 'f', false, 0},   {0, 'o', false, 0},     {100, 'f', false, 1},
                           {1100, '-', true, 1}, {16099, '-', false, 1}, {16100, '-', false, 2}};
        QTest::newRow("a second failure report while waiting counts once") << QList<Step>{
            {0, 'o', false, 0}, {100, 'f', false, 1}, {200, 'f', false, 1}, {1100, '-', true, 1}};
        QTest::newRow("a stale frame while waiting does not heal") << QList<Step>{
            {0, 'o', false, 0}, {100, 'f', false, 1}, {200, 'p', false, 1}, {1100, '-', true, 1}};
        QTest::newRow("paused is not frozen; the stall clock restarts on resume")
            << QList<Step>{{0, 'o', false, 0},     {500, 'p', false, 0},   {1000, 'P', false, 0},
                           {60000, '-', false, 0}, {60000, 'R', false, 0}, {64999, '-', false, 0},
                           {65000, '-', false, 1}};
    }

    void healing() {
        QFETCH(QList<Step>, steps);
        StreamHealing healing;
        for (const Step &step : steps) {
            switch (step.event) {
            case 'o':
                healing.opened(step.at);
                break;
            case 'p':
                healing.progressed(step.at);
                break;
            case 'f':
                healing.failed(step.at);
                break;
            case 'P':
                healing.setPaused(true, step.at);
                break;
            case 'R':
                healing.setPaused(false, step.at);
                break;
            default:
                break;
            }
            const QByteArray where = QByteArray::number(step.at) + " ms";
            QVERIFY2(healing.reopenDue(step.at) == step.reopen, where);
            QVERIFY2(healing.attempts() == step.attempts, where);
            QCOMPARE(healing.reconnecting(), step.attempts > 0);
        }
    }

    void delaysDoubleToThirtySeconds() {
        const StreamHealing healing;
        QList<qint64> delays;
        for (int attempt = 1; attempt <= 8; ++attempt)
            delays << healing.delayBefore(attempt);
        QCOMPARE(delays, (QList<qint64>{1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000}));
    }

    void liveEdge_data() {
        // Samples half a second apart: seconds buffered, and how long the picture stood still.
        QTest::addColumn<QList<double>>("buffered");
        QTest::addColumn<QList<qint64>>("stillMs");
        QTest::addColumn<QList<LiveEdge::Pace>>("paces");
        const LiveEdge::Pace timed{1, false}, fast{LiveEdge::catchUpSpeed, false}, untimed{1, true};
        const auto moving = [](qsizetype samples) { return QList<qint64>(samples, 0); };
        QTest::newRow("at the edge") << QList<double>{0.2, 0.9, 1.0, 0.4} << moving(4)
                                     << QList<LiveEdge::Pace>{timed, timed, timed, timed};
        QTest::newRow("one burst is not drift")
            << QList<double>{1.4, 0.5, 1.6, 0.3} << moving(4)
            << QList<LiveEdge::Pace>{timed, timed, timed, timed};
        // A second's group of pictures arriving whole, sampled twice a second.
        QTest::newRow("groups arriving whole are not drift")
            << QList<double>{1.6, 1.1, 0.6, 1.7, 1.2, 0.6, 1.5, 1.1, 0.5} << moving(9)
            << QList<LiveEdge::Pace>(9, timed);
        QTest::newRow("five seconds behind plays fast until half a second is left")
            << QList<double>{5.8, 5.9, 5.3, 5.6, 5.5, 4.4, 1.0, 0.6,
                             0.5, 0.9, 1.2, 1.1, 1.3, 1.2, 1.4}
            << moving(15)
            << QList<LiveEdge::Pace>{timed, timed, timed, timed, fast,  fast,  fast, fast,
                                     timed, timed, timed, timed, timed, timed, fast};
        // Segments skipped: the picture waits for a frame stamped seconds later while the
        // buffer fills behind it.
        QTest::newRow("a jump in time is shown through, also while catching up")
            << QList<double>{8.4, 7.9, 8.4, 7.9, 4.7, 4.7, 5.7, 3.1, 0.9, 0.4, 0.6}
            << QList<qint64>{0, 0, 0, 0, 0, 400, 900, 1400, 0, 0, 0}
            << QList<LiveEdge::Pace>{timed, timed,   timed,   timed, fast, fast,
                                     fast,  untimed, untimed, timed, timed};
        QTest::newRow("a still picture with nothing waiting is a stall, not a jump")
            << QList<double>{0.0, 0.0, 0.9, 0.3} << QList<qint64>{600, 1200, 1700, 0}
            << QList<LiveEdge::Pace>{timed, timed, timed, timed};
        QTest::newRow("a slow camera's second between frames is no jump")
            << QList<double>{1.5, 1.5, 1.5, 1.5} << QList<qint64>{0, 500, 1000, 0}
            << QList<LiveEdge::Pace>{timed, timed, timed, timed};
    }

    void liveEdge() {
        QFETCH(QList<double>, buffered);
        QFETCH(QList<qint64>, stillMs);
        QFETCH(QList<LiveEdge::Pace>, paces);
        QCOMPARE(stillMs.size(), buffered.size());
        LiveEdge edge;
        QList<LiveEdge::Pace> got;
        for (qsizetype i = 0; i < buffered.size(); ++i)
            got << edge.paceFor(buffered[i], stillMs[i]);
        QCOMPARE(got, paces);
        edge.reset();
        QCOMPARE(edge.paceFor(5, 0), LiveEdge::Pace{}); // a new load starts afresh
    }

    void cheapDecoding_data() {
        QTest::addColumn<QSizeF>("view");
        QTest::addColumn<QSize>("video");
        QTest::addColumn<bool>("light");
        QTest::newRow("4x4 tile of 640x360") << QSizeF(398, 248) << QSize(640, 360) << true;
        QTest::newRow("2x2 tile of 640x360") << QSizeF(798, 498) << QSize(640, 360) << false;
        QTest::newRow("wide but short tile") << QSizeF(600, 200) << QSize(640, 360) << false;
        QTest::newRow("4x4 tile of 1920x1080") << QSizeF(798, 498) << QSize(1920, 1080) << true;
        QTest::newRow("full screen") << QSizeF(1920, 1080) << QSize(1920, 1080) << false;
        QTest::newRow("picture size unknown") << QSizeF(200, 100) << QSize() << false;
    }

    void cheapDecoding() {
        QFETCH(QSizeF, view);
        QFETCH(QSize, video);
        QFETCH(bool, light);
        QCOMPARE(LiveStreamWatch::decodesLight(view, video), light);
    }

    // A window's streams for four seconds, as the window's pacer drives them: each frame asks for
    // a redraw, which comes after the delay the rules give unless one is already due. Streams
    // start at random moments and each frame comes up to `jitter` ms early or late.
    void frameQueue_data() {
        // Digits are frames arriving, T a window frame drawing the next one (- when none
        // waits), C the player closing.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("drawn");
        QTest::newRow("one at a time") << "1T2T3T"
                                       << "123";
        QTest::newRow("two between window frames are both drawn, in order") << "12TTT"
                                                                            << "12-";
        QTest::newRow("a third lets the oldest go") << "123TT"
                                                    << "23";
        QTest::newRow("a flood keeps the newest two") << "12345TTT"
                                                      << "45-";
        QTest::newRow("closing forgets what waits") << "12CT3T"
                                                    << "-3";
    }

    void frameQueue() {
        QFETCH(QString, steps);
        QFETCH(QString, drawn);
        FrameQueue queue;
        QString taken;
        for (const QChar step : steps) {
            if (step.isDigit()) {
                QImage frame(1, 1, QImage::Format_RGB32);
                frame.setPixel(0, 0, step.digitValue());
                queue.push(frame);
            } else if (step == u'C') {
                queue.clear();
            } else {
                const QImage frame = queue.take();
                taken += frame.isNull() ? QChar(u'-') : QChar(u'0' + int(frame.pixel(0, 0) & 0xff));
            }
        }
        QCOMPARE(taken, drawn);
    }

    void framePacing_data() {
        QTest::addColumn<QList<double>>("fps"); // of each stream; 0 stalls after its first second
        QTest::addColumn<int>("jitterMs");
        QTest::addColumn<int>("mostDrawsPerSecond");
        QTest::newRow("one stream is never held back") << QList<double>{15} << 3 << 16;
        QTest::newRow("sixteen streams draw at their own pace, not sixteen times it")
            << QList<double>(16, 15) << 3 << 19;
        QTest::newRow("the fastest stream sets the pace")
            << (QList<double>(15, 15) << 25) << 3 << 32;
        QTest::newRow("a stalled fast stream stops setting it")
            << (QList<double>(15, 15) << 0) << 3 << 19;
    }

    // A lone player's frames can come at any moment (a seek, a step while paused): never held.
    void framePacingLeavesOneVideoAlone() {
        FramePacing pacing;
        const int source = 0;
        for (const qint64 at : {0, 66, 133, 140, 150, 152, 400, 405}) {
            pacing.frameCame(&source, at);
            QCOMPARE(pacing.delayAt(at), 0);
            pacing.drawn(at);
        }
    }

    void framePacing() {
        QFETCH(QList<double>, fps);
        QFETCH(int, jitterMs);
        QFETCH(int, mostDrawsPerSecond);
        QRandomGenerator random(7);
        std::multimap<qint64, int> frames; // arrival -> stream
        for (int stream = 0; stream < fps.size(); ++stream) {
            const double rate = fps[stream] > 0 ? fps[stream] : 30;
            const qint64 until = fps[stream] > 0 ? 4000 : 1000;
            const double start = random.bounded(1000.0 / rate);
            for (double at = start; at < until; at += 1000.0 / rate)
                frames.emplace(qint64(at) + random.bounded(-jitterMs, jitterMs + 1), stream);
        }
        FramePacing pacing;
        QList<qint64> draws;
        std::map<int, qint64> waiting; // stream -> arrival of its frame not yet drawn
        qint64 drawAt = -1;
        int skipped = 0, heldBack = 0;
        const auto drawUntil = [&](qint64 now) {
            if (drawAt < 0 || drawAt > now)
                return;
            pacing.drawn(drawAt);
            draws << drawAt;
            waiting.clear();
            drawAt = -1;
        };
        for (const auto &[at, stream] : frames) {
            drawUntil(at);
            if (waiting.count(stream))
                ++skipped; // its previous frame never reached the screen
            waiting[stream] = at;
            pacing.frameCame(&fps[stream], at);
            if (drawAt < 0) {
                const qint64 delay = pacing.delayAt(at);
                heldBack += delay > 0 ? 1 : 0;
                drawAt = at + delay;
            }
        }
        const auto secondDraws = std::count_if(draws.begin(), draws.end(),
                                               [](qint64 at) { return at >= 2000 && at < 3000; });
        QCOMPARE(skipped, 0);
        QVERIFY2(secondDraws <= mostDrawsPerSecond, qPrintable(QString::number(secondDraws)));
        if (fps.size() == 1)
            QCOMPARE(heldBack, 0);
    }
};

QTEST_GUILESS_MAIN(TestLiveStreamRules)
#include "tst_live_stream_rules.moc"
