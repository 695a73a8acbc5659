/*
 * Checks how log entries become display text, icons and tones. Server records travel from JSON
 * text through KorvaneLog into systemLogDetails, while the app log helpers and the tone helpers
 * take plain values. The table-driven tests come in pairs: a function ending in _data fills rows,
 * and Qt Test runs the slot of the same name once per row, fetching columns by name and type.
 */
#include "screens/logs/log_line_format.h"

#include <QTest>

// QTest columns keep their values as QVariant, so both enums must be known to the meta-type system
// before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(Tone)
Q_DECLARE_METATYPE(AppLogLevel)

namespace {

KorvaneLog lineFrom(const char *json) {
    return KorvaneLog::fromJson(Json::parse(json));
}

} // namespace

class TestLogLines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void systemToneByLevelWord_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<Tone>("tone");
        QTest::newRow("error") << "error" << Tone::Red;
        // The word is searched inside the level without regard to case, so DB_Error counts as an
        // error.
        QTest::newRow("error in a word, any case") << "DB_Error" << Tone::Red;
        QTest::newRow("fail") << "failed" << Tone::Red;
        // This level contains both words, so red must be decided before orange.
        QTest::newRow("fail beats warn") << "warn-fail" << Tone::Red;
        QTest::newRow("warn") << "WARNING" << Tone::Orange;
        QTest::newRow("info") << "info" << Tone::Primary;
        QTest::newRow("debug") << "debug" << Tone::Primary;
        QTest::newRow("any other word") << "Monitor Start" << Tone::Primary;
    }
    void systemToneByLevelWord() {
        QFETCH(QString, level);
        QFETCH(Tone, tone);
        QCOMPARE(systemLogTone(level), tone);
    }

    // The second row of a system line, built from the record as the server sends it.
    void systemDetails_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("details");
        // With a list in info, its first item is the level, shown in capitals. The day loses its
        // leading zero: 05 becomes 5.
        QTest::newRow("level, mid and time")
            << QByteArray(R"({"mid":"cam1","time":"2024-03-05T07:08:09","info":["warning","x"]})")
            << "WARNING  \u00B7  mid:cam1  \u00B7  Mar 5 07:08:09";
        // With an object in info, type gives the level. The half second is dropped, not rounded up
        // to 02.
        QTest::newRow("no mid: level and time")
            << QByteArray(R"({"time":"2024-12-25T23:59:01.5","info":{"type":"error","msg":"m"}})")
            << "ERROR  \u00B7  Dec 25 23:59:01";
        // A numeric mid is printed as text, and plain text in info gives the level INFO.
        QTest::newRow("no time: level and mid")
            << QByteArray(R"({"mid":7,"info":"plain words"})") << "INFO  \u00B7  mid:7";
        QTest::newRow("unreadable time: level alone")
            << QByteArray(R"({"time":"yesterday","info":"x"})") << "INFO";
        QTest::newRow("empty mid counts as none")
            << QByteArray(R"({"mid":"","time":"2024-01-01T00:00:00","info":"x"})")
            << "INFO  \u00B7  Jan 1 00:00:00";
    }
    void systemDetails() {
        QFETCH(QByteArray, record);
        QFETCH(QString, details);
        QCOMPARE(systemLogDetails(lineFrom(record.constData())), details);
    }

    void monthNamesStayEnglish() {
        const QLocale before;
        // May is Mai in German, so a month name taken from the default locale would show up here.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString details =
            systemLogDetails(lineFrom(R"({"time":"2024-05-03T10:00:00","info":"x"})"));
        // The default locale is process-wide, and a failing QCOMPARE returns at once, so it is
        // restored before the comparison.
        QLocale::setDefault(before);
        QCOMPARE(details, QStringLiteral("INFO  \u00B7  May 3 10:00:00"));
    }

    void appLevels_data() {
        QTest::addColumn<AppLogLevel>("level");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<Tone>("tone");
        QTest::newRow("debug") << AppLogLevel::Debug << "bug_report" << Tone::Outline;
        QTest::newRow("info") << AppLogLevel::Info << "info" << Tone::Primary;
        QTest::newRow("warn") << AppLogLevel::Warn << "warning" << Tone::Orange;
        QTest::newRow("error") << AppLogLevel::Error << "error" << Tone::Red;
    }
    void appLevels() {
        QFETCH(AppLogLevel, level);
        QFETCH(QString, icon);
        QFETCH(Tone, tone);
        QCOMPARE(appLogIcon(level), icon);
        QCOMPARE(appLogTone(level), tone);
    }

    void appTimeToTheMillisecond() {
        // Milliseconds are padded to three digits: 42 is written as 042.
        QCOMPARE(appLogTime(QDateTime(QDate(2024, 1, 2), QTime(9, 5, 3, 42))),
                 QStringLiteral("09:05:03.042"));
        QCOMPARE(appLogTime(QDateTime(QDate(2024, 1, 2), QTime(23, 0, 0))),
                 QStringLiteral("23:00:00.000"));
    }

    void toneColours() {
        const QColor primary(0x11, 0x22, 0x33);
        const QColor outline(0x44, 0x55, 0x66);
        // Red and orange are fixed opaque colours (rgba() puts alpha first, here FF). The next two
        // checks show that the other tones return the caller's colours.
        QCOMPARE(toneColor(Tone::Red, primary, outline).rgba(), 0xFFFF5252);
        QCOMPARE(toneColor(Tone::Orange, primary, outline).rgba(), 0xFFFFAB40);
        QCOMPARE(toneColor(Tone::Primary, primary, outline), primary);
        QCOMPARE(toneColor(Tone::Outline, primary, outline), outline);
    }
};

QTEST_GUILESS_MAIN(TestLogLines)
#include "tst_log_lines.moc"
