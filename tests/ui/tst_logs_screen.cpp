/*
 * Drives the logs screen in a real window against a local scripted HTTP server. A typical test
 * sets the answer for the log path, opens the screen anew or refreshes it, waits for rows or a
 * notice, and compares what the visible items show. Window, server and signed-in session are made
 * once in initTestCase and shared, so the route, the request list and the app log carry over from
 * test to test. That is why routes are set before the load they are meant for, and requests are
 * counted as differences.
 */
#include "accessibility_check.h"
#include "app/app_scope.h"
#include "services/korvane_api.h"
#include "sign_in_answer.h"
#include "support/json.h"
#include "test_http_server.h"
#include "theme/app_theme.h"
#include "ui_driver.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <optional>

using namespace std::chrono_literals;

namespace {

// Contains the two values given to signInAnswer in initTestCase, "t" and "k". Change them
// together, or the routes and logRequests no longer match what the app asks for.
const QByteArray logsPath = "/t/logs/k";

// One line of each shape the server stores, in server order.
QByteArray allShapes() {
    // The order and the count matter: everyShapeOfLine compares by position, and waits elsewhere
    // expect these 7 lines, or 8 where narrowWindow puts one in front.
    const Json lines = Json::array({
        {{"mid", "cam1"},
         {"time", "2024-03-05T07:08:09"},
         {"info", Json::array({"warn", "Camera", "lost"}).dump()}}, // JSON text of a list
        {{"mid", "cam2"}, {"info", Json::array({"error"})}},
        {{"time", "2024-12-25T23:59:01"}, {"info", {{"type", "error"}, {"msg", "Disk full"}}}},
        {{"info", {{"level", "upload failure"}, {"message", "Upload stopped"}}}},
        {{"mid", "cam3"}, {"time", "2024-01-02T03:04:05"}, {"info", "plain { not json"}},
        {{"info", {{"level", "notice"}, {"detail", 1}}}},
        {{"info", 42}},
    });
    return QByteArray::fromStdString(lines.dump());
}

// A delayed answer keeps the loading state on screen long enough to be seen, or lets a later
// request overtake an earlier one.
ScriptedResponse delayed(const QByteArray &body, int delayMs) {
    ScriptedResponse response = ScriptedResponse::json(body);
    response.delayMs = delayMs;
    return response;
}

// Scene coordinates make items with different parents comparable.
QRectF sceneRect(const QQuickItem *item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Decides by the nearest flickable above the item; flickables further out are not looked at. A row
// that is only partly inside counts as showing.
bool inViewport(const QQuickItem *item) {
    for (const QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
        // Matched by class name because QQuickFlickable is declared in Qt's private headers.
        // inherits() also accepts derived classes, so a ListView is found too.
        if (parent->inherits("QQuickFlickable"))
            return sceneRect(parent).intersects(sceneRect(item));
    }
    // With no flickable above it, an item cannot be scrolled away.
    return true;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and tests leave the screen open
// behind them. narrowWindow depends on that: it starts from whatever screen the test before it
// left.
class TestLogsScreen : public QObject {
    Q_OBJECT

    std::optional<UiDriver> ui;
    // Answers the sign-in and the log path, and records each request so that logRequests can count
    // them.
    TestHttpServer server;

    // Reaches through the running UI, so ui must have been emplaced first.
    KorvaneApi &api() { return ui->app().session().api(); }
    // Gives tests the logger whose lines the App tab lists, so they can write rows directly
    // without causing a request.
    AppLogger &logger() { return *AppScope::instance().logger(); }

    // A failing QVERIFY returns from this helper only: the test is marked as failed, but the
    // calling function carries on. The same holds for the other helpers that use it.
    void signIn() { QVERIFY(ui->signIn(server.baseUrl())); }

    // Counts over the whole run, as the server's record is not reset between tests. Callers take
    // the number beforehand and compare the difference.
    qsizetype logRequests() const {
        return std::count_if(server.requests().begin(), server.requests().end(),
                             [](const RecordedRequest &r) { return r.path == logsPath; });
    }

    // Leaves the destination (discarding it) and opens it anew.
    void reopenLogs() {
        // The old screen has to be gone before Logs is clicked again, or waitFor could find the
        // old one and the test would read its rows.
        ui->click("rail_Monitors");
        QVERIFY(ui->waitGone("logsScreen"));
        ui->click("rail_Logs");
        QVERIFY(ui->waitFor("logsScreen"));
    }

    // Opens the destination anew and waits until its system log load is over, so that no request
    // writes to the app log later on.
    void reopenWithNoSystemLogs() {
        // The route comes first because opening the screen starts the load. The notice waited for
        // below shows only once that load has ended.
        server.route(logsPath, ScriptedResponse::json("[]"));
        reopenLogs();
        QVERIFY(ui->waitForText("systemLogsNotice", "No system logs."));
    }

    // Items of that name that show inside their list's viewport, top to bottom.
    QList<QQuickItem *> rows(const QString &objectName) const {
        // Rows scrolled out of view are left out, so the result depends on the window's size and
        // the scroll position, not just on the model.
        QList<QQuickItem *> found;
        for (QQuickItem *item : ui->visibleItems()) {
            if (item->objectName() == objectName && inViewport(item))
                found << item;
        }
        // A list view need not keep its delegates in row order in the item tree, so the order is
        // taken from their place in the scene.
        std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        return found;
    }
    // Position in the result is position on screen, so the same index in texts and colours means
    // the same row as long as each visible row has both items.
    QStringList texts(const QString &objectName) const {
        QStringList list;
        for (QQuickItem *item : rows(objectName))
            list << UiDriver::textOf(item);
        return list;
    }
    // HexArgb puts the alpha first, so opaque red reads "#ffff5252" and a translucent colour would
    // not match.
    QStringList colours(const QString &objectName, const char *property) const {
        QStringList list;
        for (QQuickItem *item : rows(objectName))
            list << item->property(property).value<QColor>().name(QColor::HexArgb);
        return list;
    }
    bool waitForTopRow(const QString &objectName, const QString &text) const {
        return QTest::qWaitFor([&] { return texts(objectName).value(0) == text; });
    }
    // Counts only rows inside the viewport, so the window must be tall enough to show every
    // expected line at once.
    bool waitForLines(int count) const {
        return QTest::qWaitFor([&] { return rows("systemLogMessage").size() == count; });
    }

    // Gives access to all rows, where texts() sees only those on screen. Null when the list is not
    // found or its model is of another kind.
    QAbstractItemModel *appModel() const {
        QQuickItem *list = ui->find("appLogList");
        return list ? list->property("model").value<QAbstractItemModel *>() : nullptr;
    }
    // "systemTab" stands for page 0 and any other name for page 1, so a misspelt name would wait
    // for the App page.
    void showTab(const QString &name) {
        ui->click(name);
        QQuickItem *pages = ui->find("logsPages");
        const int index = name == "systemTab" ? 0 : 1;
        // currentIndex changes before the slide has ended, hence the further wait below, without
        // which rows would be looked up at places they are still moving through.
        QVERIFY2(QTest::qWaitFor([&] { return pages->property("currentIndex").toInt() == index; }),
                 qPrintable(name));
        QTest::qWait(300); // the page slides in
    }

private Q_SLOTS:
    // Order counts here: api() needs the emplaced UI, and the sign-in answer and the log route
    // must be in place before signing in and opening the screen.
    void initTestCase() {
        ui.emplace();
        api().setTimeoutUnit(50ms); // 1 s per request: above every delayed answer here
        server.respond(signInAnswer("t", "k"));
        server.route(logsPath, ScriptedResponse::json("[]"));
        // Wide enough for the rail whose buttons the tests click; at the 420 of narrowWindow the
        // drawer arrangement takes over.
        ui->resize(1000, 700);
        signIn();
        ui->click("rail_Logs");
        QVERIFY(ui->waitFor("logsScreen"));
    }

    // Runs before each test and each data row, undoing the dark theme that some tests leave
    // switched on.
    void init() { AppTheme::instance()->setDark(false); }

    void everyShapeOfLine() {
        server.route(logsPath, ScriptedResponse::json(allShapes()));
        reopenLogs();
        QVERIFY(waitForLines(7));
        // List entries after the first are joined with a space, so a list of one gives an empty
        // message. An object without a message shows as its whole JSON, keys in the order sent,
        // and a bare number as its digits.
        QCOMPARE(texts("systemLogMessage"),
                 QStringList({"Camera lost", "", "Disk full", "Upload stopped", "plain { not json",
                              R"({"level":"notice","detail":1})", "42"}));
        // Level in capitals, then monitor, then time; a missing part goes together with its
        // separator. A line that names no level reads INFO, as the plain text and the number do.
        QCOMPARE(texts("systemLogDetails"),
                 QStringList({"WARN  \u00B7  mid:cam1  \u00B7  Mar 5 07:08:09",
                              "ERROR  \u00B7  mid:cam2", "ERROR  \u00B7  Dec 25 23:59:01",
                              "UPLOAD FAILURE", "INFO  \u00B7  mid:cam3  \u00B7  Jan 2 03:04:05",
                              "NOTICE", "INFO"}));
        const QString red = "#ffff5252", orange = "#ffffab40";
        const QString primary = AppTheme::instance()->primary().name(QColor::HexArgb);
        // "upload failure" is red like "error", while "notice", a level without a colour of its
        // own, gets the primary colour just as INFO does.
        QCOMPARE(colours("systemLogDot", "color"),
                 QStringList({orange, red, red, red, primary, primary, primary}));
        ui->screenshot("system-lines-light");

        AppTheme::instance()->setDark(true);
        const QString darkPrimary = AppTheme::instance()->primary().name(QColor::HexArgb);
        // Guards the wait that follows: were both primaries equal, it would succeed before the
        // rows had changed colour.
        QVERIFY(darkPrimary != primary);
        // The last row is the bare number, an INFO line, so its dot follows the theme's primary
        // colour; red and orange dots would not show the change.
        QVERIFY(QTest::qWaitFor(
            [&] { return colours("systemLogDot", "color").last() == darkPrimary; }));
        ui->screenshot("system-lines-dark");
    }

    void emptyAndFailedLoads_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("notice");
        QTest::newRow("empty list") << 200 << QByteArray("[]") << "No system logs.";
        QTest::newRow("empty wrapper") << 200 << QByteArray(R"({"logs":[]})") << "No system logs.";
        // Valid JSON without a list counts as an empty log, not as a failure.
        QTest::newRow("no list at all") << 200 << QByteArray(R"({"ok":true})") << "No system logs.";
        QTest::newRow("server error") << 500 << QByteArray("{}") << "HTTP 500 for logs/k";
        // The status is 200 here, so this notice can only come from reading the body, unlike the
        // row above, where valid JSON arrives with a failing status.
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "Bad JSON from logs/k";
    }
    void emptyAndFailedLoads() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, notice);
        server.route(logsPath, ScriptedResponse::json(body, status));
        reopenLogs();
        QVERIFY(ui->waitForText("systemLogsNotice", notice));
        QVERIFY(rows("systemLogMessage").isEmpty());
        // Spaces in the row's name become hyphens: "empty list" is saved as
        // system-notice-empty-list.
        ui->screenshot(
            QStringLiteral("system-notice-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
    }

    // The server takes the request and stays silent, so only the client's own timeout can end the
    // load. Just the start of the notice is compared, which leaves the wording of the cause open.
    void timedOutLoadShowsItsMessage() {
        ScriptedResponse silent;
        silent.mode = ScriptedResponse::Mode::NoAnswer;
        server.route(logsPath, silent);
        reopenLogs();
        QVERIFY(ui->waitFor("systemLogsSpinner"));
        QVERIFY(QTest::qWaitFor([&] {
            return UiDriver::textOf(ui->find("systemLogsNotice")).startsWith("Request failed: ");
        }));
    }

    void refreshButtonAndPullReload() {
        server.route(logsPath, ScriptedResponse::json(R"({"logs":[{"info":"first"}]})"));
        reopenLogs();
        QVERIFY(ui->waitForText("systemLogMessage", "first"));
        // Taken after "first" shows, so the request made by reopening is already in it.
        const qsizetype before = logRequests();

        server.route(logsPath, ScriptedResponse::json(R"([{"info":"second"}])"));
        ui->click("refreshSystemLogsButton");
        QVERIFY(ui->waitForText("systemLogMessage", "second"));
        QCOMPARE(logRequests(), before + 1);

        // The 150 ms hold the answer back so that the spinner can be caught; the first answer was
        // a wrapped list, this one is a bare one, and both are read alike.
        server.route(logsPath, delayed(R"([{"info":"third"}])", 150));
        ui->dragDown(ui->find("systemLogList"), 200);
        QVERIFY(ui->waitFor("systemLogsSpinner")); // the loading state shows at once
        QVERIFY(ui->waitForText("systemLogMessage", "third"));
        QCOMPARE(logRequests(), before + 2);

        // A failure is retried the same way.
        server.route(logsPath, ScriptedResponse::json("{}", 502));
        ui->click("refreshSystemLogsButton");
        QVERIFY(ui->waitForText("systemLogsNotice", "HTTP 502 for logs/k"));
        server.route(logsPath, ScriptedResponse::json(R"([{"info":"back"}])"));
        // Pulling has to work while the failure notice shows and the list has no rows to take hold
        // of.
        ui->dragDown(ui->find("systemLogList"), 200);
        QVERIFY(ui->waitForText("systemLogMessage", "back"));
        // Four loads since the count was taken: refresh, pull, the refresh that failed and the
        // pull after it.
        QCOMPARE(logRequests(), before + 4);
    }

    void aShortPullDoesNotReload() {
        server.route(logsPath, ScriptedResponse::json(R"([{"info":"stay"}])"));
        reopenLogs();
        QVERIFY(ui->waitForText("systemLogMessage", "stay"));
        const qsizetype before = logRequests();
        ui->dragDown(ui->find("systemLogList"), 30);
        // Gives a request started by mistake time to reach the server, or the count would be
        // compared too early. A pull of 30 must not reload, while the 200 used above must.
        QTest::qWait(200);
        QCOMPARE(logRequests(), before);
    }

    // Only the latest load shows, whatever order the answers come back in.
    void aNewerLoadWins() {
        server.route(logsPath, ScriptedResponse::json(R"([{"info":"ready"}])"));
        reopenLogs();
        QVERIFY(ui->waitForText("systemLogMessage", "ready"));
        server.route(logsPath, delayed(R"([{"info":"older"}])", 300));
        ui->click("refreshSystemLogsButton");
        // The first request has to arrive before the route changes; otherwise it too would be
        // answered with "newer" and nothing would be put to the test.
        QVERIFY(server.waitForRequests(server.requests().size() + 1));
        server.route(logsPath, ScriptedResponse::json(R"([{"info":"newer"}])"));
        ui->click("refreshSystemLogsButton");
        QVERIFY(ui->waitForText("systemLogMessage", "newer"));
        // Longer than the 300 ms delay, so an outdated answer would have replaced the row by the
        // time it is compared.
        QTest::qWait(500); // the older answer arrives
        QCOMPARE(texts("systemLogMessage"), QStringList{"newer"});
    }

    void switchingTabsKeepsTheSystemLog() {
        server.route(logsPath, ScriptedResponse::json(R"([{"info":"kept"}])"));
        reopenLogs();
        QVERIFY(ui->waitForText("systemLogMessage", "kept"));
        const qsizetype before = logRequests();
        showTab("appTab");
        showTab("systemTab");
        // Swiping moves between the tabs too.
        QQuickItem *pages = ui->find("logsPages");
        // The drag starts at 80% of the width and goes left by 60%. With pages 900 wide that is
        // from 720 to 180, in 20 moves of 27 pixels.
        const QPoint from =
            pages->mapToScene({pages->width() * 0.8, pages->height() / 2}).toPoint();
        QTest::mousePress(ui->window(), Qt::LeftButton, Qt::NoModifier, from);
        // Many small moves with pauses look like a finger dragging; a single jump could be missed
        // as a swipe.
        for (int i = 1; i <= 20; ++i)
            QTest::mouseMove(ui->window(), from - QPoint(int(pages->width() * 0.6) * i / 20, 0),
                             10);
        QTest::mouseRelease(ui->window(), Qt::LeftButton, Qt::NoModifier,
                            from - QPoint(int(pages->width() * 0.6), 0), 10);
        QVERIFY(QTest::qWaitFor([&] { return pages->property("currentIndex").toInt() == 1; }));
        // The tab bar must follow a swipe, not only the pages follow the tab bar.
        QCOMPARE(ui->find("logsTabs")->property("currentIndex").toInt(), 1);
        auto *strip = pages->property("contentItem").value<QQuickItem *>();
        // Clicking a tab while the strip is still sliding could disturb the change of page, so it
        // has to come to rest first.
        QVERIFY(QTest::qWaitFor([&] { return !strip->property("moving").toBool(); }));
        showTab("systemTab");
        QCOMPARE(texts("systemLogMessage"), QStringList{"kept"});
        // Neither clicks nor the swipe may load again; the rows compared above are still those of
        // the first answer.
        QCOMPARE(logRequests(), before);
    }

    // The app log also gets lines of its own (the socket's progress) at any time, so these tests
    // look at the lines they write rather than at the whole list.
    void appRowsByLevel() {
        reopenWithNoSystemLogs();
        showTab("appTab");
        logger().add(AppLogLevel::Debug, "a debug line");
        logger().info("an info line");
        logger().warn("a warning line");
        logger().error("an error line");
        // Newest first, the reverse of the order in which they were written.
        const QStringList written{"an error line", "a warning line", "an info line",
                                  "a debug line"};
        QVERIFY(QTest::qWaitFor([&] { return texts("appLogMessage").contains(written[0]); }));
        // Other lines may have been added above these. If one has, top is 1 and rows 1 to 4 are
        // compared, for the messages and likewise for icons and colours.
        const qsizetype top = texts("appLogMessage").indexOf(written[0]);
        QCOMPARE(texts("appLogMessage").mid(top, 4), written);
        QStringList icons;
        for (QQuickItem *icon : rows("appLogIcon").mid(top, 4))
            icons << icon->property("name").toString();
        QCOMPARE(icons, QStringList({"error", "warning", "info", "bug_report"}));
        const AppTheme *theme = AppTheme::instance();
        QCOMPARE(colours("appLogIcon", "color").mid(top, 4),
                 QStringList({"#ffff5252", "#ffffab40", theme->primary().name(QColor::HexArgb),
                              theme->outline().name(QColor::HexArgb)}));
        const QRegularExpression time("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d$");
        for (const QString &text : texts("appLogTime"))
            QVERIFY2(time.match(text).hasMatch(), qPrintable(text));
        ui->screenshot("app-lines-light");

        AppTheme::instance()->setDark(true);
        QVERIFY(QTest::qWaitFor([&] {
            // Looked up again on each try, since new lines push the row down. If it is missing,
            // value(-1) gives an empty string and the wait simply goes on.
            const qsizetype info = texts("appLogMessage").indexOf("an info line");
            return colours("appLogIcon", "color").value(info) ==
                   AppTheme::instance()->primary().name(QColor::HexArgb);
        }));
        ui->screenshot("app-lines-dark");
    }

    // A request running while the App tab shows: its lines appear as they are written, also
    // after the log was cleared in between.
    void appTabIsLiveAndClearing() {
        reopenWithNoSystemLogs();
        // 500 ms leave room for changing the tab and clearing the log before the answer writes its
        // own line.
        server.route(logsPath, delayed(R"([{"info":"a"},{"info":"b"}])", 500));
        ui->click("refreshSystemLogsButton");
        showTab("appTab");
        // The logged address lacks the "/t" part that logsPath has.
        const QString get = "GET " + server.baseUrl() + "logs/k";
        QVERIFY(texts("appLogMessage").contains(get));

        // Clicked and checked at once, before any other line can arrive.
        QAbstractItemModel *model = appModel();
        QVERIFY(model);
        QQuickItem *clear = ui->find("clearAppLogButton");
        QTest::mouseClick(ui->window(), Qt::LeftButton, Qt::NoModifier,
                          clear->mapToScene({clear->width() / 2, clear->height() / 2}).toPoint());
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(ui->find("appLogsEmpty"));
        QCOMPARE(UiDriver::textOf(ui->find("appLogsEmpty")), QStringLiteral("No app logs yet."));

        const QString loaded = "Loaded 2 system log line(s)";
        // The count of 2 comes from the delayed answer's two entries, so this line was written
        // after the clearing, and the cleared GET line must not come back with it.
        QVERIFY(QTest::qWaitFor([&] { return texts("appLogMessage").contains(loaded); }));
        QVERIFY(!texts("appLogMessage").contains(get));
        QVERIFY(!ui->find("appLogsEmpty"));
        showTab("systemTab");
        // The system page took in its answer while the App tab was in front.
        QCOMPARE(texts("systemLogMessage"), QStringList({"a", "b"}));

        showTab("appTab");
        ui->click("clearAppLogButton");
        ui->screenshot("app-empty");
    }

    // The list follows the log line by line, keeping at most the logger's thousand rows.
    void appRowsFollowAFullLog() {
        reopenWithNoSystemLogs();
        showTab("appTab");
        QAbstractItemModel *model = appModel();
        QVERIFY(model);
        // The role is looked up by its name, so the test does not depend on the role's number.
        const int message = model->roleNames().key("message");
        for (int i = 1; i <= 1005; ++i)
            logger().info(QStringLiteral("line %1").arg(i));
        QCOMPARE(model->rowCount(), 1000);
        QCOMPARE(model->index(0, 0).data(message).toString(), QStringLiteral("line 1005"));
        QCOMPARE(model->index(999, 0).data(message).toString(), QStringLiteral("line 6"));
        logger().info("one more");
        QCOMPARE(model->rowCount(), 1000);
        QCOMPARE(model->index(0, 0).data(message).toString(), QStringLiteral("one more"));
        QCOMPARE(model->index(999, 0).data(message).toString(), QStringLiteral("line 7"));

        QQuickItem *list = ui->find("appLogList");
        list->setProperty("contentY", 20000); // far down the list
        QTest::qWait(50);
        const QStringList before = texts("appLogMessage");
        // Makes sure the top of the list is out of view; if it were not, the comparison below
        // would say nothing about keeping the place.
        QVERIFY(!before.isEmpty() && !before.contains("one more"));
        logger().info("and another");
        QTest::qWait(50);
        QCOMPARE(texts("appLogMessage"), before); // the reader keeps their place
    }

    void discardedWhileLoading() {
        server.route(logsPath, delayed("[]", 300));
        // Taken before reopening, unlike in most tests, so the load about to be abandoned counts
        // as the first of the two.
        const qsizetype before = logRequests();
        reopenLogs();
        QVERIFY(ui->waitFor("systemLogsSpinner"));
        // The request must be under way at the server before the screen is left, so that its
        // answer really comes to a screen that no longer exists.
        QVERIFY(QTest::qWaitFor([&] { return logRequests() == before + 1; }));
        ui->click("rail_Monitors");
        QVERIFY(ui->waitGone("logsScreen"));
        QTest::qWait(500); // the answer arrives after the screen is gone
        ui->click("rail_Logs");
        QVERIFY(ui->waitForText("systemLogsNotice", "No system logs."));
        // The second request shows that coming back loads afresh instead of using the abandoned
        // answer.
        QCOMPARE(logRequests(), before + 2);
    }

    void controlsAreNamedAsTheyRead() {
        server.route(logsPath, ScriptedResponse::json(allShapes()));
        reopenLogs();
        QVERIFY(waitForLines(7));
        // visibleItems covers only the page in front, so the problems of each tab are gathered in
        // turn and reported together.
        QStringList problems = accessibilityProblems(ui->visibleItems());
        showTab("appTab");
        problems += accessibilityProblems(ui->visibleItems());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QCOMPARE(ui->find("refreshSystemLogsButton")->property("tip").toString(), "Refresh");
        QCOMPARE(ui->find("clearAppLogButton")->property("tip").toString(), "Clear app log");
    }

    // Long lines wrap; the dot stays beside their first line.
    void narrowWindow() {
        Json lines = Json::parse(allShapes().toStdString());
        // Put first, the long line is in view at the top, and the total becomes 8.
        lines.insert(lines.begin(),
                     Json{{"mid", "cam9"},
                          {"info", "Recording stopped because the disk holding the "
                                   "recordings is full and nothing can be deleted"}});
        server.route(logsPath, ScriptedResponse::json(QByteArray::fromStdString(lines.dump())));
        ui->resize(420, 700);
        QVERIFY(ui->waitFor("drawerArrangement"));
        // The earlier screen had 7 lines and nothing is clicked here, so the eighth can only come
        // from a load that follows the change of arrangement.
        QVERIFY(waitForLines(8));
        ui->screenshot("system-lines-narrow");
        ui->resize(1000, 700);
    }
};

// The class with Q_OBJECT lives in a .cpp file, so its generated moc code has to be included after
// it.
KORVANE_UI_TEST_MAIN(TestLogsScreen)
#include "tst_logs_screen.moc"
