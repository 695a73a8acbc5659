/*
 * Checks that the monitor and account schemas come out of one shared definitions request, and that
 * its outcome, good or bad, is kept until sign-out. init() gives each test a new, signed-in client
 * talking to a scripted local server. A test sets the route for the definitions path, starts
 * schema tasks and awaits them, then counts the recorded requests and compares log lines to tell a
 * cached answer from a new load. The route has to be in place before the first schema call,
 * because that call is the one that sends the request.
 */
#include "await.h"
#include "log_lines.h"
#include "services/app_logger.h"
#include "services/korvane_api.h"
#include "sign_in_answer.h"
#include "test_data.h"
#include "test_http_server.h"

#include <QNetworkAccessManager>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Used both to route the answer and to count requests, so it must equal the path the client
// builds, token included.
const QByteArray definitionsPath = QByteArrayLiteral("/T0KEN-7f3a9c/definitions/grp");

// A document with one monitor section and one account section, told apart by their names.
QByteArray smallDocument(const char *monitorBlock) {
    // The first raw string stops just after an opening quote, so the block name completes the key:
    // "Video" gives {"blocks":{"Video":{"isSection":true,"info":[]}}}. The name is inserted
    // without escaping and must not contain quotes or backslashes.
    return QByteArray(R"({"Monitor Settings":{"blocks":{")") + monitorBlock +
           R"(":{"isSection":true,"info":[]}}},"Account Settings":{"blocks":{"Profile":{}}}})";
}

// Has to match the client's log text exactly, with the monitor count first.
QString loadedLine(int monitorSections, int accountSections) {
    return QStringLiteral("Definitions loaded — monitor: %1 sections, account: %2 sections")
        .arg(monitorSections)
        .arg(accountSections);
}

} // namespace

class TestDefinitionsCache : public QObject {
    Q_OBJECT

    TestHttpServer server;
    QNetworkAccessManager network;
    AppLogger logger;
    // Declared after the logger and network that its constructor receives, so it is destroyed
    // before them.
    std::unique_ptr<KorvaneApi> api;

    // Relies on the "/" route set in init(), which stays in place for a second sign-in within the
    // same test. A failing QVERIFY returns from this helper only, not from the calling test.
    void signIn() {
        awaitTask(api->login(server.baseUrl(), QStringLiteral("a@b.c"), QStringLiteral("pw")));
        QVERIFY(api->isAuthenticated());
    }

    // Filters by path so that sign-in requests, which also reach the server, do not disturb the
    // count.
    [[nodiscard]] qsizetype definitionRequests() const {
        return std::count_if(server.requests().cbegin(), server.requests().cend(),
                             [](const RecordedRequest &r) { return r.path == definitionsPath; });
    }

private Q_SLOTS:
    // Qt Test runs this before every test function and every data row, so no row sees definitions
    // loaded by another.
    void init() {
        server.reset();
        server.route("/", signInAnswer());
        logger.clear();
        api = std::make_unique<KorvaneApi>(logger, network);
        // Shortens the time-outs so that the unanswered request in failedLoadIsRemembered() ends
        // quickly. The 50 and 100 ms answer delays used below still have to fit within them.
        api->setTimeoutUnit(10ms);
        signIn();
        // Drops the sign-in's own lines, since concurrentCallersShareOneLoad() compares the
        // complete log.
        logger.clear();
    }

    void concurrentCallersShareOneLoad() {
        ScriptedResponse answer = testDataAnswer(QStringLiteral("definitions.json"));
        // Holds the answer back so that the second and third calls arrive while the first load is
        // still running.
        answer.delayMs = 50;
        server.route(definitionsPath, answer);

        auto monitor = api->getMonitorSchema();
        auto account = api->getAccountSchema();
        auto monitorAgain = api->getMonitorSchema();
        // Awaited in a different order from the calls, so a result must not depend on which caller
        // is served first.
        QCOMPARE(awaitTask(std::move(account)).sections().size(), 4);
        QCOMPARE(awaitTask(std::move(monitor)).sections().size(), 4);
        QCOMPARE(awaitTask(std::move(monitorAgain)).allFields().size(), 26);
        QCOMPARE(definitionRequests(), 1);
        QCOMPARE(server.lastRequest().method, QByteArrayLiteral("GET"));

        // Cached from now on: no request, no log line.
        QCOMPARE(awaitTask(api->getAccountSchema()).allFields().size(), 11);
        QCOMPARE(definitionRequests(), 1);
        QCOMPARE(logLines(logger),
                 QStringList({"GET " + server.baseUrl() + "definitions/grp", loadedLine(4, 4)}));
    }

    void documentShapes_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("monitorSections");
        QTest::addColumn<int>("accountSections");
        QTest::newRow("wrapped") << testData(QStringLiteral("definitions.json")) << 4 << 4;
        QTest::newRow("bare document") << smallDocument("Video") << 1 << 1;
        // A "definitions" value that is not an object is ignored and the top level is read
        // instead: one monitor section is found, and the absent account part counts as 0.
        QTest::newRow("definitions not an object")
            << QByteArray(
                   R"({"definitions":"none","Monitor Settings":{"blocks":{"A":{"isSection":true}}}})")
            << 1 << 0;
        QTest::newRow("sections not objects")
            << QByteArray(R"({"definitions":{"Monitor Settings":[],"Account Settings":"x"}})") << 0
            << 0;
        // Valid JSON that is not an object still counts as a finished load with 0 and 0 sections,
        // not as a failure.
        QTest::newRow("array answer") << QByteArray(R"([{"Monitor Settings":{}}])") << 0 << 0;
        QTest::newRow("text answer") << QByteArray(R"("definitions")") << 0 << 0;
    }
    void documentShapes() {
        QFETCH(QByteArray, body);
        QFETCH(int, monitorSections);
        QFETCH(int, accountSections);
        server.route(definitionsPath, ScriptedResponse::json(body));
        QCOMPARE(awaitTask(api->getMonitorSchema()).sections().size(), monitorSections);
        QCOMPARE(awaitTask(api->getAccountSchema()).sections().size(), accountSections);
        // Also holds for the rows with 0 sections: an empty result is cached and does not trigger
        // a second load.
        QCOMPARE(definitionRequests(), 1);
        QCOMPARE(logLines(logger).constLast(), loadedLine(monitorSections, accountSections));
    }

    void failedLoadIsRemembered_data() {
        QTest::addColumn<ScriptedResponse>("failure");
        QTest::addColumn<QString>("message");
        ScriptedResponse silent = ScriptedResponse::json({});
        silent.mode = ScriptedResponse::Mode::NoAnswer;
        QTest::newRow("HTTP 500") << ScriptedResponse::json("{}", 500)
                                  << "HTTP 500 for definitions/grp";
        QTest::newRow("not JSON") << ScriptedResponse::text("<html>", "text/html")
                                  << "Bad JSON from definitions/grp";
        // Only the start of the message is given, because the rest comes from the network error;
        // the test therefore uses startsWith().
        QTest::newRow("time-out") << silent << "Request failed: ";
    }
    void failedLoadIsRemembered() {
        QFETCH(ScriptedResponse, failure);
        QFETCH(QString, message);
        server.route(definitionsPath, failure);

        auto monitor = api->getMonitorSchema();
        auto account = api->getAccountSchema();
        const auto first = failureOf(std::move(monitor));
        QVERIFY(first && first->startsWith(message));
        // The second caller joined the load before it failed, so it must receive the very same
        // message.
        QCOMPARE(failureOf(std::move(account)), first);
        QCOMPARE(definitionRequests(), 1);

        // The server has recovered, but this sign-in keeps the failure.
        server.route(definitionsPath, testDataAnswer(QStringLiteral("definitions.json")));
        QCOMPARE(failureOf(api->getAccountSchema()), first);
        QCOMPARE(definitionRequests(), 1);
        QVERIFY(!logLines(logger).contains(loadedLine(4, 4)));

        // Signing out and in again allows a new attempt.
        api->logout();
        signIn();
        QCOMPARE(awaitTask(api->getMonitorSchema()).sections().size(), 4);
        // One failed load plus one good load; the calls in between were answered from the
        // remembered failure.
        QCOMPARE(definitionRequests(), 2);
    }

    void signOutForgetsDefinitions() {
        server.route(definitionsPath, ScriptedResponse::json(smallDocument("First")));
        QCOMPARE(awaitTask(api->getMonitorSchema()).sections().at(0).name(),
                 QStringLiteral("First"));
        api->logout();
        // Checked before signIn(), which could add log lines of its own.
        QCOMPARE(logLines(logger).constLast(), QStringLiteral("Logged out"));
        signIn();
        server.route(definitionsPath, ScriptedResponse::json(smallDocument("Second")));
        QCOMPARE(awaitTask(api->getMonitorSchema()).sections().at(0).name(),
                 QStringLiteral("Second"));
        QCOMPARE(definitionRequests(), 2);
    }

    void loadEndingAfterSignOutStaysWithItsCallers() {
        ScriptedResponse stale = ScriptedResponse::json(smallDocument("Stale"));
        stale.delayMs = 100;
        server.route(definitionsPath, stale);
        auto early = api->getMonitorSchema();
        // The first request must have reached the server before the route changes below, or it
        // could be answered with "Fresh".
        QVERIFY(server.waitForRequests(2)); // sign-in and definitions

        api->logout();
        signIn();
        server.route(definitionsPath, ScriptedResponse::json(smallDocument("Fresh")));
        auto late = api->getMonitorSchema();

        QCOMPARE(awaitTask(std::move(early)).sections().at(0).name(), QStringLiteral("Stale"));
        QCOMPARE(awaitTask(std::move(late)).sections().at(0).name(), QStringLiteral("Fresh"));
        // A third call shows that the old load, ending late, did not replace the definitions of
        // the new sign-in.
        QCOMPARE(awaitTask(api->getMonitorSchema()).sections().at(0).name(),
                 QStringLiteral("Fresh"));
        QCOMPARE(definitionRequests(), 2);
    }
};

QTEST_GUILESS_MAIN(TestDefinitionsCache)
#include "tst_definitions_cache.moc"
