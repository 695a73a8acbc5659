/*
 * Tests how API keys, sub-accounts, permission sets and log lines are built from JSON, above all
 * from values that arrive in more than one shape. Table rows hold JSON source text; the test
 * functions splice it into a one-key object, parse that, pass it to fromJson and compare what
 * comes out. Rows made with quoted() carry JSON inside a JSON string, one more layer to decode.
 * The time zone is fixed for the whole process before the first test, because the time checks
 * compare local clock readings.
 */
#include "json_quote.h"
#include "records/api_key.h"
#include "records/korvane_log.h"
#include "records/permission_set.h"
#include "records/sub_account.h"
#include "support/json_text.h"
#include "test_data.h"

#include <QTest>

namespace {

// The text must be valid JSON: the result of parseJson is dereferenced unchecked.
Json json(const QString &text) {
    return *parseJson(text);
}

} // namespace

class TestAdminRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest runs this once, before the first test function. The expected hours below depend on
    // this zone: one hour ahead of UTC in winter, two in summer.
    void initTestCase() {
        qputenv("TZ", "Europe/Berlin");
        // qputenv only changes the environment; tzset makes the C library read TZ again.
        tzset();
    }

    // The three administration records decode "details" by the same rule.
    void detailsDecoding_data() {
        // "details" is put into the record as it stands, so a row for a string value must bring
        // its own quotation marks. "decoded" is the JSON text expected back.
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("decoded");
        // The keys are out of alphabetical order on purpose of the comparison: a result with
        // sorted keys would not match.
        QTest::newRow("object") << R"({"b":"1","a":2})"
                                << R"({"b":"1","a":2})";
        QTest::newRow("JSON text of an object")
            << quoted(R"({"b":"1","a":2})") << R"({"b":"1","a":2})";
        QTest::newRow("text that is not JSON") << quoted("{b:1") << "{}";
        // The string's content parses, but to a list; anything other than an object decodes to {}.
        QTest::newRow("JSON text of a list") << R"("[1]")"
                                             << "{}";
        QTest::newRow("empty text") << R"("")"
                                    << "{}";
        QTest::newRow("number") << "3"
                                << "{}";
        QTest::newRow("null") << "null"
                              << "{}";
    }
    void detailsDecoding() {
        QFETCH(QString, details);
        QFETCH(QString, decoded);
        const Json record = json(QStringLiteral(R"({"details":%1})").arg(details));
        // One record serves all three types, so each must also accept an object that lacks its
        // other fields.
        QCOMPARE(toJsonText(ApiKey::fromJson(record).details()), decoded);
        QCOMPARE(toJsonText(SubAccount::fromJson(record).details()), decoded);
        QCOMPARE(toJsonText(PermissionSet::fromJson(record).details()), decoded);
    }

    void apiKeyFields() {
        const ApiKey key = ApiKey::fromJson(
            json(R"({"code":"abc","ip":"10.0.0.1,10.0.0.2","time":"2024-03-05T06:00:00Z",)"
                 R"("details":{"auth_socket":"1","n":1,"b":true,"z":null}})"));
        QCOMPARE(key.code(), QStringLiteral("abc"));
        QCOMPARE(key.ip(), QStringLiteral("10.0.0.1,10.0.0.2"));
        // 06:00 UTC is 07:00 in Berlin, since summer time has not begun on 5 March.
        QCOMPARE(*key.time(), QDateTime(QDate(2024, 3, 5), QTime(7, 0), Qt::LocalTime));
        QCOMPARE(key.detail("auth_socket"), QStringLiteral("1"));
        // Numbers and booleans come back as text, and a missing key gives "0" unless the caller
        // passes another fallback.
        QCOMPARE(key.detail("n"), QStringLiteral("1"));
        QCOMPARE(key.detail("b"), QStringLiteral("true"));
        QCOMPARE(key.detail("missing"), QStringLiteral("0"));
        QCOMPARE(key.detail("missing", QString()), QString());
        QCOMPARE(key.detail("z", QStringLiteral("x")), QStringLiteral("x")); // null is missing

        // Only a valid date text gives a time: a number does not, nor does a text with month 13.
        QVERIFY(!ApiKey::fromJson(json(R"({"time":1709622000000})")).time());
        QVERIFY(!ApiKey::fromJson(json(R"({"time":"2024-13-45"})")).time());
        const ApiKey bare = ApiKey::fromJson(Json::object());
        QCOMPARE(bare.code(), QString());
        QCOMPARE(bare.ip(), QString());
        QVERIFY(!bare.time());
    }

    void subAccountAndPermissionSet() {
        // Here "details" is JSON text inside a string, and the numeric uid must come back as text.
        const SubAccount account =
            SubAccount::fromJson(json(QStringLiteral(R"({"uid":7,"mail":"u@x.org","details":%1})")
                                          .arg(quoted(R"({"allmonitors":"1"})"))));
        QCOMPARE(account.uid(), QStringLiteral("7"));
        QCOMPARE(account.mail(), QStringLiteral("u@x.org"));
        QCOMPARE(account.detail("allmonitors"), QStringLiteral("1"));
        QCOMPARE(account.detail("other"), QStringLiteral("0"));
        QCOMPARE(account.detail("other", QStringLiteral("")), QString());

        const PermissionSet set =
            PermissionSet::fromJson(json(R"({"name":"Night shift","details":{"monitors":["a"]}})"));
        QCOMPARE(set.name(), QStringLiteral("Night shift"));
        // A detail that is a list is returned as its JSON text.
        QCOMPARE(set.detail("monitors"), QStringLiteral(R"(["a"])"));
        QCOMPARE(set.detail("edit"), QStringLiteral("0"));
        QCOMPARE(PermissionSet::fromJson(Json::object()).name(), QString());
    }

    // "info" is spliced in as JSON source. In a list the first element is the level and the rest
    // form the message; in an object both come from named keys; other values become the message at
    // level "info".
    void logContent_data() {
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("message");
        QTest::newRow("JSON text of a list")
            << quoted(R"(["warning","Camera","offline"])") << "warning"
            << "Camera offline";
        QTest::newRow("list with one element") << R"(["error"])"
                                               << "error"
                                               << "";
        QTest::newRow("empty list") << "[]"
                                    << "info"
                                    << "";
        // The elements after the first are joined with spaces and null counts as empty text, hence
        // the two spaces between 1 and true.
        QTest::newRow("list of other values") << R"(["x",1,null,true])"
                                              << "x"
                                              << "1  true";
        QTest::newRow("object with type and msg") << R"({"type":"error","msg":"Disk full"})"
                                                  << "error"
                                                  << "Disk full";
        QTest::newRow("level before type") << R"({"level":"warn","type":"x","message":"m"})"
                                           << "warn"
                                           << "m";
        QTest::newRow("msg before message") << R"({"msg":"a","message":"b"})"
                                            << "info"
                                            << "a";
        // With no text key to read, the message is the whole object as JSON text, while the level
        // still comes from "type".
        QTest::newRow("object without text") << R"({"type":"fail","code":5})"
                                             << "fail"
                                             << R"({"type":"fail","code":5})";
        QTest::newRow("JSON text of an object")
            << quoted(R"({"level":"debug","msg":"m"})") << "debug"
            << "m";
        QTest::newRow("plain text") << R"("Monitor started")"
                                    << "info"
                                    << "Monitor started";
        // Blank text is kept as it is, neither trimmed nor treated as missing.
        QTest::newRow("blank text") << R"("  ")"
                                    << "info"
                                    << "  ";
        // Text is unpacked only when it holds a list or an object; a number inside a string stays
        // plain text.
        QTest::newRow("JSON text of a number") << R"("42")"
                                               << "info"
                                               << "42";
        QTest::newRow("JSON text nested too deeply: stays text")
            << quoted(deeplyNestedJson().constData()) << "info"
            << QString::fromLatin1(deeplyNestedJson());
        QTest::newRow("number") << "1.5"
                                << "info"
                                << "1.5";
        QTest::newRow("null") << "null"
                              << "info"
                              << "";
    }
    void logContent() {
        QFETCH(QString, info);
        QFETCH(QString, level);
        QFETCH(QString, message);
        const KorvaneLog line =
            KorvaneLog::fromJson(json(QStringLiteral(R"({"info":%1})").arg(info)));
        QCOMPARE(line.level(), level);
        QCOMPARE(line.message(), message);
    }

    void logFields() {
        const KorvaneLog line =
            KorvaneLog::fromJson(json(R"({"mid":12,"time":"2024-10-27T01:30:00Z","info":"x"})"));
        QCOMPARE(line.mid(), QStringLiteral("12"));
        // In the hour that repeats when the clocks go back: the instant stays exact.
        QCOMPARE(line.time()->timeSpec(), Qt::LocalTime);
        // Local 02:30 occurs twice that night, at 00:30 and at 01:30 UTC. The UTC comparison tells
        // the two apart, which the local reading below cannot.
        QCOMPARE(line.time()->toUTC(), QDateTime(QDate(2024, 10, 27), QTime(1, 30), Qt::UTC));
        QCOMPARE(line.time()->time(), QTime(2, 30));
        const KorvaneLog bare = KorvaneLog::fromJson(json(R"({"time":"whenever"})"));
        QCOMPARE(bare.mid(), QString());
        QVERIFY(!bare.time());
        // Without an "info" key the level still falls back to "info".
        QCOMPARE(bare.level(), QStringLiteral("info"));
    }
};

// Generates a main with a QCoreApplication, so no display is needed. The moc output is included
// after it because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestAdminRecords)
#include "tst_admin_records.moc"
