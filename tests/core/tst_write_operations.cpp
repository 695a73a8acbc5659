// Every write operation follows the same form POST with its own settings; one table holds them.
#include "api_fixture.h"
#include "json_quote.h"

using namespace std::chrono_literals;
using Mode = ScriptedResponse::Mode;
using Fields = QList<QPair<QString, QString>>;

namespace {

// A monitor id and a name that would add segments, a query and a fragment if left as they are.
const QString unsafeMid = QStringLiteral("cam/1?x#y");
// The name travels inside the form's JSON and not in the path, so the savePermissionSet row
// expects it back without any escapes.
const QString unsafeName = QStringLiteral("Night/shift #2");

// One row drives three tests: requestAndSuccess(), failures() and timeOuts(). The rows are filled
// by position, so a field added or moved here has to be added or moved in each row as well.
struct WriteCase {
    const char *name;
    // The table is built once, so a row holds the recipe for a call and each test starts a fresh
    // task on the api it passes in.
    std::function<QCoro::Task<void>(KorvaneApi &)> call;
    QByteArray target; // as received, token included
    // Decoded pairs in the order sent. JSON inside a value is compared as text, so its key order
    // counts too.
    Fields fields;
    int timeoutSeconds;
    // The path is logged without the token and without escapes: a target of
    // /T0KEN-7f3a9c/api/grp/add is logged as "POST api/grp/add".
    QString requestLog;
    QString successLog; // "" when none
    QString failureLog; // start of the error line on network failure, "" when none
    // What the caller gets to read when no answer comes, which can differ from the log:
    // saveMonitor reports "Save failed: ..." but logs "saveMonitor failed: ...".
    QString failurePrefix;
    // Joined straight onto the status code, hence the leading space: "HTTP 500" + " while
    // saving.".
    QString statusSuffix;
    AnswerRule rule;
    // Empty for the Tolerant row, whose column in answerKinds() never says "bad".
    QString badAnswer;
    // The message for a refusal that brings no msg of its own.
    QString rejection;
};

Json parsed(const char *text) {
    return Json::parse(text);
}

// Built on the first call and returned by reference, so the WriteCase references and name pointers
// that the tests hold stay valid.
const QList<WriteCase> &writeCases() {
    static const QList<WriteCase> cases{
        {"saveMonitor",
         [](KorvaneApi &api) {
             // "b" stands before "a" and one value is a real, so the row fails if saving sorts the
             // keys or rewrites the number.
             return api.saveMonitor(unsafeMid, parsed(R"({"mid":"cam/1?x#y","b":0.1,"a":{}})"));
         },
         "/T0KEN-7f3a9c/configureMonitor/grp/cam%2F1%3Fx%23y",
         {{"data", R"({"mid":"cam/1?x#y","b":0.1,"a":{}})"}},
         25,
         "POST configureMonitor/cam/1?x#y",
         "Monitor cam/1?x#y saved",
         "saveMonitor failed",
         "Save failed",
         " while saving.",
         AnswerRule::Strict,
         "Unexpected response while saving.",
         "Save was rejected"},
        {"deleteMonitor",
         [](KorvaneApi &api) { return api.deleteMonitor(unsafeMid); },
         "/T0KEN-7f3a9c/configureMonitor/grp/cam%2F1%3Fx%23y/delete",
         {{"data", "{}"}},
         20,
         "POST configureMonitor/cam/1?x#y/delete",
         "Monitor cam/1?x#y deleted",
         "",
         "Delete failed",
         " while deleting.",
         AnswerRule::Tolerant,
         "",
         "Delete rejected"},
        {"saveApiKey",
         [](KorvaneApi &api) {
             // The empty "ip" has to be sent as well, and "z" has to stay before "a" inside the
             // nested object.
             return api.saveApiKey(
                 parsed(R"({"code":"K3Y-C0DE-55aa","ip":"","details":{"z":"1","a":"0"}})"));
         },
         "/T0KEN-7f3a9c/api/grp/add",
         {{"data", R"({"code":"K3Y-C0DE-55aa","ip":"","details":{"z":"1","a":"0"}})"}},
         20,
         "POST api/grp/add",
         "",
         "",
         "Request failed",
         "",
         AnswerRule::Strict,
         "Unexpected response from server.",
         "Operation failed"},
        {"deleteApiKey",
         [](KorvaneApi &api) { return api.deleteApiKey(QLatin1String(testKeyCode)); },
         "/T0KEN-7f3a9c/api/grp/delete",
         {{"code", testKeyCode}},
         20,
         "POST api/grp/delete",
         "",
         "",
         "Request failed",
         "",
         AnswerRule::Strict,
         "Unexpected response from server.",
         "Delete failed"},
        {"addSubAccount",
         [](KorvaneApi &api) {
             return api.addSubAccount(parsed(R"({"mail":"u@x.org","pass":"p","details":{}})"));
         },
         "/admin/T0KEN-7f3a9c/accounts/grp/register",
         {{"data", R"({"mail":"u@x.org","pass":"p","details":{}})"}},
         20,
         "POST admin/accounts/grp/register",
         "",
         "",
         "Request failed",
         "",
         AnswerRule::Strict,
         "Unexpected response from server.",
         "Operation failed"},
        {"updateSubAccount",
         [](KorvaneApi &api) {
             return api.updateSubAccount(parsed(R"({"mail":"u@x.org","details":{},"uid":"u1"})"));
         },
         "/admin/T0KEN-7f3a9c/accounts/grp/edit",
         {{"data", R"({"mail":"u@x.org","details":{},"uid":"u1"})"}},
         20,
         "POST admin/accounts/grp/edit",
         "",
         "",
         "Request failed",
         "",
         AnswerRule::Strict,
         "Unexpected response from server.",
         "Operation failed"},
        {"deleteSubAccount",
         [](KorvaneApi &api) { return api.deleteSubAccount("u 1/2"); },
         "/admin/T0KEN-7f3a9c/accounts/grp/delete",
         {{"data", R"({"uid":"u 1/2"})"}},
         20,
         "POST admin/accounts/grp/delete",
         "",
         "",
         "Request failed",
         "",
         AnswerRule::Strict,
         "Unexpected response from server.",
         "Operation failed"},
        {"savePermissionSet",
         [](KorvaneApi &api) {
             // Name and details are passed apart and go out wrapped in one object, with the name
             // first.
             return api.savePermissionSet(unsafeName, parsed(R"({"monitors":["a"],"edit":"1"})"));
         },
         "/T0KEN-7f3a9c/permissions/grp",
         {{"data", R"({"name":"Night/shift #2","details":{"monitors":["a"],"edit":"1"}})"}},
         20,
         "POST permissions/grp (name=Night/shift #2)",
         "",
         "",
         "Request failed",
         "",
         AnswerRule::Strict,
         "Unexpected response from server.",
         "Operation failed"},
        {"saveAccountSettings",
         [](KorvaneApi &api) {
             return api.saveAccountSettings(
                 parsed(R"({"mail":"a@b.c","pass":"s3","password_again":"s3","size":"10"})"));
         },
         "/T0KEN-7f3a9c/accounts/grp/edit",
         {{"data", R"({"mail":"a@b.c","pass":"s3","password_again":"s3","size":"10"})"}},
         25,
         "POST accounts/grp/edit",
         "Account settings saved",
         "saveAccountSettings failed",
         "Save failed",
         " while saving account.",
         AnswerRule::Strict,
         "Unexpected response while saving account.",
         "Account save was rejected"},
        {"saveOnvifDeviceData",
         [](KorvaneApi &api) -> QCoro::Task<void> {
             // This operation returns the device's responses. The wrapping coroutine drops them to
             // fit Task<void>; saveOnvifDeviceDataReturnsResponses() checks them instead.
             co_await api.saveOnvifDeviceData(unsafeMid, parsed(R"({"b":1,"a":[2]})"));
         },
         "/T0KEN-7f3a9c/onvifDeviceManager/grp/cam%2F1%3Fx%23y/save",
         {{"data", R"({"b":1,"a":[2]})"}},
         30,
         "POST onvifDeviceManager/cam/1?x#y/save",
         "",
         "saveOnvifDeviceData failed",
         "Save failed",
         "",
         AnswerRule::Data,
         "Unexpected response from server.",
         "Save was rejected"},
    };
    return cases;
}

// How each rule reads an answer: "" is success, "bad" the bad-answer message, "reject" the
// default rejection, any other text the message itself.
struct AnswerKind {
    const char *name;
    ScriptedResponse response;
    // Read for Strict rows, and for Data rows to find out whether the answer is "bad".
    const char *strict;
    const char *tolerant;
};

// The strict column turns down "ok" given as the text "true", while the tolerant one lets it pass.
// It also lets "ok":0 pass, so of these objects only the ones with a literal false are refused
// there. A numeric msg is shown as its digits.
QList<AnswerKind> answerKinds() {
    auto json = [](const char *body) { return ScriptedResponse::json(body); };
    return {
        {"ok false with msg", json(R"({"ok":false,"msg":"Nope"})"), "Nope", "Nope"},
        {"ok false", json(R"({"ok":false})"), "reject", "reject"},
        {"msg without ok", json(R"({"msg":"Why"})"), "Why", ""},
        {"numeric msg", json(R"({"ok":0,"msg":7})"), "7", ""},
        {"ok as text", json(R"({"ok":"true"})"), "reject", ""},
        {"not JSON", ScriptedResponse::text("<p>busy</p>", "text/html"), "bad", ""},
        {"empty body", ScriptedResponse::text("", "text/plain"), "bad", ""},
        {"array", json("[]"), "bad", ""},
    };
}

} // namespace

// The table-driven tests cover what the operations share. The others cover what a row can't
// express: a record that survives reading, editing and saving, the merge into the signed-in user,
// and the value returned by the ONVIF save. Qt Test runs a slot named x_data() first and then x()
// once for each row it made.
class TestWriteOperations : public SignedInApiTest {
    Q_OBJECT

    static void addCaseColumn() {
        // A row carries just the index, and the test looks the case up again; that works because
        // writeCases() returns the same list on each call.
        QTest::addColumn<int>("index");
        for (int i = 0; i < writeCases().size(); ++i)
            QTest::newRow(writeCases()[i].name) << i;
    }

private Q_SLOTS:

    void requestAndSuccess_data() { addCaseColumn(); }
    void requestAndSuccess() {
        QFETCH(int, index);
        const WriteCase &c = writeCases()[index];
        server.respond(ScriptedResponse::json(R"({"ok":true})"));
        // awaitTask() rethrows a failure, so going on to the next line means the answer was
        // accepted.
        awaitTask(c.call(*api));

        // Holds only if the operation sends a single request and no earlier one, such as a
        // sign-in, is still recorded.
        QCOMPARE(server.requests().size(), 1);
        const RecordedRequest request = server.lastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        // The target is compared as raw bytes, so the escapes in the path count, whereas the form
        // fields below are compared after decoding.
        QCOMPARE(request.target, c.target);
        QCOMPARE(request.header("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(request.formFields(), c.fields);
        QStringList expected{c.requestLog};
        if (!c.successLog.isEmpty())
            expected << c.successLog;
        // The whole log is compared, so an extra line fails the test, and so does a token showing
        // up in one.
        QCOMPARE(logLines(logger), expected);
    }

    // Each of the 10 operations meets the 8 answer kinds plus 201, 500 and no answer, which makes
    // 110 rows.
    void failures_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<ScriptedResponse>("response");
        QTest::addColumn<QString>("failure"); // "" for success
        for (int i = 0; i < writeCases().size(); ++i) {
            const WriteCase &c = writeCases()[i];
            // The return type is spelled out because a lambda would otherwise return by value, and
            // the row has to be filled in place. A row is labelled like "saveMonitor / 500".
            auto row = [&](const char *kind) -> QTestData & {
                return QTest::addRow("%s / %s", c.name, kind);
            };
            for (const AnswerKind &kind : answerKinds()) {
                // For saveOnvifDeviceData, "not JSON" is "bad" in the strict column and stays bad,
                // while "ok as text" is "reject" there and so takes the tolerant "", a success.
                // The QByteArray makes == compare the text and not the pointers.
                const QString outcome = QString::fromLatin1(
                    c.rule == AnswerRule::Strict ? kind.strict
                    : c.rule == AnswerRule::Tolerant
                        ? kind.tolerant
                        // data: any object passes unless it refuses without per-group responses
                        : (QByteArray(kind.strict) == "bad" ? "bad" : kind.tolerant));
                // Puts the operation's own words in place of the two keywords: "ok false" becomes
                // "Delete rejected" for deleteMonitor, while "Nope" passes through unchanged.
                const QString failure = outcome == "bad"      ? c.badAnswer
                                        : outcome == "reject" ? c.rejection
                                                              : outcome;
                row(kind.name) << i << kind.response << failure;
            }
            // The body reports success, yet the call has to fail: the status is judged first, and
            // even 201 is not accepted in place of 200.
            row("201") << i << ScriptedResponse::json(R"({"ok":true})", 201)
                       << "HTTP 201" + c.statusSuffix;
            row("500") << i << ScriptedResponse::json(R"({"ok":true})", 500)
                       << "HTTP 500" + c.statusSuffix;
            row("no answer") << i << noAnswer() << c.failurePrefix + ": " + timedOut;
        }
    }
    void failures() {
        QFETCH(int, index);
        QFETCH(ScriptedResponse, response);
        QFETCH(QString, failure);
        const WriteCase &c = writeCases()[index];
        // Shrinks the unit that timeouts are counted in, so these rows don't wait 20 to 30 real
        // seconds. The other rows keep the normal unit, which leaves the server time to answer.
        if (response.mode == Mode::NoAnswer)
            api->setTimeoutUnit(1ms);
        server.respond(response);
        // A copy taken before the call, because a successful saveAccountSettings() changes the
        // signed-in record.
        const Json userBefore = api->user();

        // Success comes back as nullopt and is turned into "", the form the failure column uses.
        // An exception other than KorvaneException is not caught here and fails the test.
        const auto message = failureOf(c.call(*api));
        QCOMPARE(message.value_or(QString()), failure);
        // The request line; then the success line, or the error line of a network failure when
        // the operation has one. A failure changes nothing.
        QStringList expected{c.requestLog};
        if (failure.isEmpty() && !c.successLog.isEmpty())
            expected << c.successLog;
        if (response.mode == Mode::NoAnswer && !c.failureLog.isEmpty())
            expected << c.failureLog + ": " + timedOut;
        QCOMPARE(logLines(logger), expected);
        QVERIFY(failure.isEmpty() || api->user() == userBefore);
    }

    // One run over all the operations, not one row each, so that a single failure message lists
    // every mismatch on a line of its own.
    void timeOuts() {
        QList<TimedCall> calls;
        for (const WriteCase &c : writeCases())
            calls.append({c.name, c.timeoutSeconds, c.call});
        const QStringList mismatches = timeOutMismatches(server, calls);
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
    }

    // Takes a record through getMonitor(), an edit and saveMonitor(), then compares the text sent
    // with the same edit made directly on the received record.
    void saveMonitorKeepsKeyOrderAndValues() {
        // 30 details keys in no sorted order, with the values a save must not disturb.
        QStringList details;
        // 12345678901234567890 is too big for a signed 64-bit integer, and -9007199254740993 lies
        // just past the integers a double holds exactly, so a detour through either type would
        // show.
        const QStringList values{R"("1")",
                                 "1.0",
                                 "0.1",
                                 "-2.5",
                                 "12345678901234567890",
                                 "-9007199254740993",
                                 "true",
                                 "null",
                                 R"({"z":1,"a":[1.0,{"y":"é"}]})",
                                 quoted(R"({"f1":{"id":"f1","where":[]}})"),
                                 "[]",
                                 R"("")",
                                 quoted("Caf\u00e9 \u2615 \"q\" \\ \n")};
        // 17 and 30 share no factor, so the 30 keys are all different: k0, k17, k4, k21, k8 and so
        // on. The 13 values repeat in turn.
        for (int i = 0; i < 30; ++i)
            details
                << QStringLiteral(R"("k%1":%2)").arg((i * 17) % 30).arg(values[i % values.size()]);
        const QString detailsText = '{' + details.join(',') + '}';
        // "z" is written as 2.50 but goes out as 2.5: the value is kept, not its trailing zero.
        // "shto" is a string that happens to hold JSON.
        const QString record = QStringLiteral(R"({"mid":"cam/1?x#y","ke":"grp","name":"Gate",)"
                                              R"("details":%1,"shto":"[]","z":2.50})")
                                   .arg(detailsText);
        server.respond(ScriptedResponse::json(record.toUtf8()));
        const Monitor monitor = awaitTask(api->getMonitor(unsafeMid));

        // One field edited, as a settings screen does it: a copy of details with a new value.
        Json edited = monitor.details();
        // k0 is already the first key, so the assignment replaces its value in place and the order
        // stays as it was.
        edited["k0"] = "0";
        server.respond(ScriptedResponse::json(R"({"ok":true})"));
        awaitTask(api->saveMonitor(monitor.mid(), monitor.toJson(edited, *api->ke())));

        // value(0) gives an empty pair when no field was sent, so the comparison below fails
        // instead of the access.
        const QString sent = server.lastRequest().formFields().value(0).second;
        // The record as received, with the one edit: same keys, same order, same values.
        Json expected = Json::parse(record.toStdString());
        expected["details"]["k0"] = "0";
        // Comparing text covers key order and number form at once. As the expected text comes from
        // dump() too, the literal fragments below pin down what a change in dump() could alter on
        // both sides.
        QCOMPARE(sent, QString::fromStdString(expected.dump()));
        QVERIFY(Json::parse(sent.toStdString()) == expected);
        // Reals keep their form, big integers their digits, JSON text stays text.
        QVERIFY(sent.startsWith(QLatin1String(R"({"mid":"cam/1?x#y","ke":"grp","name":"Gate",)"
                                              R"("details":{"k0":"0","k17":1.0,"k4":0.1,)")));
        // Fifth key: i = 4 gives 68 % 30 = 8 and values[4].
        QVERIFY(sent.contains(QLatin1String(R"("k8":12345678901234567890,)")));
        QVERIFY(sent.contains(QString::fromUtf8(R"("k16":{"z":1,"a":[1.0,{"y":"é"}]},)")));
        QVERIFY(sent.contains(
            QStringLiteral(R"("k3":%1,)").arg(quoted(R"({"f1":{"id":"f1","where":[]}})"))));
        // Last key: i = 29 gives 493 % 30 = 13 and values[29 % 13], which is values[3]. The fields
        // that followed details in the record still follow it.
        QVERIFY(sent.endsWith(QLatin1String(R"("k13":-2.5},"shto":"[]","z":2.5})")));
    }

    void saveAccountSettingsMergesIntoTheSignedInRecord() {
        server.respond(ScriptedResponse::json(R"({"ok":true})"));
        awaitTask(api->saveAccountSettings(Json::parse(
            R"({"mail":"a@b.c","pass":"s3","details":{"x":"1"},"password_again":"s3"})")));
        // The password has to reach the server, but neither it nor password_again may turn up in
        // the record kept afterwards.
        QVERIFY(server.lastRequest().formFields().value(0).second.contains("\"pass\":\"s3\""));
        // The signed-in record keeps what the save left out, in its order.
        QCOMPARE(toJsonText(api->user()),
                 QStringLiteral(R"({"auth_token":"T0KEN-7f3a9c","ke":"grp","uid":"u1",)"
                                R"("mail":"a@b.c","details":{"x":"1"}})"));
        QCOMPARE(api->uid(), QStringLiteral("u1"));
        // A second save changes what it sends and keeps the rest.
        server.respond(ScriptedResponse::json(R"({"ok":true})"));
        awaitTask(api->saveAccountSettings(Json::parse(R"({"details":{"y":"2"}})")));
        // The merge goes one level deep: details is replaced as a whole, so "x" is gone, while
        // mail remains from the first save.
        QCOMPARE(toJsonText(api->user()),
                 QStringLiteral(R"({"auth_token":"T0KEN-7f3a9c","ke":"grp","uid":"u1",)"
                                R"("mail":"a@b.c","details":{"y":"2"}})"));
    }

    void saveOnvifDeviceDataReturnsResponses_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("responses");
        QTest::newRow("object") << QByteArray(R"({"ok":true,"responses":{"b":{"ok":1},"a":2}})")
                                << R"({"b":{"ok":1},"a":2})";
        // The responses object is what lets this pass. In failures(), {"ok":false} without one
        // ends in "Save was rejected".
        QTest::newRow("ok false is not looked at")
            << QByteArray(R"({"ok":false,"responses":{"x":1}})") << R"({"x":1})";
        // Responses that are missing or of another type are no failure; the caller gets an empty
        // object.
        QTest::newRow("not an object") << QByteArray(R"({"responses":[1]})") << "{}";
        QTest::newRow("missing") << QByteArray("{}") << "{}";
    }
    void saveOnvifDeviceDataReturnsResponses() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, responses);
        server.respond(ScriptedResponse::json(answer));
        const Json result = awaitTask(api->saveOnvifDeviceData("m", Json::object()));
        // Compared as text, so "b" has to stay before "a" as in the answer.
        QCOMPARE(QString::fromStdString(result.dump()), responses);
        QCOMPARE(logLines(logger), QStringList{"POST onvifDeviceManager/m/save"});
    }
};

// Creates a QCoreApplication without a GUI, which the sockets, timers and nested event loops need.
// The .moc include below is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestWriteOperations)
#include "tst_write_operations.moc"
