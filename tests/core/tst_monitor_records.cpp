/*
 * Checks how a Monitor is built from a server record and written back. Each test feeds JSON to
 * Monitor::fromJson and reads the result through the accessors, isActive or toJson. Together they
 * fix the tolerance rules: badly typed or absent fields become defaults instead of errors, while
 * raw() keeps an object record as it arrived. JSON results are compared as text, so key order and
 * number form count as well as values.
 */
#include "json_quote.h"
#include "records/monitor.h"
#include "support/json_text.h"
#include "test_data.h"

#include <QTest>

namespace {

Monitor monitorFrom(const char *json) {
    return Monitor::fromJson(Json::parse(json));
}

} // namespace

class TestMonitorRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void streamType_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("streamType");
        QTest::addColumn<bool>("base64");
        // The inner object is quoted into a string, so details arrives as text and has to be
        // parsed a second time. The value is then trimmed and lower-cased: "HLS " becomes hls.
        QTest::newRow("details as JSON text, upper case, blank")
            << QStringLiteral(R"({"details":%1})").arg(quoted(R"({"stream_type":"HLS "})")) << "hls"
            << false;
        QTest::newRow("details as object") << R"({"details":{"stream_type":"flv"}})"
                                           << "flv" << false;
        QTest::newRow("list takes its first") << R"({"details":{"stream_type":["mjpeg","hls"]}})"
                                              << "mjpeg" << false;
        // An empty list has no first item to take, so it must end up like a missing type.
        QTest::newRow("empty list") << R"({"details":{"stream_type":[]}})"
                                    << "" << false;
        QTest::newRow("null") << R"({"details":{"stream_type":null}})"
                              << "" << false;
        QTest::newRow("missing") << R"({"details":{}})"
                                 << "" << false;
        // A number is turned into its decimal text instead of being dropped.
        QTest::newRow("number") << R"({"details":{"stream_type":5}})"
                                << "5" << false;
        // isBase64 has to hold for the cleaned-up type, since the raw value has a leading blank
        // and a capital.
        QTest::newRow("b64") << R"({"details":{"stream_type":" B64"}})"
                             << "b64" << true;
    }
    void streamType() {
        QFETCH(QString, record);
        QFETCH(QString, streamType);
        QFETCH(bool, base64);
        // The parse result is dereferenced without a check, so each row must hold valid JSON.
        const Monitor monitor = Monitor::fromJson(*parseJson(record));
        QCOMPARE(monitor.streamType(), streamType);
        QCOMPARE(monitor.isBase64(), base64);
    }

    void detailsNeverFail_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("details");
        // The keys are deliberately not in alphabetical order, z before a and y before b, so a
        // container that sorts its keys would fail this row.
        QTest::newRow("object, key order kept") << R"({"details":{"z":1,"a":{"y":2,"b":3}}})"
                                                << R"({"z":1,"a":{"y":2,"b":3}})";
        QTest::newRow("text of an object")
            << QStringLiteral(R"({"details":%1})").arg(quoted(R"({"z":1,"a":0.1})"))
            << R"({"z":1,"a":0.1})";
        // The outer record is valid here; just the text inside details cannot be parsed, and that
        // must not fail the whole monitor.
        QTest::newRow("text that is not JSON") << R"({"details":"{broken}"})"
                                               << "{}";
        // The text parses, but to a list. Details must be an object, so it is replaced by an empty
        // one.
        QTest::newRow("text of a list") << R"({"details":"[1,2]"})"
                                        << "{}";
        QTest::newRow("blank text") << R"({"details":"  "})"
                                    << "{}";
        // The nesting sits inside a string, so the outer parse sees a flat record and the depth
        // matters only when the details text itself is parsed.
        QTest::newRow("text nested too deeply")
            << QStringLiteral(R"({"details":%1})").arg(quoted(deeplyNestedJson().constData()))
            << "{}";
        QTest::newRow("number") << R"({"details":7})"
                                << "{}";
        QTest::newRow("null") << R"({"details":null})"
                              << "{}";
        QTest::newRow("missing") << R"({"mid":"m"})"
                                 << "{}";
    }
    void detailsNeverFail() {
        QFETCH(QString, record);
        QFETCH(QString, details);
        const Json json = *parseJson(record);
        const Monitor monitor = Monitor::fromJson(json);
        QCOMPARE(toJsonText(monitor.details()), details);
        // Even where details was replaced by an empty object, raw() must still give the record as
        // it came, with its unusable details value.
        QCOMPARE(toJsonText(monitor.raw()), toJsonText(json));
    }

    void names_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("mid");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        QTest::newRow("all given") << R"({"mid":"m1","name":"Gate","status":"watching"})"
                                   << "m1"
                                   << "Gate"
                                   << "watching";
        // A null name counts as absent, and the name then repeats the mid.
        QTest::newRow("name null falls back to mid") << R"({"mid":"abc","name":null})"
                                                     << "abc"
                                                     << "abc"
                                                     << "";
        // With no mid to fall back on, the name becomes a fixed word, whereas mid and status stay
        // empty.
        QTest::newRow("neither") << "{}"
                                 << ""
                                 << "Unnamed"
                                 << "";
        // The fallback uses the converted mid, so the number 5 yields the name "5".
        QTest::newRow("numbers as decimal text") << R"({"mid":5,"status":2})"
                                                 << "5"
                                                 << "5"
                                                 << "2";
    }
    void names() {
        QFETCH(QString, record);
        QFETCH(QString, mid);
        QFETCH(QString, name);
        QFETCH(QString, status);
        const Monitor monitor = Monitor::fromJson(*parseJson(record));
        QCOMPARE(monitor.mid(), mid);
        QCOMPARE(monitor.name(), name);
        QCOMPARE(monitor.status(), status);
    }

    void notAnObjectGivesAnEmptyMonitor() {
        // Valid JSON that is not an object: a list, a text and null. Each must still give a
        // monitor whose raw() and details() are objects, so that callers can look up keys without
        // testing the type first.
        for (const char *json : {"[1]", "\"text\"", "null"}) {
            const Monitor monitor = monitorFrom(json);
            QVERIFY(monitor.raw().is_object() && monitor.raw().empty());
            QVERIFY(monitor.details().is_object() && monitor.details().empty());
            QCOMPARE(monitor.name(), QStringLiteral("Unnamed"));
        }
    }

    void active_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("active");
        QTest::newRow("watching") << "Watching" << true;
        QTest::newRow("recording") << "RECORDING" << true;
        QTest::newRow("started") << "started" << false;
        QTest::newRow("idle") << "idle" << false;
        QTest::newRow("blank") << "" << false;
        // Case is ignored but blanks are not trimmed, unlike in streamType, so a padded status is
        // not active.
        QTest::newRow("padded") << " watching" << false;
    }
    void active() {
        QFETCH(QString, status);
        QFETCH(bool, active);
        // The record is built as a value, not pasted together as text, so the status needs no
        // quoting.
        Json record = Json::object();
        record["status"] = toStd(status);
        QCOMPARE(isActive(Monitor::fromJson(record)), active);
    }

    void copiesShareTheRecord() {
        const Monitor monitor = monitorFrom(R"({"mid":"m","details":{"big":[1,2,3]}})");
        const Monitor copy = monitor; // NOLINT: the copy is the point
        // Comparing addresses, not contents, proves that both monitors refer to one stored record
        // and that copying does not duplicate the JSON.
        QCOMPARE(&copy.raw(), &monitor.raw());
        // Details that arrive as an object are the record's own, not a second copy.
        QCOMPARE(&monitor.details(), &monitor.raw()["details"]);
    }

    // toJson takes the new details and the group key and puts them into a copy of the record. Keys
    // already present keep their position, and unrelated ones such as x pass through, with 1.0 not
    // shortened to 1.
    void toJsonReplacesInPlace() {
        const Monitor monitor = Monitor::fromJson(
            *parseJson(QStringLiteral(R"({"ke":"old","details":%1,"mid":7,"name":"N","x":1.0})")
                           .arg(quoted(R"({"a":1})"))));
        // Traced through: ke changes from old to grp in first place, details changes from text to
        // the object passed in, and mid changes from the number 7 to the text "7".
        const Json saved = monitor.toJson(Json::parse(R"({"a":2,"b":"0"})"), QStringLiteral("grp"));
        QCOMPARE(toJsonText(saved),
                 QStringLiteral(
                     R"({"ke":"grp","details":{"a":2,"b":"0"},"mid":"7","name":"N","x":1.0})"));

        // Keys the server left out go at the end; raw itself is untouched.
        const Monitor bare = monitorFrom(R"({"name":"N"})");
        // The missing keys are appended in the order details, mid, ke. A monitor without a mid
        // writes it as empty text.
        QCOMPARE(toJsonText(bare.toJson(Json::object(), QStringLiteral("g"))),
                 QStringLiteral(R"({"name":"N","details":{},"mid":"","ke":"g"})"));
        QCOMPARE(toJsonText(bare.raw()), QStringLiteral(R"({"name":"N"})"));
    }
};

QTEST_GUILESS_MAIN(TestMonitorRecords)
#include "tst_monitor_records.moc"
