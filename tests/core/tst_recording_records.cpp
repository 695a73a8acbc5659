/*
 * Checks the records for videos, events, timelapse frames and file bin entries, and the time text
 * that KorvaneApi writes into queries. Records are parsed from JSON and read through their
 * accessors, which covers time zones, size labels, addresses and the fallback for bad input, and
 * that fallback differs by type. The expected local times depend on the Berlin time zone that
 * initTestCase sets before the other tests run.
 */
#include "json_quote.h"
#include "records/file_bin_entry.h"
#include "records/korvane_event.h"
#include "records/timelapse_frame.h"
#include "records/video_recording.h"
#include "services/korvane_api.h"
#include "support/json_text.h"

#include <QTest>
#include <ctime>

using namespace std::chrono_literals;

namespace {

// Dereferences the parse result unchecked, so callers must pass valid JSON.
Json json(const QString &text) {
    return *parseJson(text);
}

// Builds the expected value in the process's zone, so the same arguments mean another instant if
// TZ changes.
QDateTime local(int y, int mo, int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
}

// A time the factory chose as "now" lies between the two readings around the call.
template <typename Build> bool isNow(Build build) {
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime time = build();
    // Both bounds are inclusive because all three readings can fall within the same millisecond.
    return time >= before && time <= QDateTime::currentDateTime();
}

} // namespace

class TestRecordingRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs the slot with this name once, ahead of the test functions.
    void initTestCase() {
        // A zone with daylight saving, so that day boundaries meet clock changes.
        qputenv("TZ", "Europe/Berlin");
        // Makes the C library read TZ again, since changing the variable alone need not affect a
        // zone that is already loaded.
        tzset();
    }

    void videoFields() {
        // The two times differ in form on purpose: time is marked as UTC, while end has a blank
        // instead of T and no zone, so it is read as local time.
        const auto video = VideoRecording::fromJson(
            json(R"({"mid":"m1","filename":"a.mp4","href":"/t/videos/g/m1/a.mp4",)"
                 R"("time":"2024-03-05T06:00:00Z","end":"2024-03-05 07:30:15","size":1572864})"));
        QCOMPARE(video.mid(), QStringLiteral("m1"));
        QCOMPARE(video.filename(), QStringLiteral("a.mp4"));
        QCOMPARE(video.href(), QStringLiteral("/t/videos/g/m1/a.mp4"));
        QCOMPARE(*video.time(), local(2024, 3, 5, 7, 0)); // UTC read into Berlin time
        QCOMPARE(*video.end(), local(2024, 3, 5, 7, 30, 15));
        // From 07:00:00 to 07:30:15 local time. Without the conversion from UTC the result would
        // be an hour longer.
        QCOMPARE(*video.duration(), std::chrono::milliseconds(30min + 15s));
        // 1572864 / 1048576 = 1.5.
        QCOMPARE(video.sizeLabel(), QStringLiteral("1.5 MB"));
    }

    void videoWithoutTimes() {
        const auto noEnd = VideoRecording::fromJson(json(R"({"time":"2024-03-05T07:00:00"})"));
        QVERIFY(noEnd.time());
        QVERIFY(!noEnd.end());
        QVERIFY(!noEnd.duration());
        // For a video, a number in end is not accepted as a time, so end stays unset.
        const auto unreadable =
            VideoRecording::fromJson(json(R"({"time":"yesterday","end":1709622000})"));
        QVERIFY(!unreadable.time());
        QVERIFY(!unreadable.end());
        const auto empty = VideoRecording::fromJson(Json::object());
        QCOMPARE(empty.mid(), QString());
        QCOMPARE(empty.size(), 0.0);
    }

    void videoSizeLabel_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("label");
        QTest::newRow("zero") << "0"
                              << "0.0 MB";
        // Below one megabyte the label still uses MB: 1048575 / 1048576 rounds to 1.0.
        QTest::newRow("just under 1 MB") << "1048575"
                                         << "1.0 MB";
        QTest::newRow("fractional") << "1572864.5"
                                    << "1.5 MB";
        // The unit is chosen from the byte count before rounding. One byte short of 1073741824
        // therefore stays in MB and rounds up to 1024.0. From that limit on, the label switches to
        // GB with two decimals.
        QTest::newRow("just under 1 GB") << "1073741823"
                                         << "1024.0 MB";
        QTest::newRow("1 GB") << "1073741824"
                              << "1.00 GB";
        QTest::newRow("1.5 GB") << "1610612736"
                                << "1.50 GB";
        // The row carries its own quotes, so the size arrives as text. It is not converted, even
        // though it holds digits.
        QTest::newRow("text") << R"("1610612736")"
                              << "0.0 MB";
        QTest::newRow("null") << "null"
                              << "0.0 MB";
    }
    void videoSizeLabel() {
        QFETCH(QString, size);
        QFETCH(QString, label);
        const auto video =
            VideoRecording::fromJson(json(QStringLiteral(R"({"size":%1})").arg(size)));
        QCOMPARE(video.sizeLabel(), label);
    }

    void eventTime() {
        QCOMPARE(KorvaneEvent::fromJson(json(R"({"time":"2024-03-05T07:00:00+01:00"})")).time(),
                 local(2024, 3, 5, 7, 0));
        // An event without a readable time gets the epoch, not the current time as timelapse
        // frames and file bin entries do.
        const QDateTime epoch = QDateTime::fromMSecsSinceEpoch(0);
        QCOMPARE(KorvaneEvent::fromJson(Json::object()).time(), epoch);
        QCOMPARE(KorvaneEvent::fromJson(json(R"({"time":"not a time"})")).time(), epoch);
    }

    void timelapseUrl_data() {
        QTest::addColumn<QString>("filename");
        QTest::addColumn<QString>("url");
        const QString base = QStringLiteral("http://h/tok/timelapse/grp/m1");
        // The part of the file name before T becomes the date folder, followed by the full file
        // name.
        QTest::newRow("date before T")
            << R"("2024-03-05T07-00-00.jpg")" << base + "/2024-03-05/2024-03-05T07-00-00.jpg";
        // Without a T the date segment is empty but its slash stays, hence the double slash.
        QTest::newRow("no T: empty date") << R"("frame.jpg")" << base + "//frame.jpg";
        QTest::newRow("missing") << "null" << base + "//";
        // The date is everything before T, including the blank: "a/b?c ". Slash, question mark and
        // blank are escaped as %2F, %3F and %20 in both segments, so the name cannot add a path
        // level or start a query.
        QTest::newRow("unsafe name stays one segment")
            << R"("a/b?c T1.jpg")" << base + "/a%2Fb%3Fc%20/a%2Fb%3Fc%20T1.jpg";
        // Escaping leaves dots as they are, and a segment of two dots means the parent folder, so
        // the result is an empty address. The next row reaches the same case through the date
        // part.
        QTest::newRow("name \"..\": no address") << R"("..")" << QString();
        QTest::newRow("date \"..\": no address") << R"("..T1.jpg")" << QString();
    }
    void timelapseUrl() {
        QFETCH(QString, filename);
        QFETCH(QString, url);
        // The file name column is inserted as raw JSON, which is why text rows bring their own
        // quotes and one row can be null.
        const Json record = json(QStringLiteral(R"({"filename":%1})").arg(filename));
        QCOMPARE(
            TimelapseFrame::fromJson(record, QStringLiteral("http://h/tok/timelapse/grp/m1")).url(),
            url);
    }

    void timelapseTime() {
        const QString base = QStringLiteral("b");
        auto timeOf = [&](const char *record) {
            return TimelapseFrame::fromJson(json(record), base).time();
        };
        QCOMPARE(timeOf(R"({"time":"2024-03-05T06:00:00Z"})"), local(2024, 3, 5, 7, 0));
        // An integer is read as milliseconds since the epoch: 1709622000000 is 07:00 UTC, which is
        // 08:00 in Berlin.
        QCOMPARE(timeOf(R"({"time":1709622000000})"), local(2024, 3, 5, 8, 0));
        // Unreadable text, a fraction, a boolean and a missing time all fall back to the current
        // time. The record is passed as the failure message to show which one broke.
        for (const char *record :
             {R"({"time":"soon"})", R"({"time":1.5})", R"({"time":true})", R"({})"})
            QVERIFY2(isNow([&] { return timeOf(record); }), record);
    }

    void fileBinFields() {
        const auto entry = FileBinEntry::fromJson(
            json(R"({"mid":"m1","name":"clip.mp4","time":"2024-03-05T07:00:00","size":1536.9,)"
                 R"("details":{"start":"2024-03-05T06:00:00Z","end":"garbage","other":1}})"));
        QCOMPARE(entry.mid(), QStringLiteral("m1"));
        QCOMPARE(entry.name(), QStringLiteral("clip.mp4"));
        QCOMPARE(entry.time(), local(2024, 3, 5, 7, 0));
        QCOMPARE(entry.size(), 1536); // the integer part
        QCOMPARE(*entry.detailStart(), local(2024, 3, 5, 7, 0));
        QVERIFY(!entry.detailEnd());
        QCOMPARE(toJsonText(entry.details()),
                 QStringLiteral(R"({"start":"2024-03-05T06:00:00Z","end":"garbage","other":1})"));
    }

    void fileBinTolerance() {
        // Neither field is converted from text here: size "12" counts as 0, and details holding
        // quoted JSON becomes an empty object, whereas Monitor would parse it.
        const auto bare = FileBinEntry::fromJson(
            json(QStringLiteral(R"({"size":"12","details":%1})").arg(quoted(R"({"start":1})"))));
        QCOMPARE(bare.size(), 0);
        QVERIFY(bare.details().is_object() && bare.details().empty()); // only an object counts
        QVERIFY(!bare.detailStart());
        QVERIFY(isNow([] { return FileBinEntry::fromJson(Json::object()).time(); }));
        QVERIFY(isNow([] { return FileBinEntry::fromJson(json(R"({"time":"x"})")).time(); }));
        // This is the largest unsigned 64-bit number, which does not fit in qint64. It must stop
        // at the maximum and not wrap to -1.
        QCOMPARE(FileBinEntry::fromJson(json(R"({"size":18446744073709551615})")).size(),
                 std::numeric_limits<qint64>::max());
    }

    void fileBinHumanSize_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << qint64(0) << "0 B";
        // Below 1024 the count is shown in whole bytes, without decimals.
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB";
        QTest::newRow("1536") << qint64(1536) << "1.5 KB";
        QTest::newRow("1 MB") << qint64(1048576) << "1.0 MB";
        // As with videos, the unit is picked before rounding, so this stays in MB.
        QTest::newRow("just under 1 GB") << qint64(1073741823) << "1024.0 MB";
        QTest::newRow("1 GB") << qint64(1073741824) << "1.00 GB";
        // GB is the largest unit used: 5 * 1099511627776 / 1073741824 = 5120. The cast comes first
        // so that the product is computed in 64 bits.
        QTest::newRow("5 TB") << qint64(5) * 1099511627776 << "5120.00 GB";
    }
    void fileBinHumanSize() {
        QFETCH(qint64, size);
        QFETCH(QString, label);
        Json record = Json::object();
        record["size"] = size;
        QCOMPARE(FileBinEntry::fromJson(record).humanSize(), label);
    }

    void fileBinIsVideo_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("video");
        QTest::newRow("mp4") << "a.mp4" << true;
        QTest::newRow("webm") << "a.webm" << true;
        QTest::newRow("mkv") << "a b.mkv" << true;
        // The ending is compared with regard to case, so MP4 in capitals does not count.
        QTest::newRow("upper case") << "a.MP4" << false;
        QTest::newRow("jpg") << "a.jpg" << false;
        // Only the end of the name decides; .mp4 further in is not enough.
        QTest::newRow("mp4 inside") << "a.mp4.txt" << false;
    }
    void fileBinIsVideo() {
        QFETCH(QString, name);
        QFETCH(bool, video);
        Json record = Json::object();
        record["name"] = toStd(name);
        QCOMPARE(FileBinEntry::fromJson(record).isVideo(), video);
    }

    void dayQuery_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("plain day") << QDate(2024, 3, 5) << "2024-03-05T00:00:00"
                                   << "2024-03-06T00:00:00";
        // The end of the range is 24 elapsed hours after the start, not the next midnight. This
        // day has 23 hours, so the end falls at 01:00 on the day after.
        QTest::newRow("clocks go forward") << QDate(2024, 3, 31) << "2024-03-31T00:00:00"
                                           << "2024-04-01T01:00:00";
        // This day has 25 hours, so 24 hours after midnight it is still the same date, at 23:00.
        QTest::newRow("clocks go back") << QDate(2024, 10, 27) << "2024-10-27T00:00:00"
                                        << "2024-10-27T23:00:00";
        // The year is written without padding, as 987 and not 0987.
        QTest::newRow("year 987") << QDate(987, 6, 1) << "987-06-01T00:00:00"
                                  << "987-06-02T00:00:00";
    }
    void dayQuery() {
        QFETCH(QDate, day);
        QFETCH(QString, start);
        QFETCH(QString, end);
        const TextPairs expected{{"start", start}, {"end", end}};
        QCOMPARE(KorvaneApi::dayQuery(day), expected);
    }

    void isoWritesOwnFields() {
        QCOMPARE(KorvaneApi::iso(local(987, 1, 2, 3, 4, 5)), QStringLiteral("987-01-02T03:04:05"));
        // Milliseconds are cut off, not rounded: 999 ms past 07:00:00 remains 07:00:00.
        QCOMPARE(KorvaneApi::iso(local(2024, 3, 5, 7, 0).addMSecs(999)),
                 QStringLiteral("2024-03-05T07:00:00"));
        // A UTC time keeps its own clock reading and gets no zone mark. Converted to Berlin time
        // it would read 2025-01-01T00:59:58.
        QCOMPARE(KorvaneApi::iso(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58), Qt::UTC)),
                 QStringLiteral("2024-12-31T23:59:58"));
    }
};

QTEST_GUILESS_MAIN(TestRecordingRecords)
#include "tst_recording_records.moc"
