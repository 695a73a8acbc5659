#include "api_fixture.h"
#include "app/app_scope.h"
#include "screens/recordings/timelapse_image_layers.h"
#include "screens/recordings/timelapse_screen.h"
#include "services/session.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// `count` frames of a day, in the order given, named by their minute of the day.
QList<TimelapseFrame> framesOf(int count) {
    QList<TimelapseFrame> frames;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("2024-05-14T00-%1-00.jpg").arg(i, 2, 10, QChar('0'));
        frames.append(TimelapseFrame::fromJson(Json{{"filename", name.toStdString()}},
                                               QStringLiteral("http://h/t/timelapse/k/m")));
    }
    return frames;
}

// A screen showing `count` frames with the frame at `index` current (-1: none).
void show(TimelapseScreen &screen, int count, int index) {
    screen.showFrames(framesOf(count));
    if (index >= 0)
        screen.selectFrame(index);
}

} // namespace

// The timelapse screen's rules: moving through the frames, playback, speed and deletion.
class TestTimelapseRules : public QObject {
    Q_OBJECT
    AppLogger m_logger;
    Session m_session{m_logger};
    AppScope m_scope{m_logger, m_session};
    TestHttpServer m_server;

private Q_SLOTS:
    // Next wraps from the last frame to the first; previous from the first, or from none, to the
    // last. Each step stops playback.
    void steppingThroughTheFrames_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("afterNext");
        QTest::addColumn<int>("afterPrevious");
        QTest::newRow("none current") << 120 << -1 << 0 << 119;
        QTest::newRow("first") << 120 << 0 << 1 << 119;
        QTest::newRow("middle") << 120 << 60 << 61 << 59;
        QTest::newRow("last") << 120 << 119 << 0 << 118;
        QTest::newRow("only frame") << 1 << 0 << 0 << 0;
        QTest::newRow("no frames") << 0 << -1 << -1 << -1;
    }
    void steppingThroughTheFrames() {
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(int, afterNext);
        QFETCH(int, afterPrevious);
        QCOMPARE(TimelapseScreen::nextIndex(index, count), afterNext);
        QCOMPARE(TimelapseScreen::previousIndex(index, count), afterPrevious);

        // Play would first make the first frame current: only from a current frame.
        TimelapseScreen screen;
        show(screen, count, index);
        if (index >= 0)
            screen.startPlay();
        screen.nextFrame();
        QCOMPARE(screen.index(), afterNext);
        QVERIFY(!screen.playing());
        show(screen, count, index);
        if (index >= 0)
            screen.startPlay();
        screen.prevFrame();
        QCOMPARE(screen.index(), afterPrevious);
        QVERIFY(!screen.playing());
    }

    // What the bar says about the position, and the preview with no current frame.
    void positionAndPreviewTexts() {
        TimelapseScreen screen;
        QCOMPARE(screen.positionLabel(), "No frames");
        QCOMPARE(screen.previewNotice(), "No frames for this day");
        show(screen, 120, -1);
        QCOMPARE(screen.positionLabel(), "120 frames");
        QCOMPARE(screen.previewNotice(), "Tap a frame to preview");
        QVERIFY(screen.currentUrl().isEmpty());
        screen.nextFrame();
        QCOMPARE(screen.positionLabel(), "1 / 120");
        QCOMPARE(screen.previewNotice(), "");
        QCOMPARE(screen.currentUrl(), screen.frames()[0].url());
    }

    // Playback starts at the first frame when none is current, steps one frame a tick and stops
    // on the last frame without wrapping; Play on the last frame stops after one tick.
    void playbackStopsOnTheLastFrame_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("startsAt");
        QTest::addColumn<int>("ticksUntilStopped");
        QTest::addColumn<int>("endsAt");
        QTest::newRow("from none") << 5 << -1 << 0 << 5 << 4;
        QTest::newRow("from the middle") << 5 << 2 << 2 << 3 << 4;
        QTest::newRow("on the last") << 5 << 4 << 4 << 1 << 4;
        QTest::newRow("only frame") << 1 << -1 << 0 << 1 << 0;
    }
    void playbackStopsOnTheLastFrame() {
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(int, startsAt);
        QFETCH(int, ticksUntilStopped);
        QFETCH(int, endsAt);
        TimelapseScreen screen;
        show(screen, count, index);
        screen.startPlay();
        QCOMPARE(screen.index(), startsAt);
        for (int tick = 1; tick <= ticksUntilStopped; ++tick) {
            QVERIFY2(screen.playing(),
                     qPrintable(QStringLiteral("stopped before tick %1").arg(tick)));
            screen.advancePlayback();
        }
        QVERIFY(!screen.playing());
        QCOMPARE(screen.playPeriod(), 0);
        QCOMPARE(screen.index(), endsAt);
    }

    void playNeedsFrames() {
        TimelapseScreen screen;
        screen.togglePlay();
        QVERIFY(!screen.playing());
        QCOMPARE(screen.index(), -1);
    }

    // The timer's period is 1000 / fps to the nearest millisecond, fixed when playback starts.
    void playbackPeriod_data() {
        QTest::addColumn<int>("fps");
        QTest::addColumn<int>("period");
        QTest::newRow("1") << 1 << 1000;
        QTest::newRow("4 (the default)") << 4 << 250;
        QTest::newRow("7 rounds up") << 7 << 143;
        QTest::newRow("30") << 30 << 33;
    }
    void playbackPeriod() {
        QFETCH(int, fps);
        QFETCH(int, period);
        QCOMPARE(TimelapseScreen::periodFor(fps), period);
        TimelapseScreen screen;
        show(screen, 3, -1);
        screen.setFps(fps);
        screen.startPlay();
        QCOMPARE(screen.playPeriod(), period);
        screen.setFps(fps == 30 ? 1 : 30);
        QCOMPARE(screen.playPeriod(), period);
        screen.togglePlay();
        screen.togglePlay();
        QCOMPARE(screen.playPeriod(), TimelapseScreen::periodFor(screen.fps()));
    }

    // Speed runs from 1 to 30 frames a second; the buttons stop at the ends.
    void speedStaysWithinItsRange() {
        TimelapseScreen screen;
        QCOMPARE(screen.fps(), 4);
        for (int i = 0; i < 10; ++i)
            screen.slowDown();
        QCOMPARE(screen.fps(), 1);
        QVERIFY(!screen.canSlowDown());
        QVERIFY(screen.canSpeedUp());
        for (int i = 0; i < 40; ++i)
            screen.speedUp();
        QCOMPARE(screen.fps(), 30);
        QVERIFY(!screen.canSpeedUp());
        screen.setFps(0);
        QCOMPARE(screen.fps(), 1);
    }

    // After a deletion the position stays when a frame still holds it, else moves to the new
    // last frame, or to none when no frame is left. Playback goes on.
    void deletionKeepsOrClampsThePosition_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("after");
        QTest::newRow("before the current") << 5 << 2 << 0 << 2;
        QTest::newRow("the current, in the middle") << 5 << 2 << 2 << 2;
        QTest::newRow("after the current") << 5 << 2 << 4 << 2;
        QTest::newRow("the current, the last") << 5 << 4 << 4 << 3;
        QTest::newRow("none current") << 5 << -1 << 3 << -1;
        QTest::newRow("the only frame") << 1 << 0 << 0 << -1;
    }
    void deletionKeepsOrClampsThePosition() {
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(int, deleted);
        QFETCH(int, after);
        TimelapseScreen screen;
        show(screen, count, index);
        const QString url = screen.frames()[deleted].url();
        if (index >= 0)
            screen.startPlay();
        screen.removeFrame(url);
        QCOMPARE(screen.frameCount(), count - 1);
        QCOMPARE(screen.index(), after);
        for (const TimelapseFrame &frame : screen.frames())
            QVERIFY(frame.url() != url);
        QCOMPARE(screen.playing(), index >= 0);
        if (screen.frameCount() == 0)
            QCOMPARE(screen.previewNotice(), "No frames for this day");
    }

    // Against a server: the day's frames newest first; a refused deletion keeps the frame and
    // says why; an accepted one removes it. Each request carries the frame's own address.
    void loadsAndDeletesOnTheServer() {
        signIn(m_session.api(), m_server, m_logger);
        m_server.setHandler([](const RecordedRequest &request) {
            if (request.path.endsWith("T00-01-00.jpg/delete"))
                return ScriptedResponse::json(R"({"ok":false,"msg":"Frame not found."})");
            if (request.path.endsWith("/delete"))
                return ScriptedResponse::json(R"({"ok":true})");
            return ScriptedResponse::json(R"([{"filename":"2024-05-14T00-00-00.jpg"},
                                              {"filename":"2024-05-14T00-01-00.jpg"},
                                              {"filename":"2024-05-14T00-02-00.jpg"}])");
        });
        TimelapseScreen screen;
        screen.setMonitor(QVariant::fromValue(Monitor::fromJson(Json{{"mid", "m1"}})));
        QTRY_COMPARE(screen.load()->status(), LoadState::Loaded);
        QCOMPARE(screen.frameCount(), 3);
        QVERIFY(screen.frames()[0].url().endsWith("/2024-05-14/2024-05-14T00-02-00.jpg"));
        QVERIFY(screen.frames()[2].url().endsWith("/2024-05-14/2024-05-14T00-00-00.jpg"));
        QVERIFY(m_server.lastRequest().path.startsWith("/" + QByteArray(testToken) +
                                                       "/timelapse/grp/m1"));

        QSignalSpy failures(&screen, &TimelapseScreen::failed);
        screen.selectFrame(1);
        screen.deleteFrame(1);
        QTRY_COMPARE(failures.size(), 1);
        QCOMPARE(failures.first().first().toString(), "Frame not found.");
        QCOMPARE(screen.frameCount(), 3);

        screen.deleteFrame(0);
        QTRY_COMPARE(screen.frameCount(), 2);
        QVERIFY(m_server.lastRequest().path.endsWith("T00-02-00.jpg/delete"));
        QCOMPARE(screen.index(), 1);
        QCOMPARE(failures.size(), 1);

        // Another day starts empty, with playback stopped, and loads again.
        screen.startPlay();
        screen.dayChoice()->showPreviousDay();
        QVERIFY(!screen.playing());
        QCOMPARE(screen.index(), -1);
        QCOMPARE(screen.frameCount(), 0);
        QTRY_COMPARE(screen.frameCount(), 3);
        verifyNoSecretLogged(m_logger);
    }

    // The preview's layers: the shown image stays until the next is in; a newer address replaces
    // one still loading; a failure shows as failed until the next image.
    void previewKeepsTheShownImageUntilTheNextIsIn() {
        using Layers = TimelapseImageLayers;
        Layers layers;
        layers.setSource("a");
        QCOMPARE(layers.firstSource(), "a");
        QVERIFY(layers.loading());
        QCOMPARE(layers.front(), -1);
        layers.settle(0, Layers::Ready, QUrl("a"));
        QCOMPARE(layers.front(), 0);
        QVERIFY(!layers.loading());

        layers.setSource("b");
        QCOMPARE(layers.secondSource(), "b");
        QCOMPARE(layers.front(), 0); // "a" stays on show
        layers.setSource("c");       // before "b" is in
        QCOMPARE(layers.secondSource(), "c");
        layers.settle(1, Layers::Ready, QUrl("b")); // a late report counts for nothing
        QCOMPARE(layers.front(), 0);
        layers.settle(1, Layers::Ready, QUrl("c"));
        QCOMPARE(layers.front(), 1);
        QCOMPARE(layers.firstSource(), ""); // the hidden layer lets go

        // Back to the image on show while another loads: the loading one is dropped.
        layers.setSource("d");
        layers.setSource("c");
        QVERIFY(!layers.loading());
        QCOMPARE(layers.front(), 1);
        QCOMPARE(layers.firstSource(), "");
        layers.setSource("d"); // the same address again loads again
        QCOMPARE(layers.firstSource(), "d");
        layers.settle(0, Layers::Error, QUrl("d"));
        QVERIFY(layers.failed());
        QVERIFY(!layers.loading());
        layers.setSource("e");
        QVERIFY(!layers.failed());
        layers.setSource("");
        QCOMPARE(layers.front(), -1);
        QCOMPARE(layers.secondSource(), "");
    }

    // The frames loaded ahead: the current one and the next, each in its fixed slot.
    void framesLoadedAhead() {
        constexpr int kSlots = TimelapseScreen::kLoadAhead;
        TimelapseScreen screen;
        show(screen, 40, 5);
        const QStringList ahead = screen.upcomingUrls();
        QCOMPARE(ahead.size(), kSlots);
        for (int i = 5; i < 5 + kSlots; ++i)
            QCOMPARE(ahead[i % kSlots], screen.frames()[i].url());
        screen.nextFrame();
        const QStringList next = screen.upcomingUrls();
        for (int slot = 0; slot < kSlots; ++slot)
            QCOMPARE(next[slot] != ahead[slot], slot == 5 % kSlots);
        show(screen, 40, 38);
        QCOMPARE(screen.upcomingUrls().count(QString()), kSlots - 2);
        show(screen, 40, -1); // Play starts at the first frame
        QCOMPARE(screen.upcomingUrls()[0], screen.frames()[0].url());
    }
};

QTEST_GUILESS_MAIN(TestTimelapseRules)
#include "tst_timelapse_rules.moc"
