#include "demo_session.h"
#include "screens/recordings/timelapse_image_layers.h"
#include "screens/recordings/timelapse_screen.h"

#include <QAccessible>
#include <QQuickWindow>
#include <QTest>

// A monitor's timelapse against the demo server, in a real window: today's frames as
// thumbnails, stepping and playing through them, and deleting one after asking.
class TestTimelapseScreen : public QObject, public DemoSession {
    Q_OBJECT

    Monitor monitor;
    QDate day; // the day the tests look at

    TimelapseScreen *timelapse() const {
        return ui->find("timelapseScreen")->findChild<TimelapseScreen *>();
    }

    TimelapseImageLayers *previewLayers() const {
        return ui->find("timelapsePreview")->findChild<TimelapseImageLayers *>();
    }

    // The preview shows its current frame: the image is in and on show.
    bool previewShowsItsFrame() const {
        const TimelapseImageLayers *layers = previewLayers();
        return layers->front() >= 0 && !layers->loading() && !layers->failed() &&
               ui->find(QStringLiteral("previewLayer%1").arg(layers->front()));
    }

    QList<TimelapseFrame> storedFrames() {
        return awaitTask(api->getTimelapseFrames(monitor.mid(), day));
    }

    // The thumbnail's picture: the cell's image item.
    QQuickItem *pictureOf(const QString &cellName) const {
        for (QQuickItem *item : ui->find(cellName)->findChildren<QQuickItem *>()) {
            if (item->inherits("QQuickImage"))
                return item;
        }
        return nullptr;
    }

    QPoint centreOf(const QString &objectName) const {
        QQuickItem *item = ui->waitFor(objectName);
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

private Q_SLOTS:
    void initTestCase() {
        startSignedIn({.window = {1100, 860}});
        if (QTest::currentTestFailed())
            return;
        monitor = awaitTask(api->getMonitors()).first();
        QVERIFY(ui->openPage("TimelapseScreenView", {{"monitor", QVariant::fromValue(monitor)}}));
        QVERIFY(ui->waitForText("pageTitle", "Time-lapse · " + monitor.name()));
        QCOMPARE(timelapse()->dayChoice()->day(), QDate::currentDate());
        QVERIFY(!ui->find("nextDayButton")->isEnabled());
        // Yesterday is a whole day of frames, whatever the hour the test runs at.
        day = QDate::currentDate().addDays(-1);
        timelapse()->dayChoice()->setDay(day);
    }

    // A day's frames, newest first, each a thumbnail decoded 200 pixels wide.
    void showsTheDaysFrames() {
        const QList<TimelapseFrame> stored = storedFrames();
        QCOMPARE(stored.size(), 48); // the demo server takes a frame every half hour
        QTRY_COMPARE_WITH_TIMEOUT(timelapse()->load()->status(), LoadState::Loaded, 10000);
        QCOMPARE(timelapse()->frameCount(), stored.size());
        // The same frame, each address with its own session's token.
        const auto name = [](const TimelapseFrame &frame) { return frame.url().section('/', -2); };
        QCOMPARE(name(timelapse()->frames().first()), name(stored.last()));
        QCOMPARE(name(timelapse()->frames().last()), name(stored.first()));
        QVERIFY(ui->waitForText("positionLabel", QStringLiteral("%1 frames").arg(stored.size())));
        QVERIFY(ui->waitForText("previewNotice", "Tap a frame to preview"));
        QVERIFY(ui->find("nextDayButton")->isEnabled());

        QQuickItem *picture = pictureOf("frameCell_0");
        QVERIFY(picture);
        QTRY_COMPARE_WITH_TIMEOUT(picture->property("status").toInt(), 1, 10000); // Ready
        QCOMPARE(picture->implicitWidth(), 200.0);
        ui->screenshot("timelapse-day");
        checkAccessibility();
    }

    // A click shows the frame large; the arrow keys step and wrap around.
    void stepsThroughTheFrames() {
        const int count = timelapse()->frameCount();
        ui->click("frameCell_1");
        QVERIFY(ui->waitForText("positionLabel", QStringLiteral("2 / %1").arg(count)));
        QTRY_VERIFY_WITH_TIMEOUT(previewShowsItsFrame(), 10000);
        QVERIFY(ui->find("currentFrameBadge")->isVisible());
        ui->press(Qt::Key_Left);
        QVERIFY(ui->waitForText("positionLabel", QStringLiteral("1 / %1").arg(count)));
        ui->press(Qt::Key_Left);
        QVERIFY(ui->waitForText("positionLabel", QStringLiteral("%1 / %1").arg(count)));
        ui->press(Qt::Key_Right);
        QVERIFY(ui->waitForText("positionLabel", QStringLiteral("1 / %1").arg(count)));
        QTRY_VERIFY_WITH_TIMEOUT(previewShowsItsFrame(), 10000);
        QCOMPARE(previewLayers()->source(), timelapse()->frames()[0].url());
        ui->screenshot("timelapse-preview");
    }

    // The transport's names are its labels; the keys they answer to are in their tooltips and
    // descriptions.
    void transportNamesAreItsLabels_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::newRow("previous") << "previousFrameButton"
                                  << "Previous frame"
                                  << "Left";
        QTest::newRow("play") << "playButton"
                              << "Play"
                              << "Space";
        QTest::newRow("next") << "nextFrameButton"
                              << "Next frame"
                              << "Right";
    }
    void transportNamesAreItsLabels() {
        QFETCH(QString, button);
        QFETCH(QString, name);
        QFETCH(QString, key);
        QQuickItem *item = ui->find(button);
        const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Description), "Key: " + key);
        QCOMPARE(UiDriver::toolTipOf(item), name + " (key " + key + ")");
    }

    // Space plays from the current frame at the chosen speed and pauses; playback stops on the
    // last frame.
    void playsAndPauses() {
        for (int i = 0; i < 30; ++i)
            ui->click("fasterButton");
        QVERIFY(ui->waitForText("fpsLabel", "30"));
        QVERIFY(!ui->find("fasterButton")->isEnabled());
        ui->press(Qt::Key_Space);
        QVERIFY(timelapse()->playing());
        QCOMPARE(ui->find("playButton")->property("tip").toString(), "Pause");
        QCOMPARE(timelapse()->playPeriod(), 33);
        QTRY_VERIFY(timelapse()->index() >= 3);
        ui->press(Qt::Key_Space);
        QVERIFY(!timelapse()->playing());
        const int pausedAt = timelapse()->index();
        QTRY_VERIFY(ui->find("playButton")->property("tip").toString() == "Play");
        QCOMPARE(timelapse()->index(), pausedAt);

        ui->click("playButton");
        QTRY_VERIFY_WITH_TIMEOUT(!timelapse()->playing(), 10000);
        QCOMPARE(timelapse()->index(), timelapse()->frameCount() - 1);
    }

    // A long press asks first; "Cancel" keeps the frame, "Delete" removes it on the server and it
    // stays gone after the day is loaded again.
    void deletesAFrameAfterAsking() {
        const int count = timelapse()->frameCount();
        ui->click("frameCell_0");
        const TimelapseFrame frame = timelapse()->frames()[1];

        QTest::mousePress(ui->window(), Qt::LeftButton, {}, centreOf("frameCell_1"));
        QQuickItem *time = ui->waitFor("deleteFrameTime");
        QTest::mouseRelease(ui->window(), Qt::LeftButton, {}, centreOf("frameCell_1"));
        QVERIFY(time);
        QVERIFY(ui->waitForText("deleteFrameTime",
                                frame.time().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        QTest::qWait(300); // the dialog fades in
        ui->screenshot("timelapse-delete");
        checkAccessibility();
        ui->click("deleteFrameCancel");
        QVERIFY(ui->waitGone("deleteFrameTime"));
        QCOMPARE(timelapse()->frameCount(), count);

        // A right click asks too.
        QTest::mouseClick(ui->window(), Qt::RightButton, {}, centreOf("frameCell_1"));
        QVERIFY(ui->waitFor("deleteFrameTime"));
        ui->click("deleteFrameAccept");
        QVERIFY(ui->waitGone("deleteFrameTime")); // its fading overlay would take the next click
        QTRY_COMPARE_WITH_TIMEOUT(timelapse()->frameCount(), count - 1, 10000);
        QCOMPARE(timelapse()->index(), 0);
        for (const TimelapseFrame &shown : timelapse()->frames())
            QVERIFY(shown.url() != frame.url());

        timelapse()->reload();
        QTRY_COMPARE_WITH_TIMEOUT(timelapse()->load()->status(), LoadState::Loaded, 10000);
        QCOMPARE(timelapse()->frameCount(), count - 1);
        for (const TimelapseFrame &stored : storedFrames())
            QVERIFY(stored.url().section('/', -2) != frame.url().section('/', -2));
    }

    // Another day from the strip: the reload clears the current frame.
    void showsAnotherDay() {
        ui->screenshot("timelapse-before-day");
        ui->click("previousDayButton");
        QTRY_COMPARE(timelapse()->dayChoice()->day(), day.addDays(-1));
        QTRY_COMPARE_WITH_TIMEOUT(timelapse()->load()->status(), LoadState::Loaded, 10000);
        QCOMPARE(timelapse()->frameCount(), 48);
        QCOMPARE(timelapse()->index(), -1);
        QVERIFY(ui->waitForText("positionLabel", "48 frames"));
        QVERIFY(ui->find("nextDayButton")->isEnabled());
    }
};

KORVANE_UI_TEST_MAIN(TestTimelapseScreen)
#include "tst_timelapse_screen.moc"
