/*
 * Drives the live stream page and the fullscreen stream page of a running application and checks
 * what they show, log and copy, and how they close. One UiDriver and one TestHttpServer serve the
 * whole class: initTestCase signs in once, and the tests then build monitors from JSON and open a
 * page directly with them. The sign-in token has to reach the player and the clipboard but stay
 * out of the displayed address and the log. Each test closes the page it opened, so the next one
 * does not start on top of it.
 */
#include "accessibility_check.h"
#include "records/monitor.h"
#include "services/korvane_api.h"
#include "sign_in_answer.h"
#include "test_http_server.h"
#include "ui_driver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <optional>

using namespace std::chrono_literals;

namespace {

// Handed out by the sign-in answer and then expected as the first path segment of stream
// addresses, which makes it easy to search for in log lines.
constexpr auto token = "LIVE-T0KEN-77c2";

Monitor monitorOf(const char *json) {
    return Monitor::fromJson(Json::parse(json));
}

} // namespace

class TestLiveStreamScreen : public QObject {
    Q_OBJECT

    std::optional<UiDriver> ui;
    TestHttpServer server;

    QQuickItem *openLive(const Monitor &monitor) {
        return ui->openPage("LiveStreamScreenView", {{"monitor", QVariant::fromValue(monitor)}});
    }

    // Copies just the message texts, so tests can use count() and contains() on whole lines.
    QStringList logLines() {
        QStringList lines;
        for (const AppLogRecord &record : ui->app().logger().records())
            lines << record.message;
        return lines;
    }

    void closePage() {
        ui->press(Qt::Key_Escape);
        QVERIFY(ui->waitGone("pageBackButton"));
    }

private Q_SLOTS:
    // The sign-in answer has to be scripted before signIn() runs. The short timeout unit keeps
    // waits on the API brief.
    void initTestCase() {
        ui.emplace();
        ui->app().session().api().setTimeoutUnit(10ms);
        server.respond(signInAnswer(token));
        ui->resize(1000, 760);
        QVERIFY(ui->signIn(server.baseUrl()));
    }

    void base64MonitorShowsItsNoticeAndNoPlayer() {
        // Cleared first, so the count of 1 below covers this visit alone.
        ui->app().logger().clear();
        QVERIFY(openLive(
            monitorOf(R"({"mid":"cam-b","name":"Gate","details":{"stream_type":"b64"}})")));
        QVERIFY(ui->waitForText("pageTitle", "Live · Gate"));
        QVERIFY(ui->waitForText("noticeTitle", "Base64 stream not supported"));
        QCOMPARE(UiDriver::textOf(ui->find("noticeMessage")),
                 "This monitor is configured with the \"b64\" stream type, which is not supported "
                 "at this time. Switch the monitor to HLS, FLV, MP4 or MJPEG in Korvane to view a "
                 "live stream here.");
        // The notice replaces the player as well as the address row, so neither item may exist.
        QVERIFY(!ui->find("liveStreamPlayer"));
        QVERIFY(!ui->find("streamAddress"));
        QCOMPARE(logLines().count("Live stream blocked: b64 not supported (cam-b)"), 1);
        ui->screenshot("live-stream-b64-notice");
        closePage();
    }

    void playableMonitorShowsPlayerFactsAndMaskedAddress() {
        ui->app().logger().clear();
        QVERIFY(openLive(monitorOf(
            R"({"mid":"cam-2","name":"Loading Bay","status":"Recording","details":{"stream_type":"mjpeg"}})")));
        QVERIFY(ui->waitForText("pageTitle", "Live · Loading Bay"));

        // baseUrl() ends in a slash, so the token follows it directly. The path then names the
        // stream type, the group and the monitor's mid.
        const QString full = server.baseUrl() + token + "/mjpeg/grp/cam-2";
        QQuickItem *player = ui->waitFor("liveStreamPlayer");
        QVERIFY(player);
        QCOMPARE(player->property("url").toString(), full);

        const QList<std::pair<QString, QString>> rows{{"Monitor", "Loading Bay"},
                                                      {"ID", "cam-2"},
                                                      {"Stream type", "MJPEG"},
                                                      {"Status", "Recording"}};
        // Rows are found by their label, for example infoRow_ID, and their value is read from the
        // item's property.
        for (const auto &[label, value] : rows) {
            QQuickItem *row = ui->find("infoRow_" + label);
            QVERIFY2(row, qPrintable(label));
            QCOMPARE(row->property("value").toString(), value);
        }

        // The same address takes three forms: whole for the player, with six dots for the token on
        // screen, and without the token segment in the log.
        const QString shown = UiDriver::textOf(ui->find("streamAddress"));
        QCOMPARE(shown, server.baseUrl() + "••••••/mjpeg/grp/cam-2");
        QVERIFY(logLines().contains("Opening live stream (mjpeg) -> " + server.baseUrl() +
                                    "mjpeg/grp/cam-2"));
        for (const QString &line : logLines())
            QVERIFY2(!line.contains(token), qPrintable(line));

        const QStringList problems = accessibilityProblems(ui->visibleItems());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        ui->screenshot("live-stream-screen");

        // Copying gives the whole address with its token, unlike the masked text beside it, so
        // that it works in another player.
        ui->click("copyStreamAddressButton");
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), full);

        ui->click("pageBackButton");
        QVERIFY(ui->waitGone("liveStreamScreen"));
    }

    void fullscreenOverlayFollowsThePointerAndDoubleClickCloses() {
        const Monitor monitor = monitorOf(R"({"mid":"cam-3","name":"Lobby","status":"watching"})");
        QVERIFY(ui->openPage("FullscreenStreamView",
                             {{"monitor", QVariant::fromValue(monitor)},
                              {"url", server.baseUrl() + token + "/hls/grp/cam-3/s.m3u8"}}));
        QQuickItem *page = ui->waitFor("fullscreenStream");
        QVERIFY(page);
        QQuickItem *overlay = page->findChild<QQuickItem *>("fullscreenOverlay");
        QVERIFY(overlay);
        QVERIFY(ui->find("fullscreenPlayer"));

        // A pointer move brings the overlay up. Its fade takes time, so the opacity is polled
        // until it is exactly 1.
        QTest::mouseMove(ui->window(), QPoint(400, 300));
        QTRY_COMPARE(overlay->opacity(), 1.0);
        QCOMPARE(UiDriver::textOf(ui->find("fullscreenName")), "Lobby");
        QVERIFY(accessibilityProblems(ui->visibleItems()).isEmpty());
        ui->screenshot("fullscreen-overlay");

        // Pointer out of the window: the overlay fades and its button takes no clicks.
        QQuickItem *exit = ui->find("exitFullscreenButton");
        // A point half the button's width across and 8 below its top edge, in scene coordinates.
        // It is taken while the overlay is shown and clicked after it has faded.
        const QPoint exitCentre = exit->mapToScene(QPointF(exit->width() / 2, 8)).toPoint();
        QEvent leave(QEvent::Leave);
        QGuiApplication::sendEvent(ui->window(), &leave);
        QTRY_COMPARE(overlay->opacity(), 0.0);
        QVERIFY(!overlay->isEnabled());
        QTest::mouseClick(ui->window(), Qt::LeftButton, Qt::NoModifier, exitCentre);
        // Gives a wrongly accepted click time to close the page. Without the wait, the check below
        // would pass before anything could happen.
        QTest::qWait(300);
        QVERIFY(ui->find("fullscreenStream"));

        QTest::mouseDClick(ui->window(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 400));
        QVERIFY(ui->waitGone("fullscreenStream"));
    }

    void exitButtonClosesFullscreen() {
        QVERIFY(ui->openPage("FullscreenStreamView",
                             {{"monitor", QVariant::fromValue(monitorOf(R"({"mid":"c"})"))},
                              {"url", server.baseUrl() + token + "/mp4/grp/c/s.mp4"}}));
        QVERIFY(ui->waitFor("fullscreenStream"));
        QTest::mouseMove(ui->window(), QPoint(300, 300));
        QQuickItem *exit = ui->waitFor("exitFullscreenButton");
        // The button exists before it can be used, so the click has to wait until it is enabled
        // and no longer fully transparent.
        QTRY_VERIFY(exit && exit->isEnabled() && exit->opacity() > 0);
        QTest::qWait(500); // not part of the last test's double click
        ui->click(exit);
        QVERIFY(ui->waitGone("fullscreenStream"));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
KORVANE_UI_TEST_MAIN(TestLiveStreamScreen)
#include "tst_live_stream_screen.moc"
