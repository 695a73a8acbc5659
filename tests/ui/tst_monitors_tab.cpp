/*
 * Runs the Monitors tab of the real app through a UiDriver, against a local HTTP server whose
 * answers the tests script. The handler reads listAnswer, the two snapshot sets and
 * snapshotDelayMs at each request, so a test changes them, reloads the list and looks at what the
 * tab shows. One window and one sign-in serve the whole class. Tests count on finding the standard
 * five monitors in a 1000 x 700 window with no delays set, so whoever changes that has to put it
 * back before it ends.
 */
#include "accessibility_check.h"
#include "records/monitor.h"
#include "screens/monitors/monitors_tab.h"
#include "services/korvane_api.h"
#include "sign_in_answer.h"
#include "support/json.h"
#include "test_http_server.h"
#include "theme/app_theme.h"
#include "ui_driver.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QQmlComponent>
#include <QSet>
#include <QTest>
#include <optional>

using namespace std::chrono_literals;

namespace {

// The "t" is the token and the "k" the group key that the handler's sign-in answer hands out; the
// three have to agree.
constexpr QByteArrayView listPath = "/t/monitor/k";
constexpr QByteArrayView snapshotPrefix = "/t/icon/k/";

// An empty name leaves the key out of the record instead of sending an empty text. The details may
// be an object or a text holding JSON, and go in as they are.
Json monitorRecord(const QString &mid, const QString &name, const QString &status,
                   const Json &details) {
    Json record = {{"mid", mid.toStdString()}, {"ke", "k"}, {"status", status.toStdString()}};
    if (!name.isEmpty())
        record["name"] = name.toStdString();
    record["details"] = details;
    return record;
}

// Five monitors that cover the status words and the ways a stream type arrives.
QByteArray standardList() {
    // The stream type comes as JSON text with a blank at its end, as a plain word, inside an
    // array, and not at all. The cards are to read HLS, B64, MJPEG and no pill for these.
    Json list = Json::array();
    list.push_back(monitorRecord("front", "Front door", "Recording",
                                 R"({"stream_type":"HLS "})")); // details as JSON text
    list.push_back(monitorRecord("attic", "Attic", "stopped", {{"stream_type", "b64"}}));
    list.push_back(
        monitorRecord("yard", "Yard", "watching", {{"stream_type", Json::array({"mjpeg"})}}));
    // No status and no stream type. Its snapshot is also in brokenSnapshots, so this one card
    // shows the fallbacks together.
    list.push_back(monitorRecord("garage", "Garage", "", Json::object()));
    list.push_back(monitorRecord("porch", "Porch", "idle", {{"stream_type", "flv"}}));
    return QByteArray::fromStdString(list.dump());
}

// The ids m0, m1, ... follow the order of the list, so that a test can tell from the ids asked for
// which cards were built.
QByteArray manyMonitors(int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        const QString mid = QStringLiteral("m%1").arg(i);
        list.push_back(monitorRecord(mid, mid, "watching", {{"stream_type", "hls"}}));
    }
    return QByteArray::fromStdString(list.dump());
}

// A 4:3 picture with a frame and a diagonal, so that a screenshot shows how it is cropped.
QByteArray pngPicture() {
    QImage image(160, 120, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 120);
    sky.setColorAt(0, QColor(0x2f, 0x55, 0x7a));
    sky.setColorAt(1, QColor(0x8a, 0xa6, 0x6b));
    painter.fillRect(image.rect(), sky);
    painter.setPen(QPen(Qt::white, 4));
    // The inset keeps the 4 px line whole: the rectangle is 155 wide from x = 2, so its sides run
    // along x = 2 and x = 157 and reach 2 px to either side, within the 160 of the picture.
    painter.drawRect(image.rect().adjusted(2, 2, -3, -3));
    painter.drawLine(0, 120, 160, 0);
    // The painter has to be done with the image before it is saved below.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Searches the visual children depth first, a child's whole subtree before its next sibling, and
// returns the first match. Object names such as "monitorName" repeat in each card, so start from
// one card and not from the window. A null root gives null, which lets a card that was not found
// be passed straight in.
QQuickItem *descendant(QQuickItem *root, const QString &objectName) {
    if (!root)
        return nullptr;
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == objectName)
            return child;
        if (QQuickItem *found = descendant(child, objectName))
            return found;
    }
    return nullptr;
}

} // namespace

class TestMonitorsTab : public QObject {
    Q_OBJECT

    std::optional<UiDriver> ui;
    TestHttpServer server;
    ScriptedResponse listAnswer = ScriptedResponse::json(standardList());
    // Ids whose snapshot is answered with a 404.
    QSet<QByteArray> brokenSnapshots{"garage"};
    // Ids whose snapshot request is left hanging. This wins over brokenSnapshots, because the
    // handler sets the mode last.
    QSet<QByteArray> unansweredSnapshots;
    int snapshotDelayMs = 0;
    const QByteArray picture = pngPicture();

    void signIn() { QVERIFY(ui->signIn(server.baseUrl())); }

    // An exact match keeps longer paths out: as a prefix, ".../m1" would count ".../m10" too. The
    // count runs from the last clearRequests(), so tests compare it with one they took before
    // acting.
    [[nodiscard]] qsizetype requestsTo(QByteArrayView prefix, bool exact) const {
        return std::count_if(server.requests().cbegin(), server.requests().cend(),
                             [&](const RecordedRequest &r) {
                                 return exact ? r.path == prefix : r.path.startsWith(prefix);
                             });
    }
    [[nodiscard]] qsizetype listRequests() const { return requestsTo(listPath, true); }
    [[nodiscard]] qsizetype snapshotRequests() const { return requestsTo(snapshotPrefix, false); }

    [[nodiscard]] QQuickItem *tab() const { return ui->find("monitorsTab"); }
    // Null once the tab has been left, since the controller is looked up below the tab's item.
    [[nodiscard]] MonitorsTab *controller() const {
        QQuickItem *view = tab();
        return view ? view->findChild<MonitorsTab *>() : nullptr;
    }
    // Waits for the card. When none turns up, the warning adds the error the tab shows, which
    // tells a failed load from a card that was not built.
    QQuickItem *card(const QString &mid) const {
        QQuickItem *found = ui->waitFor("monitorCard_" + mid);
        if (!found)
            qWarning() << "no card" << mid
                       << "; error shown:" << UiDriver::textOf(ui->find("errorMessage"));
        return found;
    }
    [[nodiscard]] int pageDepth() const { return ui->find("pageStack")->property("depth").toInt(); }

    // Loads the list again as a pull would, and waits until the load is over.
    void reload() {
        // Waiting for the new request first ties the second wait to this load; otherwise it could
        // be met before the load had begun. A load that fails ends the wait as well.
        const qsizetype before = listRequests();
        controller()->refresh();
        QVERIFY(QTest::qWaitFor([&] { return listRequests() > before; }));
        QVERIFY(QTest::qWaitFor([&] { return !controller()->refreshing(); }));
    }

    void showStandardGrid() {
        // Replaces the whole response, so a delay or an error status set on the old one goes with
        // it.
        listAnswer = ScriptedResponse::json(standardList());
        reload();
        QVERIFY(card("attic"));
    }

    // Saves the part of the window a card covers.
    void cardScreenshot(QQuickItem *item, const QString &name) const {
        const QString dir = qEnvironmentVariable("KORVANE_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        // Waits only when a picture is wanted, so ordinary runs do not pay for it.
        QTest::qWait(250);
        // The window's picture is in scene coordinates, so the card's rectangle is mapped there
        // before cutting, with 8 px left around it.
        const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        ui->window()
            ->grabWindow()
            .copy(area.toAlignedRect().adjusted(-8, -8, 8, 8))
            .save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

private Q_SLOTS:
    void initTestCase() {
        ui.emplace();
        // Short, but long enough for a loaded machine building a thousand cards: nothing here
        // waits for a time-out.
        ui->app().session().api().setTimeoutUnit(100ms);
        server.setHandler([this](const RecordedRequest &request) {
            if (request.path == listPath)
                return listAnswer;
            if (request.path.startsWith(snapshotPrefix)) {
                // What follows the prefix is the monitor's id: "/t/icon/k/front" gives "front".
                const QByteArray mid = request.path.mid(snapshotPrefix.size());
                ScriptedResponse answer = brokenSnapshots.contains(mid)
                                              ? ScriptedResponse::text("gone", "text/plain", 404)
                                              : ScriptedResponse::text(picture, "image/png");
                // Applies to the 404 answers as well as to the pictures.
                answer.delayMs = snapshotDelayMs;
                if (unansweredSnapshots.contains(mid))
                    answer.mode = ScriptedResponse::Mode::NoAnswer;
                return answer;
            }
            return signInAnswer("t", "k");
        });
        // The narrowest tab the column rule meets is narrower than the window allows.
        ui->window()->setMinimumWidth(300);
        // The size that tests return to after resizing.
        ui->resize(1000, 700);
        signIn();
        QVERIFY(card("attic"));
    }

    void cardsShowStatusAndStreamType_data() {
        QTest::addColumn<QString>("mid");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("dot");
        QTest::addColumn<QString>("streamType"); // "" when the pill is hidden
        // Read once, when the rows are built. The rows hold that theme's grey, so they must run
        // under the same theme.
        const QColor grey = AppTheme::instance()->outline();
        // The status text keeps the case it was sent in and only the dot's colour ignores it. The
        // stream type is trimmed and put in capitals: "HLS " reads HLS.
        QTest::newRow("recording, any case") << "front"
                                             << "Front door"
                                             << "Recording" << QColor(0xFF, 0x52, 0x52) << "HLS";
        QTest::newRow("watching") << "yard"
                                  << "Yard"
                                  << "watching" << QColor(0x4C, 0xAF, 0x50) << "MJPEG";
        // An empty status is shown as a word of its own, with the grey dot.
        QTest::newRow("no status, no stream type") << "garage"
                                                   << "Garage"
                                                   << "Unknown" << grey << "";
        QTest::newRow("idle") << "porch"
                              << "Porch"
                              << "idle" << QColor(0xFF, 0xAB, 0x40) << "FLV";
        QTest::newRow("another word") << "attic"
                                      << "Attic"
                                      << "stopped" << grey << "B64";
    }
    void cardsShowStatusAndStreamType() {
        QFETCH(QString, mid);
        QFETCH(QString, name);
        QFETCH(QString, status);
        QFETCH(QColor, dot);
        QFETCH(QString, streamType);
        QQuickItem *item = card(mid);
        QVERIFY(item);
        QCOMPARE(UiDriver::textOf(descendant(item, "monitorName")), name);
        QCOMPARE(UiDriver::textOf(descendant(item, "monitorMid")), mid);
        QCOMPARE(UiDriver::textOf(descendant(item, "statusText")), status);
        QCOMPARE(descendant(item, "statusDot")->property("color").value<QColor>(), dot);
        // A card without a stream type still has the pill item, so the test is for visibility and
        // not for absence.
        QQuickItem *pill = descendant(item, "streamTypePill");
        QCOMPARE(pill->isVisible(), !streamType.isEmpty());
        if (!streamType.isEmpty())
            QCOMPARE(UiDriver::textOf(descendant(item, "streamTypeText")), streamType);
    }

    void greyDotFollowsTheTheme() {
        AppTheme::instance()->setDark(true);
        const QColor dark = AppTheme::instance()->outline();
        QCOMPARE(descendant(card("garage"), "statusDot")->property("color").value<QColor>(), dark);
        AppTheme::instance()->setDark(false);
        // If both themes had the same outline colour, the comparisons here would pass without
        // showing anything.
        QVERIFY(dark != AppTheme::instance()->outline());
        QCOMPARE(descendant(card("garage"), "statusDot")->property("color").value<QColor>(),
                 AppTheme::instance()->outline());
    }

    void snapshotsLoadOrShowACrossedOutCamera() {
        QQuickItem *shown = descendant(card("front"), "snapshot");
        QVERIFY(QTest::qWaitFor([&] { return shown->property("showing").toBool(); }));
        QVERIFY(!descendant(shown, "snapshotFailed")->isVisible());
        QVERIFY(!descendant(shown, "snapshotSpinner")->isVisible());

        // The garage is in brokenSnapshots, so its picture comes back as a 404.
        QQuickItem *broken = descendant(card("garage"), "snapshot");
        QVERIFY(QTest::qWaitFor([&] { return broken->property("failed").toBool(); }));
        QVERIFY(descendant(broken, "snapshotFailed")->isVisible());
        QVERIFY(!descendant(broken, "snapshotSpinner")->isVisible());
        // Compared as 8-bit values, so that a difference in how the two colours are stored does
        // not count.
        QCOMPARE(descendant(broken, "snapshotFailed")->property("color").value<QColor>().rgba(),
                 AppTheme::instance()->outline().rgba());

        // The addresses carry the group key and the monitor's id.
        const auto &requests = server.requests();
        QVERIFY(std::any_of(requests.cbegin(), requests.cend(),
                            [](const RecordedRequest &r) { return r.path == "/t/icon/k/front"; }));
        // The failed picture's warning reaches the app log without the token.
        QVERIFY(QTest::qWaitFor([&] {
            // Kept in a local, so that both iterators belong to the same list while the app may go
            // on logging.
            const auto records = ui->app().logger().records();
            return std::any_of(records.cbegin(), records.cend(), [](const AppLogRecord &r) {
                return r.message.contains("/icon/k/garage");
            });
        }));
        // The "t" in front of "icon" is the token. A message may name "/icon/k/garage", but not
        // with the token before it.
        for (const AppLogRecord &record : ui->app().logger().records())
            QVERIFY2(!record.message.contains("/t/icon/"), qPrintable(record.message));
        ui->screenshot("monitors-grid");
        cardScreenshot(card("front"), "monitor-card");
        cardScreenshot(card("garage"), "monitor-card-no-snapshot");
    }

    void spinnerFirstThenPreviousPictureWhileANewerLoads() {
        // Holds each picture back long enough to look at the card while the request is still open.
        snapshotDelayMs = 400;
        // The same monitors again: the cards stay and keep their picture while it reloads.
        QPointer<QQuickItem> kept = card("front");
        QQuickItem *snapshot = descendant(kept, "snapshot");
        QVERIFY(QTest::qWaitFor([&] { return snapshot->property("showing").toBool(); }));
        const qsizetype before = snapshotRequests();
        reload();
        // The new requests are out but their answers are 400 ms away, so what shows now can only
        // be the old picture.
        QVERIFY(QTest::qWaitFor([&] { return snapshotRequests() > before; }));
        // The very same item, not a new card with the same id.
        QCOMPARE(card("front"), kept.data());
        QVERIFY(snapshot->property("showing").toBool());
        QVERIFY(!descendant(snapshot, "snapshotSpinner")->isVisible());

        // Other monitors: new cards, a spinner until their first picture is in.
        Json other = Json::array({monitorRecord("side", "Side gate", "watching", {})});
        listAnswer = ScriptedResponse::json(QByteArray::fromStdString(other.dump()));
        reload();
        QQuickItem *fresh = descendant(card("side"), "snapshot");
        // The QPointer has turned null: the card was destroyed with its monitor and not reused for
        // the new one.
        QVERIFY(kept.isNull());
        QVERIFY(descendant(fresh, "snapshotSpinner")->isVisible());
        QVERIFY(QTest::qWaitFor([&] { return fresh->property("showing").toBool(); }));
        QVERIFY(!descendant(fresh, "snapshotSpinner")->isVisible());
        snapshotDelayMs = 0;
        showStandardGrid();
    }

    void markupInServerTextIsShownAsItStands() {
        // The address points at the test server. A label that took this text for markup would
        // fetch x.png from there, and the request would be on record.
        const QString markup = QStringLiteral("<img src=\"%1x.png\">Locked").arg(server.baseUrl());
        Json list = Json::array({monitorRecord("evil", markup, markup, {})});
        listAnswer = ScriptedResponse::json(QByteArray::fromStdString(list.dump()));
        reload();
        QQuickItem *shown = card("evil");
        QVERIFY(shown);
        for (const char *name : {"monitorName", "statusText"}) {
            QQuickItem *label = descendant(shown, name);
            QCOMPARE(UiDriver::textOf(label), markup);
            QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));
        }
        QTest::qWait(300); // a fetch of the picture would have gone out by now
        const auto &requests = server.requests();
        QVERIFY(std::none_of(requests.cbegin(), requests.cend(),
                             [](const RecordedRequest &r) { return r.path.endsWith("x.png"); }));
        showStandardGrid();
    }

    void unansweredSnapshotGivesUpAndARefreshRetries() {
        unansweredSnapshots = {"mute"};
        Json list = Json::array({monitorRecord("mute", "Mute camera", "watching", {})});
        listAnswer = ScriptedResponse::json(QByteArray::fromStdString(list.dump()));
        reload();
        QQuickItem *snapshot = descendant(card("mute"), "snapshot");
        // Once the request has arrived and stays unanswered, the spinner has nothing left to wait
        // for but the time-out.
        QVERIFY(QTest::qWaitFor([&] { return requestsTo("/t/icon/k/mute", true) > 0; }));
        QVERIFY(descendant(snapshot, "snapshotSpinner")->isVisible());
        // The real value is checked first and then cut to 300 ms, so that the test does not take
        // 15 seconds.
        QCOMPARE(snapshot->property("timeout").toInt(), 15000);
        snapshot->setProperty("timeout", 300); // restarts the running wait

        QVERIFY(QTest::qWaitFor([&] { return snapshot->property("failed").toBool(); }));
        QVERIFY(descendant(snapshot, "snapshotFailed")->isVisible());
        QVERIFY(!descendant(snapshot, "snapshotSpinner")->isVisible());

        // The server answers again: a refresh asks once more and the picture shows.
        unansweredSnapshots.clear();
        // Taken before the reload, so that the comparison below shows exactly one further request
        // for this picture.
        const qsizetype before = requestsTo("/t/icon/k/mute", true);
        reload();
        // The list names the same monitor again, so the card stays and the item found earlier is
        // still the one to look at.
        QVERIFY(QTest::qWaitFor([&] { return snapshot->property("showing").toBool(); }));
        QCOMPARE(requestsTo("/t/icon/k/mute", true), before + 1);
        QVERIFY(!descendant(snapshot, "snapshotFailed")->isVisible());
        showStandardGrid();
    }

    void columnsFollowTheTabsWidth_data() {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("tabWidth");
        QTest::addColumn<int>("columns");
        // Below 720 px the tab has the window's width; from 720 on, the rail and its divider
        // take 97 px.
        QTest::newRow("339") << 339 << 339 << 1;
        QTest::newRow("680") << 680 << 680 << 2;
        // 1797 - 97 leaves 1700 for the tab. Five columns of 340 would fit there, but the rule
        // stops at four.
        QTest::newRow("1700") << 1797 << 1700 << 4;
    }
    void columnsFollowTheTabsWidth() {
        QFETCH(int, windowWidth);
        QFETCH(int, tabWidth);
        QFETCH(int, columns);
        ui->resize(windowWidth, 900);
        // The new width reaches the tab through the event loop, so it is waited for before the
        // grid is measured.
        QVERIFY(QTest::qWaitFor([&] { return tab() && qRound(tab()->width()) == tabWidth; }));
        QQuickItem *grid = ui->waitFor("monitorGrid");
        QVERIFY(grid);
        QCOMPARE(grid->property("columns").toInt(), columns);

        // The laid-out cards: as many in the first row, 16 px around and between, ratio 0.92.
        // Narrow grids build only the cards on screen, so take those that are there.
        QVERIFY(card("attic"));
        QList<QQuickItem *> built;
        // In the order of the list, so the origins below are in grid order too. A card that was
        // not built is skipped without waiting for it.
        for (const QString mid : {"front", "attic", "yard", "garage", "porch"}) {
            if (QQuickItem *item = ui->find("monitorCard_" + mid))
                built.append(item);
        }
        QQuickItem *first = built.first();
        QList<QPointF> origins;
        for (QQuickItem *item : built) {
            origins.append(item->mapToItem(grid, QPointF(0, 0)));
            QCOMPARE(item->width(), first->width());
            QVERIFY(qAbs(item->width() / item->height() - 0.92) < 0.001);
        }
        // Cards whose top edge is level with the first card's make up the first row.
        const qsizetype inFirstRow =
            std::count_if(origins.cbegin(), origins.cend(),
                          [&](QPointF p) { return qFuzzyCompare(p.y(), origins.first().y()); });
        // There are only five monitors, so a row can never hold more than that.
        QCOMPARE(inFirstRow, qMin<qsizetype>(columns, 5));
        QCOMPARE(origins.first(), QPointF(16, 16));
        // The cards and the gaps add up to the tab's width. At 1700 with four columns the five
        // gaps take 80, which leaves 405 for each card; at 339 with one column the two gaps leave
        // 307.
        QVERIFY(qAbs(columns * first->width() + (columns + 1) * 16 - tabWidth) < 1);
        // With a single column the second card lies below the first, so the gap is measured
        // downwards.
        if (columns > 1)
            QVERIFY(qAbs(origins[1].x() - origins[0].x() - first->width() - 16) < 0.01);
        else
            QVERIFY(qAbs(origins[1].y() - origins[0].y() - first->height() - 16) < 0.01);
        ui->screenshot(QStringLiteral("monitors-%1").arg(tabWidth));
        ui->resize(1000, 700);
        QVERIFY(card("attic"));
    }

    void emptyListRefreshesByButtonAndPull() {
        listAnswer = ScriptedResponse::json("[]");
        reload();
        QVERIFY(ui->waitForText("emptyText", "No monitors found."));
        QVERIFY(!ui->find("monitorGrid"));
        QVERIFY2(accessibilityProblems(ui->visibleItems()).isEmpty(),
                 qPrintable(accessibilityProblems(ui->visibleItems()).join('\n')));
        ui->screenshot("monitors-empty");

        // Comparing with before + 1 shows that one click, and later one pull, sends one request
        // and not several.
        qsizetype before = listRequests();
        ui->click("refreshButton");
        QVERIFY(QTest::qWaitFor([&] { return listRequests() == before + 1; }));
        QVERIFY(ui->waitFor("emptyState"));

        before = listRequests();
        // There is no grid to drag here, so the pull has to work on the empty state itself.
        ui->dragDown(ui->find("emptyState"), 200);
        QVERIFY(QTest::qWaitFor([&] { return listRequests() == before + 1; }));
        QVERIFY(ui->waitFor("emptyState"));
        showStandardGrid();
    }

    void failedLoadShowsTheMessageAndRetries() {
        listAnswer = ScriptedResponse::text("oops", "text/plain", 500);
        // The wait inside ends on a failure too, because refreshing goes back to false either way.
        reload();
        QVERIFY(ui->waitForText("errorMessage", "HTTP 500 for monitor/k"));
        QVERIFY(!ui->find("monitorGrid"));
        QVERIFY2(accessibilityProblems(ui->visibleItems()).isEmpty(),
                 qPrintable(accessibilityProblems(ui->visibleItems()).join('\n')));
        ui->screenshot("monitors-error");

        // A pull reloads from the error state too.
        qsizetype before = listRequests();
        ui->dragDown(ui->find("errorState"), 200);
        QVERIFY(QTest::qWaitFor([&] { return listRequests() == before + 1; }));
        QVERIFY(ui->waitFor("errorState"));

        // Has to be in place before the click, since the retry sends its request right away.
        listAnswer = ScriptedResponse::json(standardList());
        before = listRequests();
        ui->click("retryButton");
        QVERIFY(card("attic"));
        QCOMPARE(listRequests(), before + 1);
        QVERIFY(!ui->find("errorState"));
    }

    void pullOnTheGridReloadsWithTheSpinnerUntilDone() {
        // Keeps the load pending long enough for the spinners to be seen.
        listAnswer.delayMs = 120;
        const qsizetype before = listRequests();
        ui->dragDown(ui->waitFor("monitorGrid"), 200);
        QVERIFY(QTest::qWaitFor([&] { return controller()->refreshing(); }));
        QVERIFY(ui->find("pullToRefreshSpinner"));
        QVERIFY(ui->find("monitorsSpinner")); // the load is pending: the grid gives way
        QVERIFY(!ui->find("monitorGrid"));
        QVERIFY(QTest::qWaitFor([&] { return !controller()->refreshing(); }));
        // One pull makes one request, however far the drag went.
        QCOMPARE(listRequests(), before + 1);
        QVERIFY(card("attic"));
        QVERIFY(ui->waitGone("pullToRefreshSpinner"));
        QVERIFY(!ui->find("monitorsSpinner"));
        listAnswer.delayMs = 0;
    }

    void onlyTheNewestLoadCounts() {
        // An older load that fails late does not replace the list of a newer one.
        listAnswer = ScriptedResponse::text("slow", "text/plain", 500);
        listAnswer.delayMs = 300;
        const qsizetype before = listRequests();
        controller()->refresh();
        // The handler picks the answer when the request arrives. Swapping listAnswer before that
        // would give the older load the good list and leave nothing to fail late.
        QVERIFY(QTest::qWaitFor([&] { return listRequests() == before + 1; }));
        listAnswer = ScriptedResponse::json(standardList());
        reload();
        QVERIFY(card("attic"));
        // Longer than the 300 ms delay, so the older answer has come in by the time the grid is
        // checked.
        QTest::qWait(400);
        QVERIFY(ui->find("monitorGrid"));
        QVERIFY(!ui->find("errorState"));
    }

    void leavingWhileALoadRunsIsHarmless() {
        // Leaves time to go to another tab while the answer is still on its way.
        listAnswer.delayMs = 200;
        controller()->refresh();
        QPointer<MonitorsTab> gone = controller();
        ui->click("rail_Logs");
        QVERIFY(ui->waitGone("monitorsTab"));
        // The controller is destroyed together with the tab, so the answer finds neither.
        QVERIFY(gone.isNull());
        QTest::qWait(300); // the answer arrives for a tab that is no more
        listAnswer.delayMs = 0;
        // Coming back builds the tab anew, and it has to load its list as usual.
        ui->click("rail_Monitors");
        QVERIFY(card("attic"));
    }

    void aThousandMonitorsBuildOnlyTheCardsOnScreen_data() {
        QTest::addColumn<QSize>("window");
        QTest::newRow("two columns") << QSize(1000, 700);
        QTest::newRow("four columns") << QSize(1797, 900);
    }
    void aThousandMonitorsBuildOnlyTheCardsOnScreen() {
        QFETCH(QSize, window);
        ui->resize(window.width(), window.height());
        QVERIFY(ui->waitFor("monitorCard_front"));
        listAnswer = ScriptedResponse::json(manyMonitors(1000));
        // Drops the requests made so far, so that only those of the long list are counted. It has
        // to come before reload(), which compares with a count it takes at its start.
        server.clearRequests();
        reload();
        QQuickItem *grid = ui->waitFor("monitorGrid");
        QVERIFY(ui->waitFor("monitorCard_m0"));
        // Until every card that was built has asked for its picture.
        for (qsizetype seen = -1; seen != snapshotRequests();) {
            // Ends after 400 ms in which no further snapshot was asked for. Starting from -1 makes
            // it wait at least once, even when nothing has been requested yet.
            seen = snapshotRequests();
            QTest::qWait(400);
        }
        const int columns = grid->property("columns").toInt();
        const qreal cellHeight = grid->property("cellHeight").toReal();
        // Takes off the 16 px above the first row and rounds up, so a row that is only partly in
        // view counts: with cells of 350, a height of 716 gives 2 rows and 717 gives 3.
        const int rowsOnScreen = int(std::ceil((grid->height() - 16) / cellHeight));
        // Requests for m0, m1, ... in grid order, none beyond.
        QSet<QByteArray> asked;
        // The ids of the long list start with "m" and those of the standard list do not, so a late
        // request from an old card stays out. The set counts a picture that was asked for twice
        // only once.
        for (const RecordedRequest &request : server.requests()) {
            if (request.path.startsWith(snapshotPrefix.toByteArray() + 'm'))
                asked.insert(request.path.mid(snapshotPrefix.size()));
        }
        const qsizetype requested = asked.size();
        // If the set has n ids and m0 to m(n-1) are all in it, there is no room for another: no
        // gap, and nothing from further down.
        for (int i = 0; i < requested; ++i)
            QVERIFY2(asked.contains("m" + QByteArray::number(i)), qPrintable(QString::number(i)));
        // The rows in view must be there in full, and at most one row more may be built ahead:
        // with 2 rows of 4, between 8 and 12 requests.
        QVERIFY2(requested >= rowsOnScreen * columns, qPrintable(QString::number(requested)));
        QVERIFY2(requested <= (rowsOnScreen + 1) * columns, qPrintable(QString::number(requested)));
        ui->resize(1000, 700);
        showStandardGrid();
    }

    // The byEsc column takes one of the pages back with the Escape key and the others with the
    // back button, so both ways are covered.
    void cardButtonsOpenTheirPages_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("timeline") << "timelineButton"
                                  << "Playback · Attic" << false;
        QTest::newRow("time-lapse") << "timelapseButton"
                                    << "Time-lapse · Attic" << true;
        QTest::newRow("settings") << "settingsButton"
                                  << "Settings · Attic" << false;
    }
    void cardButtonsOpenTheirPages() {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(bool, byEsc);
        // Remembers the card itself, so that the end of the test can tell whether the tab was kept
        // or built again behind the page.
        QPointer<QQuickItem> attic = card("attic");
        const qsizetype before = listRequests();
        // Looked up inside this card, because the other cards have buttons with the same object
        // names.
        ui->click(descendant(attic, button));
        QVERIFY(ui->waitForText("pageTitle", title));
        if (button == QLatin1String("settingsButton"))
            QVERIFY(ui->waitFor("monitorSettingsScreen"));
        QCOMPARE(pageDepth(), 2);
        QTest::qWait(250); // the page fades in
        QVERIFY2(accessibilityProblems(ui->visibleItems()).isEmpty(),
                 qPrintable(accessibilityProblems(ui->visibleItems()).join('\n')));
        if (button == QLatin1String("settingsButton"))
            ui->screenshot("monitor-settings-from-card");
        if (byEsc)
            ui->press(Qt::Key_Escape);
        else
            ui->click("pageBackButton");
        QVERIFY(QTest::qWaitFor([&] { return pageDepth() == 1; }));
        QVERIFY(ui->waitGone("pageTitle"));
        // Back on the tab as it was; closing without a change loads nothing.
        QCOMPARE(card("attic"), attic.data());
        // Gives an unwanted reload time to reach the server before the requests are counted.
        QTest::qWait(100);
        QCOMPARE(listRequests(), before);
    }

    void liveOpensTheLiveStreamPageWithTheMonitor() {
        ui->click(descendant(card("attic"), "liveButton"));
        QQuickItem *page = ui->waitFor("liveStreamScreen");
        QVERIFY(page);
        // The page is told which monitor to show through this property, so it must be the one
        // whose button was clicked.
        QCOMPARE(page->property("monitor").value<Monitor>().mid(), QStringLiteral("attic"));
        ui->press(Qt::Key_Escape);
        QVERIFY(ui->waitGone("liveStreamScreen"));
    }

    void settingsThatChangedTheMonitorReload() {
        // Without a delay the reload could be over before its spinner was looked for.
        listAnswer.delayMs = 120;
        ui->click(descendant(card("attic"), "settingsButton"));
        QVERIFY(ui->waitForText("pageTitle", "Settings · Attic"));
        const qsizetype before = listRequests();
        // Made with the app's own engine, so that Pages in the snippet is the one that holds the
        // open page.
        QQmlComponent closer(&ui->app().engine());
        closer.setData("import QtQml\nimport Korvane\nQtObject { Component.onCompleted: "
                       "Pages.close(true) }",
                       QUrl());
        // Creating the object runs its onCompleted, and with it Pages.close(true). The true is
        // what leads to a reload; the test above closes this page in the ordinary way and sees no
        // request. A snippet that does not compile gives null, and the error text is reported.
        std::unique_ptr<QObject> done(closer.create());
        QVERIFY2(done, qPrintable(closer.errorString()));
        QVERIFY(ui->waitFor("monitorsSpinner"));
        // One more request than before: the close reloads the list once.
        QVERIFY(QTest::qWaitFor([&] { return listRequests() == before + 1; }));
        QVERIFY(card("attic"));
        listAnswer.delayMs = 0;
    }

    void gridControlsAreNamedAsTheyRead() {
        QVERIFY(card("attic"));
        const QStringList problems = accessibilityProblems(ui->visibleItems());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void darkScreenshots() {
        AppTheme::instance()->setDark(true);
        QVERIFY(card("attic"));
        ui->screenshot("monitors-grid-dark");
        cardScreenshot(card("front"), "monitor-card-dark");
        // Below 720 px the tab is as wide as the window, and 400 px hold a single column.
        ui->resize(400, 800);
        // Waits for the first card because a narrow grid builds only those in view, and the first
        // is sure to be among them.
        QVERIFY(ui->waitFor("monitorCard_front"));
        ui->screenshot("monitors-narrow-dark");
        // The theme belongs to the whole app and not to this test, so it has to be set back. The
        // same size is then pictured in the light theme.
        AppTheme::instance()->setDark(false);
        ui->screenshot("monitors-narrow");
        ui->resize(1000, 700);
    }
};

KORVANE_UI_TEST_MAIN(TestMonitorsTab)
#include "tst_monitors_tab.moc"
