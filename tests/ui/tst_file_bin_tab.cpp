/*
 * Drives the signed-in app through its window and checks the outcome against the tab's own list,
 * the server's answers and the painted pixels. The inherited session supplies the server, API and
 * window; the first slot signs in and opens the tab once, and the later slots share it. Files are
 * looked up by name to get the row by which tiles, addresses and file names are reached. Order
 * matters: one slot deletes a file for good, and the last leaves another monitor and date range
 * selected.
 */
#include "demo_session.h"
#include "player_scene.h"
#include "screens/recordings/file_bin_tab.h"
#include "theme/app_theme.h"
#include "widgets/download.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The "FileBin" destination against the demo server, in a real window: the week's files, a
// video played on its own page, a file downloaded byte for byte, a file deleted after asking.
class TestFileBinTab : public QObject, public DemoSession {
    Q_OBJECT

    FileBinTab *tab() const { return ui->find("fileBinTab")->findChild<FileBinTab *>(); }

    // Asks the server afresh instead of reading the tab's list, so the two can be compared. The
    // dates go through the tab's own conversion, which keeps both on the same range.
    QList<FileBinEntry> storedFiles() {
        const auto [start, end] = FileBinTab::requestRange(tab()->from(), tab()->to());
        return awaitTask(api->getFileBinFiles({}, start, end));
    }

    // The row holds only until the list changes, so look it up again after a reload or a deletion.
    // A name that is not listed gives -1, which the deletion test uses as its proof.
    int rowOf(const QString &name) const {
        const QVariantList rows = tab()->files();
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].toMap().value("name").toString() == name)
                return i;
        }
        return -1;
    }

    QByteArray fetch(const QString &address) {
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(address)));
        QSignalSpy done(reply, &QNetworkReply::finished);
        // The result of the wait is not reported: after ten seconds without an end, the bytes
        // received so far are returned, so callers must check the size.
        done.wait(10000);
        // Only schedules the deletion for the event loop, so the reply can still be read on the
        // next line.
        reply->deleteLater();
        return reply->readAll();
    }

    // The texts an item shows, icon glyphs included.
    static QList<QQuickItem *> textsIn(QQuickItem *item) {
        QList<QQuickItem *> texts;
        for (QQuickItem *child : item->findChildren<QQuickItem *>()) {
            // Matched by class name because Qt Quick's text class is not part of its public C++
            // API.
            if (child->inherits("QQuickText") && child->isVisible())
                texts.append(child);
        }
        return texts;
    }

    // The colour the window shows at a point of an item.
    QColor colourAt(QQuickItem *item, QPointF point) const {
        // The grabbed image is in device pixels: at a ratio of 2, the scene point (10, 20) is read
        // at pixel (20, 40).
        const QPointF scene = item->mapToScene(point) * ui->window()->devicePixelRatio();
        return ui->window()->grabWindow().pixelColor(scene.toPoint());
    }

    // Colours equal but for the last bit or two the two scene graphs may round differently.
    static bool sameColour(const QColor &shown, const QColor &expected) {
        // Each channel is compared by itself: 200 against 202 passes, 200 against 203 does not.
        // Alpha is left out.
        return qAbs(shown.red() - expected.red()) <= 2 &&
               qAbs(shown.green() - expected.green()) <= 2 &&
               qAbs(shown.blue() - expected.blue()) <= 2;
    }

private Q_SLOTS:
    void initTestCase() {
        startSignedIn({.window = {1100, 800}});
        // A failed check inside startSignedIn leaves only that function, so without this test the
        // slot would go on with a window that may not exist.
        if (QTest::currentTestFailed())
            return;
        ui->click("rail_FileBin");
        QVERIFY(ui->waitFor("fileTile_0", 10000));
    }

    // Every file of the last week, with monitor names; only lower-case video names can play.
    void listsTheWeeksFiles() {
        const QList<FileBinEntry> stored = storedFiles();
        QTRY_COMPARE(tab()->files().size(), stored.size());
        const int upperCase = rowOf("Export.MP4");
        // Guards the index below, since -1 is no valid row.
        QVERIFY(upperCase >= 0);
        QVERIFY(!tab()->files()[upperCase].toMap().value("isVideo").toBool());
        QVERIFY(tab()->files()[rowOf("porch visitor #2.mp4")].toMap().value("isVideo").toBool());
        QCOMPARE(tab()->files()[0].toMap().value("monitorName").toString(),
                 QStringLiteral("Front Door"));
        ui->screenshot("file-bin");
        checkAccessibility();
    }

    // Each end of the range: a calendar icon, "{label}: " and the date in bold, as written.
    void dateChipsShowTheRange_data() {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("date");
        // Data functions run after initTestCase, so the tab is open and its current labels can
        // serve as the expected dates.
        QTest::newRow("from") << "fromChip"
                              << "From" << tab()->fromLabel();
        QTest::newRow("to") << "toChip"
                            << "To" << tab()->toLabel();
    }
    void dateChipsShowTheRange() {
        QFETCH(QString, chip);
        QFETCH(QString, label);
        QFETCH(QString, date);
        QQuickItem *item = ui->find(chip);
        QCOMPARE(item->property("text").toString(), label + ": " + date);
        QStringList shown, bold;
        for (QQuickItem *text : textsIn(item)) {
            const QFont font = text->property("font").value<QFont>();
            // A font can draw capitals while the text property keeps its lower case, so comparing
            // the strings alone would not prove the date is shown as written.
            QCOMPARE(font.capitalization(), QFont::MixedCase);
            shown << text->property("text").toString();
            if (font.bold())
                bold << shown.last();
        }
        // Comparing the whole list fixes the order of the three texts and rules out a fourth.
        QCOMPARE(shown, (QStringList{QStringLiteral("\ue935"), label + ": ", date}));
        QCOMPARE(bold, QStringList{date});
    }

    void playsAVideoOnItsOwnPage() {
        const int row = rowOf("porch visitor #2.mp4");
        // The button is searched for inside its tile because its name is not unique to one row.
        ui->click(ui->find(QStringLiteral("fileTile_%1").arg(row))
                      ->findChild<QQuickItem *>("playFileButton"));
        QVERIFY(ui->waitForText("pageTitle", "porch visitor #2.mp4"));
        QVERIFY(
            PlayerScene::waitUntilPlaying(PlayerScene::playerOf(ui->waitFor("fileBinPlayerView"))));
        ui->screenshot("file-bin-player");
        ui->press(Qt::Key_Escape);
        QVERIFY(ui->waitGone("fileBinPlayer"));
    }

    // The saved file is the server's, byte for byte.
    void downloadsAFile() {
        QTemporaryDir dir;
        const int row = rowOf("porch visitor #2.mp4");
        Download *download = ui->find("fileBinTab")->findChild<Download *>();
        // Connected before the download starts, so its end cannot slip by unseen.
        QSignalSpy finished(download, &Download::finished);
        download->start(tab()->fileUrl(row), QUrl::fromLocalFile(dir.path()), tab()->fileName(row));
        QVERIFY(finished.wait(15000));
        QFile saved(QDir(dir.path()).filePath("porch visitor #2.mp4"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray served = fetch(tab()->fileUrl(row));
        // An empty or broken-off fetch must not pass as the reference: two empty files would
        // compare equal.
        QVERIFY(served.size() > 1000);
        QCOMPARE(saved.readAll(), served);
        QVERIFY(ui->waitForText("transientMessage", "Saved " + saved.fileName()));
    }

    void deletesAFileAfterAsking() {
        const int before = storedFiles().size();
        const int row = rowOf("incident notes.txt");
        QVERIFY(row >= 0);
        QQuickItem *tile = ui->find(QStringLiteral("fileTile_%1").arg(row));
        ui->click(tile->findChild<QQuickItem *>("deleteFileButton"));
        QVERIFY(ui->waitForText("confirmMessage",
                                "\"incident notes.txt\" will be permanently deleted."));
        // "Delete" filled in the error colour, on one line with "Cancel".
        QQuickItem *cancel =
            ui->find("confirmCancel")->property("background").value<QQuickItem *>();
        QQuickItem *accept =
            ui->find("confirmAccept")->property("background").value<QQuickItem *>();
        // The sample lies 4 units from the left edge at half height, away from the centred area of
        // the button. It is polled until the painted colour settles, and a failure prints the
        // colour found.
        QTRY_VERIFY2(
            sameColour(colourAt(accept, {4, accept->height() / 2}), AppTheme::instance()->error()),
            qPrintable(colourAt(accept, {4, accept->height() / 2}).name()));
        // Scene coordinates make the two buttons comparable whatever their parents are.
        const auto sceneRect = [](QQuickItem *item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        QCOMPARE(sceneRect(accept).top(), sceneRect(cancel).top());
        QCOMPARE(sceneRect(accept).height(), sceneRect(cancel).height());
        ui->screenshot("file-bin-delete");
        ui->click("confirmAccept");
        // Each retry asks the server again, so this proves the deletion there; the next line then
        // waits for the tab's list to follow.
        QTRY_COMPARE_WITH_TIMEOUT(int(storedFiles().size()), before - 1, 10000);
        QTRY_COMPARE(rowOf("incident notes.txt"), -1);
    }

    // Picking "From" after "To" moves "To"; the filter lists one monitor's files.
    void filtersByMonitorAndRange() {
        tab()->setMonitorChoice(2);
        QTRY_VERIFY(tab()->loadState()->isLoaded());
        for (const QVariant &row : tab()->files())
            QCOMPARE(row.toMap().value("monitorName").toString(), tab()->monitorChoices()[2]);
        // True picks the "From" end. Tomorrow lies after the current "To", so "To" must move to
        // the same day, and a range that starts in the future holds no files.
        tab()->pickDate(true, QDate::currentDate().addDays(1).startOfDay());
        QCOMPARE(tab()->to(), QDate::currentDate().addDays(1).startOfDay());
        QTRY_VERIFY(tab()->loadState()->isLoaded());
        QVERIFY(ui->waitForText("fileBinNotice", "No files in this range."));
    }
};

KORVANE_UI_TEST_MAIN(TestFileBinTab)
#include "tst_file_bin_tab.moc"
