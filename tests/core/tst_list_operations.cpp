// Every list read: its address and query, the answer shapes it accepts, its log lines and its
// failures. They share one table.
#include "api_fixture.h"
#include "test_data.h"

using namespace std::chrono_literals;
using Mode = ScriptedResponse::Mode;

namespace {

// A monitor id that would add segments, a query and a fragment if left as it is.
const QString unsafeMid = QStringLiteral("cam/1?x#y");
// A one-day read spans from this midnight to the next: 2024-03-05 becomes
// start=2024-03-05T00:00:00 and end=2024-03-06T00:00:00 in the targets below.
const QDate day(2024, 3, 5);
// The same span as `day`, written as two local times. The expected query carries no zone offset,
// so local midnights give the same text whatever zone the test runs in.
const QDateTime rangeStart(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime);
const QDateTime rangeEnd(QDate(2024, 3, 6), QTime(0, 0), Qt::LocalTime);

using ListCall = std::function<QCoro::Task<QStringList>(KorvaneApi &)>;

// Calls the operation and names each record it built, in order.
template <typename Read, typename Name> ListCall listing(Read read, Name name) {
    // The coroutine reaches `read` and `name` through this closure rather than through copies in
    // its own frame, so the ListCall has to outlive the task it returns. Those in listCases() are
    // static and do.
    return [read, name](KorvaneApi &api) -> QCoro::Task<QStringList> {
        const auto records = co_await read(api);
        QStringList names;
        // Records are named in the order they arrived, so a comparison of the names also checks
        // order and count.
        for (const auto &record : records)
            names << name(api, record);
        co_return names;
    };
}

// One row of the table, filled by position, so a new field must go at the same place in each
// entry. `name` is also the test row's tag, and failures_data() compares it with "getSubAccounts"
// to leave that read out.
struct ListCase {
    const char *name;
    ListCall call;
    // Compared byte for byte with what the server received, so the order of the query items and
    // their percent encoding count. The log lines and error paths the tests expect are derived
    // from it too.
    QByteArray target;   // as received: token, path and query
    // With nullptr even an object holding a good list gives no records; answerShapes_data() tries
    // that with the made-up key "items".
    const char *key;     // the object form's key, nullptr when only an array is read
    bool acceptsArray;   // a bare array is read too
    // Also expected with a count of 0 when the answer has no usable list, such as "Loaded 0
    // monitor(s)".
    QString loadedLog;   // "%1" for the count; "" when there is no such line
    QStringList records; // names of the two records of the standard answer
};

// Built on the first call and kept until the program ends, so references to its entries and the
// closures inside them stay valid while a task runs.
const QList<ListCase> &listCases() {
    static const QList<ListCase> cases{
        {"getMonitors",
         listing([](KorvaneApi &api) { return api.getMonitors(); },
                 [](KorvaneApi &, const Monitor &m) { return m.mid(); }),
         "/T0KEN-7f3a9c/monitor/grp",
         "monitors",
         true,
         "Loaded %1 monitor(s)",
         {"A", "B"}},
        {"getVideos",
         listing([](KorvaneApi &api) { return api.getVideos(unsafeMid, day); },
                 [](KorvaneApi &, const VideoRecording &v) { return v.filename(); }),
         "/T0KEN-7f3a9c/videos/grp/cam%2F1%3Fx%23y"
         "?start=2024-03-05T00%3A00%3A00&end=2024-03-06T00%3A00%3A00",
         "videos",
         true,
         "Loaded %1 video(s) for cam/1?x#y",
         {"2024-03-05T01.jpg", "2024-03-05T02.jpg"}},
        {"getEvents",
         listing([](KorvaneApi &api) { return api.getEvents(unsafeMid, day); },
                 [](KorvaneApi &, const KorvaneEvent &e) { return KorvaneApi::iso(e.time()); }),
         "/T0KEN-7f3a9c/events/grp/cam%2F1%3Fx%23y"
         "?start=2024-03-05T00%3A00%3A00&end=2024-03-06T00%3A00%3A00",
         "events",
         true,
         "Loaded %1 event(s) for cam/1?x#y",
         {"2024-03-05T01:00:00", "2024-03-05T02:00:00"}},
        {"getTimelapseFrames",
         listing([](KorvaneApi &api) { return api.getTimelapseFrames(unsafeMid, day); },
                 [](KorvaneApi &api, const TimelapseFrame &f) {
                     // Cuts the server's address off the front and keeps the part that is the same
                     // on each run. The mid in the expected names is the escaped one that was
                     // asked for, not the "A" or "B" inside the record.
                     return api.forDisplay(f.url()).mid(api.base().size());
                 }),
         "/T0KEN-7f3a9c/timelapse/grp/cam%2F1%3Fx%23y"
         "?start=2024-03-05T00%3A00%3A00&end=2024-03-06T00%3A00%3A00&noLimit=1",
         nullptr,
         true,
         "",
         {"timelapse/grp/cam%2F1%3Fx%23y/2024-03-05/2024-03-05T01.jpg",
          "timelapse/grp/cam%2F1%3Fx%23y/2024-03-05/2024-03-05T02.jpg"}},
        {"getFileBinFiles",
         listing(
             [](KorvaneApi &api) { return api.getFileBinFiles(unsafeMid, rangeStart, rangeEnd); },
             [](KorvaneApi &, const FileBinEntry &f) { return f.name(); }),
         "/T0KEN-7f3a9c/fileBin/grp/cam%2F1%3Fx%23y"
         "?limit=0&start=2024-03-05T00%3A00%3A00&end=2024-03-06T00%3A00%3A00",
         "files",
         false,
         "",
         {"A", "B"}},
        {"getFileBinFiles of the group",
         listing([](KorvaneApi &api) { return api.getFileBinFiles({}, rangeStart, rangeEnd); },
                 [](KorvaneApi &, const FileBinEntry &f) { return f.name(); }),
         "/T0KEN-7f3a9c/fileBin/"
         "grp?limit=0&start=2024-03-05T00%3A00%3A00&end=2024-03-06T00%3A00%3A00",
         "files",
         false,
         "",
         {"A", "B"}},
        {"getApiKeys",
         listing([](KorvaneApi &api) { return api.getApiKeys(); },
                 [](KorvaneApi &, const ApiKey &k) { return k.ip(); }),
         "/T0KEN-7f3a9c/api/grp/list",
         "keys",
         false,
         "",
         {"A", "B"}},
        {"getPermissionSets",
         listing([](KorvaneApi &api) { return api.getPermissionSets(); },
                 [](KorvaneApi &, const PermissionSet &p) { return p.name(); }),
         "/T0KEN-7f3a9c/permissions/grp",
         "permissions",
         false,
         "",
         {"A", "B"}},
        {"getSystemLogs",
         listing([](KorvaneApi &api) { return api.getSystemLogs(); },
                 [](KorvaneApi &, const KorvaneLog &l) { return l.message(); }),
         "/T0KEN-7f3a9c/logs/grp",
         "logs",
         true,
         "Loaded %1 system log line(s)",
         {"A", "B"}},
        {"getSubAccounts",
         listing([](KorvaneApi &api) { return api.getSubAccounts(); },
                 [](KorvaneApi &, const SubAccount &s) { return s.uid(); }),
         "/admin/T0KEN-7f3a9c/accounts/grp",
         "accounts",
         false,
         "",
         {"A", "B"}},
    };
    return cases;
}

// Two records every factory can read, with a number and a text between them that are skipped.
Json standardItems() {
    // One object carries the fields of all the record kinds. Reads named by an id or a text give
    // "A" and "B", while those named by a time or file give the hour: "01" becomes
    // 2024-03-05T01.jpg.
    auto record = [](const char *name, const std::string &hour) {
        return Json{{"mid", name},
                    {"name", name},
                    {"ip", name},
                    {"uid", name},
                    {"info", name},
                    {"code", testKeyCode},
                    {"time", "2024-03-05T" + hour + ":00:00"},
                    {"filename", "2024-03-05T" + hour + ".jpg"}};
    };
    // The odd elements stand between the good ones, so a reader that stopped at the first of them
    // would return one record instead of two. Four elements with two usable is where the count of
    // 2 in the tests comes from.
    return Json::array({record("A", "01"), 7, "text", record("B", "02")});
}

// The address as a log line shows it: the token segment left out.
QString displayed(const TestHttpServer &server, const QByteArray &target) {
    // "/T0KEN-7f3a9c/monitor/grp" loses the token and its slash, then the leading slash, and
    // leaves "monitor/grp" to follow the base address. The admin form, with its token in second
    // place, becomes "admin/accounts/grp" in the same way.
    return server.baseUrl() +
           QString::fromLatin1(target).remove(QLatin1String(testToken) + '/').mid(1);
}

} // namespace

// Each test scripts the server's answer first and then runs the call against it. Log lines and
// request counts are compared as a whole, so they must start empty for each row.
class TestListOperations : public SignedInApiTest {
    Q_OBJECT

    static void addCaseRows() {
        // Rows carry an index into listCases() instead of the case itself, so ListCase need not be
        // a type that QtTest can store.
        QTest::addColumn<int>("index");
        for (int i = 0; i < listCases().size(); ++i)
            QTest::newRow(listCases()[i].name) << i;
    }

private Q_SLOTS:

    void requestAndRecords_data() { addCaseRows(); }
    void requestAndRecords() {
        QFETCH(int, index);
        const ListCase &c = listCases()[index];
        Json answer = standardItems();
        // Reads that do not take a bare array get the list under their key, the others get the
        // array as it is. The new object is complete before it is assigned, so moving from
        // `answer` on the right-hand side is fine.
        if (c.key && !c.acceptsArray)
            answer = Json{{"ok", true}, {c.key, std::move(answer)}};
        server.respond(ScriptedResponse::json(QByteArray::fromStdString(answer.dump())));

        QCOMPARE(awaitTask(c.call(*api)), c.records);
        // Exactly one request: a retry or a second page would show here.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.lastRequest().method, QByteArray("GET"));
        QCOMPARE(server.lastRequest().target, c.target);
        // The request line comes first and keeps its query; the "Loaded" line, if the case has
        // one, follows and counts the two usable records, not the four elements sent.
        QStringList expected{"GET " + displayed(server, c.target)};
        if (!c.loadedLog.isEmpty())
            expected << c.loadedLog.arg(2);
        QCOMPARE(logLines(logger), expected);
    }

    // An answer that is valid JSON but not an accepted shape gives an empty list, not a failure,
    // so these rows differ only in the count.
    void answerShapes_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("count");
        const QByteArray items = QByteArray::fromStdString(standardItems().dump());
        for (int i = 0; i < listCases().size(); ++i) {
            const ListCase &c = listCases()[i];
            const QByteArray key = c.key ? QByteArray(c.key) : QByteArray("items");
            // The return type is spelled out because plain `auto` would drop the reference, and
            // QTestData cannot be copied. The caller streams the row's values into the result.
            auto row = [&](const char *shape) -> QTestData & {
                return QTest::addRow("%s / %s", c.name, shape);
            };
            row("array") << i << items << (c.acceptsArray ? 2 : 0);
            // For the case without a key this sends {"items":[...]} and expects 0.
            row("object with its key") << i << "{\"" + key + "\":" + items + "}" << (c.key ? 2 : 0);
            row("key not a list") << i << "{\"" + key + "\":5}" << 0;
            row("list under another key") << i << "{\"other\":" + items + "}" << 0;
            row("bare number") << i << QByteArray("5") << 0;
            row("text") << i << QByteArray("\"x\"") << 0;
        }
    }
    void answerShapes() {
        QFETCH(int, index);
        QFETCH(QByteArray, answer);
        QFETCH(int, count);
        const ListCase &c = listCases()[index];
        server.respond(ScriptedResponse::json(answer));
        QCOMPARE(awaitTask(c.call(*api)).size(), count);
        // Cases with no "Loaded" line must log the request and nothing more, even when the answer
        // held no list.
        if (!c.loadedLog.isEmpty())
            QCOMPARE(logLines(logger).last(), c.loadedLog.arg(count));
        else
            QCOMPARE(logger.count(), 1);
    }

    void failures_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<ScriptedResponse>("response");
        QTest::addColumn<QString>("message"); // whole message, or its start for a broken connection
        QTest::addColumn<QString>("errorLine"); // "" when only the request is logged
        for (int i = 0; i < listCases().size(); ++i) {
            const ListCase &c = listCases()[i];
            if (QByteArray(c.name) == "getSubAccounts")
                continue; // messages of its own, below
            // Error texts use the path without token or query:
            // "/T0KEN-7f3a9c/videos/grp/cam%2F1%3Fx%23y?start=..." becomes
            // "videos/grp/cam%2F1%3Fx%23y". Without a '?' indexOf gives -1, and left(-1) keeps the
            // whole string.
            const QString target = QString::fromLatin1(c.target);
            const QString path = target.left(target.indexOf('?')).remove("/T0KEN-7f3a9c/");
            auto row = [&](const char *kind) -> QTestData & {
                return QTest::addRow("%s / %s", c.name, kind);
            };
            row("500") << i << ScriptedResponse::json("{}", 500) << "HTTP 500 for " + path
                       << "GET " + path + " -> HTTP 500";
            // The body is a valid empty list, so only the status can make this fail: a success
            // code other than the expected one is an error too.
            row("201") << i << ScriptedResponse::json("[]", 201) << "HTTP 201 for " + path
                       << "GET " + path + " -> HTTP 201";
            row("not JSON") << i << ScriptedResponse::text("<html>", "text/html")
                            << "Bad JSON from " + path << "";
            // Text nested beyond what the reader takes is reported just like malformed text, and
            // neither adds an error line to the log.
            row("nested too deeply")
                << i << ScriptedResponse::json(deeplyNestedJson()) << "Bad JSON from " + path << "";
            row("no answer") << i << noAnswer() << "Request failed: " + timedOut
                             << "GET " + path + " failed: " + timedOut;
        }
    }
    void failures() {
        QFETCH(int, index);
        QFETCH(ScriptedResponse, response);
        QFETCH(QString, message);
        QFETCH(QString, errorLine);
        const ListCase &c = listCases()[index];
        // Must come before the call, which then gives up after milliseconds instead of seconds.
        if (response.mode == Mode::NoAnswer)
            api->setTimeoutUnit(1ms);
        server.respond(response);
        // A call that did not fail yields an empty string here, which matches none of the expected
        // messages.
        QCOMPARE(failureOf(c.call(*api)).value_or(QString()), message);
        QStringList expected{"GET " + displayed(server, c.target)};
        if (!errorLine.isEmpty())
            expected << errorLine;
        QCOMPARE(logLines(logger), expected);
    }

    // The one list read with messages of its own: its failures log nothing beyond the request.
    void subAccountFailures_data() {
        // These messages say "accounts/grp" although the request goes to admin/accounts/grp.
        // Unreadable answers pass on the JSON library's own text, so only its start is compared.
        QTest::addColumn<ScriptedResponse>("response");
        QTest::addColumn<QString>("message"); // start of the message
        QTest::newRow("500") << ScriptedResponse::json("{}", 500) << "HTTP 500 for accounts/grp";
        QTest::newRow("204") << ScriptedResponse::json("", 204) << "HTTP 204 for accounts/grp";
        QTest::newRow("not JSON") << ScriptedResponse::text("<html>", "text/html")
                                  << "[json.exception.parse_error";
        QTest::newRow("nested too deeply")
            << ScriptedResponse::json(deeplyNestedJson()) << "[json.exception.parse_error";
        // An empty body is a parse error, not an empty list of accounts.
        QTest::newRow("empty body")
            << ScriptedResponse::text("", "text/plain") << "[json.exception.parse_error";
        QTest::newRow("no answer") << noAnswer() << "Request failed: " + timedOut;
    }
    void subAccountFailures() {
        QFETCH(ScriptedResponse, response);
        QFETCH(QString, message);
        if (response.mode == Mode::NoAnswer)
            api->setTimeoutUnit(1ms);
        server.respond(response);
        const auto failure = failureOf(api->getSubAccounts());
        // Has to stand before the next line, which dereferences the optional.
        QVERIFY(failure);
        QVERIFY2(failure->startsWith(message), qPrintable(*failure));
        QCOMPARE(logLines(logger), QStringList{"GET " + server.baseUrl() + "admin/accounts/grp"});
    }

    void timeOuts() {
        QList<TimedCall> calls;
        for (const ListCase &c : listCases()) {
            // Wraps the call as a task without a result, since only its timing matters here. The
            // copy of `call` lives in the closure, and `calls` keeps that closure until the check
            // below is done.
            calls.append({c.name, 20, [call = c.call](KorvaneApi &api) -> QCoro::Task<void> {
                              co_await call(api);
                          }});
        }
        const QStringList mismatches = timeOutMismatches(server, calls);
        // Mismatches are gathered and shown together, so one run names each read that is off.
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
    }
};

// Runs with a QCoreApplication, which supplies the event loop for the network without needing a
// display. The moc include after it is required because the Q_OBJECT class is defined in a source
// file.
QTEST_GUILESS_MAIN(TestListOperations)
#include "tst_list_operations.moc"
