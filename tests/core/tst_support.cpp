/*
 * Checks the text helpers: JSON values as text, ISO times read and written, path segments encoded,
 * tokens taken out of addresses and free text, and form values read and written. The tests share
 * no state and can run in any order. Where a function ending in _data exists, Qt Test runs the
 * test of the same name once for each of its rows, and QFETCH finds the values by column name, so
 * the names must agree in both.
 */
#include "support/address_redaction.h"
#include "support/form_values.h"
#include "support/iso_date_time.h"
#include "support/json_text.h"
#include "support/percent_encoding.h"

#include <QTest>

class TestSupport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void jsonTextForm_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("present");
        // A string loses its quotes but keeps its outer blanks.
        QTest::newRow("string as is") << R"(" a b ")"
                                      << " a b " << true;
        QTest::newRow("integer") << "42"
                                 << "42" << true;
        QTest::newRow("negative integer") << "-7"
                                          << "-7" << true;
        // A real stays recognisable as one: 1.0 does not become "1", while the integer 42 gets no
        // decimals.
        QTest::newRow("whole real keeps .0") << "1.0"
                                             << "1.0" << true;
        QTest::newRow("shortest real") << "0.1"
                                       << "0.1" << true;
        QTest::newRow("long real round trips") << "3.141592653589793"
                                               << "3.141592653589793" << true;
        QTest::newRow("true") << "true"
                              << "true" << true;
        QTest::newRow("false") << "false"
                               << "false" << true;
        // The text column is not compared in this row, as there is no value to compare it with.
        QTest::newRow("null is absent") << "null"
                                        << "" << false;
        // Arrays come out as JSON without blanks: [1, "a"] gives [1,"a"].
        QTest::newRow("array compact") << R"([1, "a"])"
                                       << R"([1,"a"])" << true;
    }
    void jsonTextForm() {
        QFETCH(QString, json);
        QFETCH(QString, text);
        QFETCH(bool, present);
        // Each row must hold valid JSON, because the parse result is dereferenced unchecked.
        const auto value = jsonText(*parseJson(json));
        QCOMPARE(value.has_value(), present);
        if (present)
            QCOMPARE(*value, text);
    }

    // A null and a missing key look the same to the caller, and so does asking a value that is not
    // an object: no text in each case.
    void jsonTextAtMissingKeyAndNonObject() {
        const Json object = Json::parse(R"({"a":null,"b":5})");
        QVERIFY(!jsonTextAt(object, "a"));
        QVERIFY(!jsonTextAt(object, "missing"));
        QCOMPARE(*jsonTextAt(object, "b"), QStringLiteral("5"));
        QVERIFY(!jsonTextAt(Json::array(), "b"));
        QCOMPARE(jsonTextOr(object, "missing", QStringLiteral("x")), QStringLiteral("x"));
    }

    void parseJsonRejectsNonJson() {
        QVERIFY(!parseJson(QByteArrayLiteral("<html>")));
        QVERIFY(!parseJson(QByteArray()));
        // A bare string at the top level counts as JSON; an object or array is not required.
        QVERIFY(parseJson(QByteArrayLiteral("\"text\""))->is_string());
    }

    void isoReading_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        // The same instant, 07:00 UTC, is written in several ways below: 09:00 at +02:00 is two
        // hours less, 02:00 at -0500 is five hours more.
        const QDateTime utc(QDate(2024, 3, 5), QTime(7, 0), Qt::UTC);
        QTest::newRow("Z") << "2024-03-05T07:00:00Z" << utc;
        QTest::newRow("offset") << "2024-03-05T09:00:00+02:00" << utc;
        QTest::newRow("negative offset, no colon") << "2024-03-05T02:00:00-0500" << utc;
        QTest::newRow("fraction") << "2024-03-05T07:00:00.250Z" << utc.addMSecs(250);
        // Digits past the third are dropped: .123456 counts as 123 ms.
        QTest::newRow("microseconds cut to ms")
            << "2024-03-05T07:00:00.123456Z" << utc.addMSecs(123);
        QTest::newRow("space for T") << "2024-03-05 07:00:00Z" << utc;
        // The expected value is built in local time too, so the row holds in whatever zone the
        // test runs.
        QTest::newRow("no zone is local")
            << "2024-03-05T07:00:00" << QDateTime(QDate(2024, 3, 5), QTime(7, 0), Qt::LocalTime);
        QTest::newRow("date only")
            << "2024-03-05" << QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime);
    }
    void isoReading() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto parsed = parseIsoDateTime(text);
        QVERIFY(parsed);
        // Instants are compared, not clock readings, since the result is in local time even when
        // the text carried a zone. The next check pins that down.
        QCOMPARE(parsed->toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
        QCOMPARE(parsed->timeSpec(), Qt::LocalTime);
    }

    // The parser must refuse impossible values as well as foreign text: month 13, 30 February and
    // hour 25 are not rolled over, and a time without a date is not enough.
    void isoRejects() {
        for (const char *bad :
             {"", "yesterday", "2024-13-01", "2024-02-30T00:00:00", "12:00", "2024-03-05T25:00:00"})
            QVERIFY2(!parseIsoDateTime(QString::fromLatin1(bad)), bad);
    }

    void isoQueryWritesYearUnpadded() {
        // Only the year goes unpadded: 987 keeps three digits, while month, day and time are
        // filled to two.
        QCOMPARE(isoQueryText(QDateTime(QDate(987, 1, 2), QTime(3, 4, 5))),
                 QStringLiteral("987-01-02T03:04:05"));
        // Milliseconds are cut, not rounded: 07:00:00.999 stays 07:00:00.
        QCOMPARE(isoQueryText(QDateTime(QDate(2024, 3, 5), QTime(7, 0, 0, 999))),
                 QStringLiteral("2024-03-05T07:00:00"));
    }

    void segmentEncoding_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        // The same characters that JavaScript's encodeURIComponent leaves alone.
        QTest::newRow("unreserved kept") << "aZ09-_.!~*'()"
                                         << "aZ09-_.!~*'()";
        QTest::newRow("slash and query") << "a/b?c#d"
                                         << "a%2Fb%3Fc%23d";
        // The percent sign is encoded too, so text that is already encoded gets encoded a second
        // time: "%20" would become "%2520".
        QTest::newRow("blank and percent") << "a b%"
                                           << "a%20b%25";
        // The dots stay but the slash becomes %2F, so the text cannot split into two segments.
        QTest::newRow("dot segments stay one segment") << "../x"
                                                       << "..%2Fx";
        // Encoding works on UTF-8 bytes: é is the two bytes C3 and A9.
        QTest::newRow("utf8") << "é"
                              << "%C3%A9";
    }
    void segmentEncoding() {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(encodePathSegment(text), encoded);
    }

    void addressRedaction_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("without");
        QTest::addColumn<QString>("masked");
        // Removing the token takes one slash with it, so no empty segment is left. The mask is six
        // dots, though TOK has three letters, so it does not give the length away.
        QTest::newRow("api") << "http://h:8080/TOK/monitor/ke"
                             << "http://h:8080/monitor/ke"
                             << "http://h:8080/••••••/monitor/ke";
        QTest::newRow("admin") << "http://h/admin/TOK/accounts/ke"
                               << "http://h/admin/accounts/ke"
                               << "http://h/admin/••••••/accounts/ke";
        // Only the path is changed; the same text in the query stays, even when it equals the
        // token.
        QTest::newRow("query untouched") << "http://h/TOK/videos/ke/m?start=TOK"
                                         << "http://h/videos/ke/m?start=TOK"
                                         << "http://h/••••••/videos/ke/m?start=TOK";
        // A match must fill the whole segment, so TOK is not found in TOKEN2.
        QTest::newRow("token inside a segment is not a segment") << "http://h/TOKEN2/x"
                                                                 << "http://h/TOKEN2/x"
                                                                 << "http://h/TOKEN2/x";
    }
    void addressRedaction() {
        QFETCH(QString, address);
        QFETCH(QString, without);
        QFETCH(QString, masked);
        QCOMPARE(addressWithoutToken(address, QStringLiteral("TOK")), without);
        QCOMPARE(addressWithMaskedToken(address, QStringLiteral("TOK")), masked);
        // With no token there is nothing to look for, and the address must come back unchanged.
        QCOMPARE(addressWithoutToken(address, QString()), address);
    }

    void tokenLeftOutOfFreeText() {
        // Here the address sits in the middle of a message; the words around it and the other
        // path, qrc:/x.qml, must survive.
        QCOMPARE(textWithoutToken(QStringLiteral("qrc:/x.qml:3: Error transferring "
                                                 "http://h/TOK/icon/ke/m - server replied: x"),
                                  QStringLiteral("TOK")),
                 QStringLiteral("qrc:/x.qml:3: Error transferring http://h/icon/ke/m - server "
                                "replied: x"));
        // Each occurrence goes, not just the first, and TOKEN stays because the segment does not
        // end after TOK.
        QCOMPARE(
            textWithoutToken(QStringLiteral("h/TOK/a h/TOK/b h/TOKEN/c"), QStringLiteral("TOK")),
            QStringLiteral("h/a h/b h/TOKEN/c"));
        QCOMPARE(textWithoutToken(QStringLiteral("a/b"), QString()), QStringLiteral("a/b"));
    }

    void formValues() {
        Json record = Json::parse(R"({"mid":"m1","name":"old","details":{}})");
        Json details = Json::parse(R"({"b":1,"a":"x"})");
        // The prefix "detail=" sends a name to the details object, with the rest as its key; a
        // name without it belongs to the record.
        QCOMPARE(splitFormValueName(QStringLiteral("detail=a")).key, QStringLiteral("a"));
        QVERIFY(splitFormValueName(QStringLiteral("detail=a")).isDetail);
        QVERIFY(!splitFormValueName(QStringLiteral("name")).isDetail);
        // The number 1 is read as the text "1", as a form field needs it.
        QCOMPARE(*readFormValue(record, details, QStringLiteral("detail=b")), QStringLiteral("1"));
        QCOMPARE(*readFormValue(record, details, QStringLiteral("name")), QStringLiteral("old"));
        QVERIFY(!readFormValue(record, details, QStringLiteral("detail=missing")));

        // Values are written as strings, so the number 1 under b becomes "2" in quotes.
        writeFormValue(record, details, QStringLiteral("detail=b"), QStringLiteral("2"));
        writeFormValue(record, details, QStringLiteral("detail=c"), QStringLiteral("3"));
        writeFormValue(record, details, QStringLiteral("name"), QStringLiteral("new"));
        // Comparing the dumps also checks key order: b stays ahead of a, and the new key c goes to
        // the end. A JSON type that sorts its keys would fail here.
        QCOMPARE(details.dump(), std::string(R"({"b":"2","a":"x","c":"3"})"));
        // The record's own empty details stay as they were, because detail values are written only
        // to the separate object.
        QCOMPARE(record.dump(), std::string(R"({"mid":"m1","name":"new","details":{}})"));
    }
};

QTEST_GUILESS_MAIN(TestSupport)
#include "tst_support.moc"
