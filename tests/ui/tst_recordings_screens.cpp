#include "demo_session.h"
#include "player_scene.h"
#include "screens/recordings/timeline_screen.h"

#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

// A monitor's day timeline and the recordings player against the demo server, in a real
// window: the day's clips and events, inline playback, the full player and playing on.
class TestRecordingsScreens : public QObject, public DemoSession {
    Q_OBJECT

    Monitor monitor;
    QPointer<QQuickItem> page;
    int wheelNotches = 0;

    TimelineScreen *timeline() const { return page->findChild<TimelineScreen *>(); }

    // Turns the wheel one notch up over the middle of the day's bar.
    void wheelOverTheBar(Qt::KeyboardModifiers modifiers) {
        QQuickItem *bar = ui->find("timelinePainter");
        const QPointF at = bar->mapToScene(QPointF(bar->width() / 2, bar->height() / 2));
        QWheelEvent wheel(at, ui->window()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        // After every event so far, each notch a second apart: Flickable drops a wheel event that
        // seems older than the last it saw and reads equal times as one gesture.
        wheel.setTimestamp(QTest::lastMouseTimestamp + ++wheelNotches * 1000);
        QGuiApplication::sendEvent(ui->window(), &wheel);
    }
    MediaPlayer *inlinePlayer() const {
        QQuickItem *view = ui->find("timelinePlayer");
        return view ? PlayerScene::playerOf(view) : nullptr;
    }

private Q_SLOTS:
    void initTestCase() {
        startSignedIn({.window = {1100, 860}});
        if (QTest::currentTestFailed())
            return;
        monitor = awaitTask(api->getMonitors()).first();
        page = ui->openPage("TimelineScreenView", {{"monitor", QVariant::fromValue(monitor)}});
        QVERIFY(page);
        QVERIFY(ui->waitForText("pageTitle", "Playback · " + monitor.name()));
    }

    // Yesterday is a whole recorded day: its clips, bars and events are what the server holds.
    void showsADaysClipsAndEvents() {
        QVERIFY(!ui->find("nextDayButton")->isEnabled());
        ui->click("previousDayButton");
        const QDate yesterday = QDate::currentDate().addDays(-1);
        QTRY_COMPARE(timeline()->dayChoice()->day(), yesterday);
        QTRY_COMPARE_WITH_TIMEOUT(timeline()->load()->status(), LoadState::Loaded, 10000);
        const auto videos = awaitTask(api->getVideos(monitor.mid(), yesterday));
        const auto events = awaitTask(api->getEvents(monitor.mid(), yesterday));
        QVERIFY(videos.size() >= 2);
        QVERIFY(ui->waitForText("recordingsLegend",
                                QStringLiteral("Recordings (%1)").arg(videos.size())));
        QVERIFY(ui->waitForText("eventsLegend", QStringLiteral("Events (%1)").arg(events.size())));
        QCOMPARE(timeline()->bars().size(), videos.size());
        QCOMPARE(timeline()->eventFractions().size(), events.size());
        QVERIFY(ui->find("nextDayButton")->isEnabled());
        // The day as written, not in capitals.
        QQuickItem *day = ui->find("calendarButton");
        QCOMPARE(day->property("text").toString(), yesterday.toString("ddd, MMM d, yyyy"));
        QCOMPARE(day->property("font").value<QFont>().capitalization(), QFont::MixedCase);
        QVERIFY(ui->find("clipCard"));
        ui->screenshot("timeline-day");
        checkAccessibility();
    }

    // A click on a clip plays it inline; a click on the bar over another recording switches.
    void clipsPlayInline() {
        ui->click("clipCard");
        QTRY_COMPARE(timeline()->selectedIndex(), 0);
        QTRY_VERIFY(inlinePlayer());
        QVERIFY(PlayerScene::waitUntilPlaying(inlinePlayer()));
        QPointer<MediaPlayer> first = inlinePlayer();

        // The second recording's middle, on the bar zoomed to 15 minutes around it: a clip of
        // half a minute is less than a pixel of the whole day.
        const QVariantMap second = timeline()->bars()[1].toMap();
        const double fraction = (second["startFrac"].toDouble() + second["endFrac"].toDouble()) / 2;
        timeline()->zoomAt(fraction, 96);
        QQuickItem *bar = ui->find("timelinePainter");
        const QPointF point = bar->mapToScene(QPointF(fraction * bar->width(), bar->height() / 2));
        QTest::mouseClick(ui->window(), Qt::LeftButton, {}, point.toPoint());
        QTRY_COMPARE(timeline()->selectedIndex(), 1);
        timeline()->resetZoom();
        QTRY_VERIFY(inlinePlayer() && inlinePlayer() != first);
        QVERIFY(PlayerScene::waitUntilPlaying(inlinePlayer()));
        ui->screenshot("timeline-playing");
    }

    // At the end of a clip the next one plays, unless playing on is switched off.
    void playsOnIntoTheNextClip() {
        QPointer<MediaPlayer> player = inlinePlayer();
        QTRY_VERIFY(player->duration() > 1);
        player->seek(player->duration() - 0.5);
        QTRY_COMPARE_WITH_TIMEOUT(timeline()->selectedIndex(), 2, 10000);
        QVERIFY(PlayerScene::waitUntilPlaying(inlinePlayer()));

        timeline()->setProperty("continuousPlayback", false);
        player = inlinePlayer();
        QTRY_VERIFY(player->duration() > 1);
        player->seek(player->duration() - 0.5);
        QTRY_VERIFY_WITH_TIMEOUT(!player->playing(), 10000);
        QTest::qWait(500);
        QCOMPARE(timeline()->selectedIndex(), 2);
        timeline()->setProperty("continuousPlayback", true);
    }

    // "Open in player": the recording plays on its own page, seeks by the slider, shows its facts.
    void opensTheRecordingInThePlayer() {
        ui->click("openInPlayerButton");
        QQuickItem *playerPage = ui->waitFor("playerScreen");
        QVERIFY(playerPage);
        QVERIFY(ui->waitForText("pageTitle", monitor.name()));
        MediaPlayer *player = PlayerScene::playerOf(ui->waitFor("recordingPlayer"));
        QVERIFY(PlayerScene::waitUntilPlaying(player));
        QTRY_VERIFY(ui->find("seekSlider")->isEnabled());
        const QString length = UiDriver::textOf(ui->find("durationLabel"));
        QVERIFY(length != QLatin1String("00:00"));

        // Right seeks 5 s a press: four presses pass 60 % of the 32-second clip.
        for (int i = 0; i < 4; ++i)
            ui->press(Qt::Key_Right);
        QTRY_VERIFY2_WITH_TIMEOUT(
            player->position() > player->duration() * 0.6,
            qPrintable(
                QStringLiteral("at %1 of %2 s").arg(player->position()).arg(player->duration())),
            10000);
        QTRY_VERIFY(ui->find("seekSlider")->property("value").toDouble() > 0.6);
        ui->screenshot("recording-player");
        checkAccessibility();

        ui->click("videoInfoButton");
        QTRY_VERIFY(ui->find("infoValue") && ui->find("infoValue")->isVisible());
        QTest::qWait(300); // the sheet slides in
        ui->screenshot("recording-info");
        checkAccessibility();
        ui->press(Qt::Key_Escape); // closes the sheet
        QVERIFY(ui->waitGone("infoValue"));
        ui->click(ui->find("playerScreen")->findChild<QQuickItem *>("pageBackButton"));
        QVERIFY(ui->waitGone("playerScreen"));
        // The inline player played on beneath.
        QVERIFY(inlinePlayer());
    }

    // Over the day's bar a plain wheel scrolls the page; Ctrl+wheel and a pinch zoom the bar.
    void wheelScrollsThePageAndCtrlWheelZooms() {
        ui->resize(1100, 560);
        QQuickItem *body = ui->find("timelineBody")->property("contentItem").value<QQuickItem *>();
        QQuickItem *bar = ui->find("timelinePainter");
        QTRY_VERIFY(body->property("contentHeight").toReal() > body->height());
        // The bar in view, with room to scroll up.
        const qreal barY = bar->mapToItem(body->childItems().first(), QPointF()).y();
        const qreal bottom = body->property("contentHeight").toReal() - body->height();
        body->setProperty("contentY", std::min(barY - 20, bottom));
        const qreal scrolled = body->property("contentY").toReal();
        QVERIFY(scrolled > 0);

        wheelOverTheBar(Qt::NoModifier);
        QTRY_VERIFY(body->property("contentY").toReal() < scrolled);
        QVERIFY(!timeline()->zoomed());

        const qreal shown = body->property("contentY").toReal();
        wheelOverTheBar(Qt::ControlModifier);
        QTRY_VERIFY(timeline()->zoomed());
        QCOMPARE(body->property("contentY").toReal(), shown);
        timeline()->resetZoom();

        // A touchpad pinch spreading by half.
        QPointingDevice touchpad("touchpad", 1, QInputDevice::DeviceType::TouchPad,
                                 QPointingDevice::PointerType::Finger,
                                 QInputDevice::Capability::Position, 2, 3);
        const QPointF at = bar->mapToScene(QPointF(bar->width() / 2, bar->height() / 2));
        const QPointF global = ui->window()->mapToGlobal(at);
        for (const auto &[type, value] :
             {std::pair{Qt::BeginNativeGesture, 0.0}, std::pair{Qt::ZoomNativeGesture, 0.5},
              std::pair{Qt::EndNativeGesture, 0.0}}) {
            QNativeGestureEvent gesture(type, &touchpad, 2, at, at, global, value, QPointF());
            QGuiApplication::sendEvent(ui->window(), &gesture);
        }
        QTRY_VERIFY(timeline()->zoomed());
        timeline()->resetZoom();
        QVERIFY(
            UiDriver::toolTipOf(ui->find("dayTimeline")).contains("Ctrl+wheel or pinch to zoom"));
        ui->resize(1100, 860);
    }
};

KORVANE_UI_TEST_MAIN(TestRecordingsScreens)
#include "tst_recordings_screens.moc"
