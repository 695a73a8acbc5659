/*
 * Pins down the arithmetic behind the recordings screens: where a time falls on the day bar and
 * back, which clip follows which, which days can be chosen, and what range of files is asked for.
 * Times are written as short texts for one fixed day; helpers turn them into recordings and events
 * by way of JSON, and these go to static functions or to screen objects driven by direct calls.
 * Positions on the bar are fractions of a window measured in seconds from the day's midnight. One
 * test signs in to the test server, to see the dates that are really sent.
 */
#include "api_fixture.h"
#include "app/app_scope.h"
#include "screens/recordings/day_choice.h"
#include "screens/recordings/day_timeline.h"
#include "screens/recordings/file_bin_tab.h"
#include "screens/recordings/player_screen.h"
#include "screens/recordings/timeline_screen.h"
#include "support/iso_date_time.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

using namespace std::chrono_literals;

namespace {

// The expected positions assume that a time of day equals the seconds since midnight, so this has
// to be a day without a clock change in the zone the tests run in. Days with one have a test of
// their own.
const QDate kDay(2024, 5, 14);

// Gives a local time. QDateTime takes midnight for an invalid QTime, so a mistyped text here would
// quietly mean 00:00:00.
QDateTime at(const char *time, QDate day = kDay) {
    return QDateTime(day, QTime::fromString(QString::fromLatin1(time), QStringLiteral("HH:mm:ss")));
}

// A recording from `start` to `end` ("" for none), local times of kDay.
VideoRecording recording(const char *start, const char *end = "") {
    // 1048576 bytes are 1024 × 1024; infoSheetRows expects them as "1.0 MB" behind this file name.
    Json record = {{"filename", "clip.mp4"}, {"size", 1048576}};
    // Qt::ISODate writes a local time without an offset, so the recording has to read it back as
    // local time for the expected positions to hold.
    const auto iso = [](const char *time) { return at(time).toString(Qt::ISODate).toStdString(); };
    // An empty text leaves the key out of the JSON, so the recording has no start, rather than one
    // that cannot be read. The end is treated alike.
    if (*start)
        record["time"] = iso(start);
    if (*end)
        record["end"] = iso(end);
    return VideoRecording::fromJson(record);
}

// The time is all that the alarm rules tested here need from an event.
KorvaneEvent eventAt(const char *time) {
    return KorvaneEvent::fromJson(Json{{"time", at(time).toString(Qt::ISODate).toStdString()}});
}

} // namespace

class TestRecordingsRules : public QObject {
    Q_OBJECT
    AppLogger m_logger;
    // Members are built in the order written and destroyed in reverse. The session takes the
    // logger and the scope takes both, so moving one further up would hand out an object not yet
    // built.
    Session m_session{m_logger};
    AppScope m_scope{m_logger, m_session};
    TestHttpServer m_server;

private Q_SLOTS:
    // A pointer's place on the bar gives a time of the day, to the whole second, at every zoom.
    void seekingMapsThePointerToATime_data() {
        // Window start and span are in seconds of the day; the fraction is a place within that
        // window, not within the day.
        QTest::addColumn<double>("windowStart");
        QTest::addColumn<double>("windowSpan");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QDateTime>("time");
        const double day = TimelineWindow::kDaySeconds;
        QTest::newRow("left edge") << 0.0 << day << 0.0 << at("00:00:00");
        QTest::newRow("middle") << 0.0 << day << 0.5 << at("12:00:00");
        // Fraction 1 means the next midnight, one second later than 23:59:59.
        QTest::newRow("right edge: next midnight")
            << 0.0 << day << 1.0 << kDay.addDays(1).startOfDay();
        QTest::newRow("past the edge clamps") << 0.0 << day << 1.7 << kDay.addDays(1).startOfDay();
        // 0.6 of a second becomes 1 s, so the time is rounded; cutting it off would give 00:00:00.
        QTest::newRow("nearest second") << 0.0 << day << 1.0 / 86400 * 0.6 << at("00:00:01");
        // 6 h plus half of 3600 s is 06:30.
        QTest::newRow("1 h from 06:00, middle") << 6.0 * 3600 << 3600.0 << 0.5 << at("06:30:00");
        QTest::newRow("1 h from 06:00, right edge")
            << 6.0 * 3600 << 3600.0 << 1.0 << at("07:00:00");
    }
    void seekingMapsThePointerToATime() {
        QFETCH(double, windowStart);
        QFETCH(double, windowSpan);
        QFETCH(double, fraction);
        QFETCH(QDateTime, time);
        const auto window = TimelineWindow::between(windowStart, windowSpan);
        QCOMPARE(DayTimeline::seekAt(kDay.startOfDay(), window, fraction), time);
    }

    // Bars in pixels on a 1000 px bar, at 24 h and zoomed to an hour.
    void barsAreDrawnWhereTheRecordingsAre_data() {
        QTest::addColumn<double>("windowStart");
        QTest::addColumn<double>("windowSpan");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("width");
        const double day = TimelineWindow::kDaySeconds;
        // One second is 1000 / 86400, about 0.01 px, so the width is raised to 2 px while the left
        // edge stays at its true place.
        QTest::newRow("one second: 2 px") << 0.0 << day << "12:00:00"
                                          << "12:00:01" << 500.0 << 2.0;
        // 23:50 is 85800 s into the day. A minute is about 0.7 px and is widened as well.
        QTest::newRow("no end: one minute, widened to 2 px") << 0.0 << day << "23:50:00"
                                                             << "" << 1000.0 * 85800 / 86400 << 2.0;
        QTest::newRow("6 h") << 0.0 << day << "06:00:00"
                             << "12:00:00" << 250.0 << 250.0;
        // The window runs from 01:00 to 02:00, so 01:15 lies a quarter in, and 15 minutes are a
        // quarter of its width.
        QTest::newRow("zoomed: 15 min of an hour") << 3600.0 << 3600.0 << "01:15:00"
                                                   << "01:30:00" << 250.0 << 250.0;
        // 01:45 lies at 750 px. 03:00 would be at 2000 px and is cut to the window's end at 1000,
        // which leaves 250.
        QTest::newRow("zoomed: cut at the right edge") << 3600.0 << 3600.0 << "01:45:00"
                                                       << "03:00:00" << 750.0 << 250.0;
        // Both ends lie before 01:00 and are moved to 0, which leaves no width, and the least
        // width of 2 px applies again.
        QTest::newRow("zoomed: before the window, 2 px at the edge")
            << 3600.0 << 3600.0 << "00:10:00"
            << "00:20:00" << 0.0 << 2.0;
    }
    void barsAreDrawnWhereTheRecordingsAre() {
        QFETCH(double, windowStart);
        QFETCH(double, windowSpan);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(double, left);
        QFETCH(double, width);
        // -1 selects no recording and {} stands for no events, so just the bar's place is tested
        // here.
        const auto bars = DayTimeline::bars(
            kDay.startOfDay(), {recording(qPrintable(start), qPrintable(end))}, -1, {}, 600s);
        QCOMPARE(bars.size(), 1);
        const auto [x, w] =
            DayTimeline::barSpan(TimelineWindow::between(windowStart, windowSpan), bars[0], 1000);
        // Checked with a fixed tolerance because some rows expect 0, where the relative comparison
        // that QCOMPARE makes for doubles is of no use.
        QVERIFY2(qAbs(x - left) < 1e-6, qPrintable(QString::number(x)));
        QVERIFY2(qAbs(w - width) < 1e-6, qPrintable(QString::number(w)));
    }

    // No start: not drawn. No end: drawn for a minute (23:50 to 23:51).
    void barsOfIncompleteRecordings() {
        // The 1 is an index into the list passed in, not into the bars drawn: the recording
        // without a start gives no bar, and the one bar left is still the selected one.
        const auto bars = DayTimeline::bars(kDay.startOfDay(),
                                            {recording(""), recording("23:50:00")}, 1, {}, 600s);
        QCOMPARE(bars.size(), 1);
        QVERIFY(bars[0].isSelected);
        // 85800 s plus one minute. The 600 s passed along are for matching events and do not
        // lengthen the bar.
        QCOMPARE(bars[0].endFrac, 85860.0 / 86400);
    }

    // An event inside a recording (ends included) makes it an alarm; a missing end lasts the
    // window.
    void alarmRecordings_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("eventTime");
        QTest::addColumn<bool>("alarm");
        QTest::newRow("inside") << "10:00:00"
                                << "10:05:00"
                                << "10:02:00" << true;
        QTest::newRow("at the start") << "10:00:00"
                                      << "10:05:00"
                                      << "10:00:00" << true;
        QTest::newRow("at the end") << "10:00:00"
                                    << "10:05:00"
                                    << "10:05:00" << true;
        // Together with the row before, this fixes the end as included and the next second as
        // outside.
        QTest::newRow("a second after") << "10:00:00"
                                        << "10:05:00"
                                        << "10:05:01" << false;
        // 23:50 plus 600 s reaches midnight, so 23:58 falls inside, although the bar for such a
        // recording is drawn for just one minute.
        QTest::newRow("no end, within 600 s") << "23:50:00"
                                              << ""
                                              << "23:58:00" << true;
        // 10:00:00 plus 600 s is 10:10:00; the event comes one second later.
        QTest::newRow("no end, past 600 s") << "10:00:00"
                                            << ""
                                            << "10:10:01" << false;
        // A known end is not enough: without a start there is no span an event could fall into.
        QTest::newRow("no start") << ""
                                  << "10:05:00"
                                  << "10:02:00" << false;
    }
    void alarmRecordings() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, eventTime);
        QFETCH(bool, alarm);
        QCOMPARE(DayTimeline::isAlarmRecording(recording(qPrintable(start), qPrintable(end)),
                                               {eventAt(qPrintable(eventTime))}, 600s),
                 alarm);
    }

    // A click between recordings moves the cursor and keeps the selection; on one, selects it.
    void seekingKeepsTheSelectionBetweenClips() {
        TimelineScreen screen;
        // The day comes before the recordings because seekAt turns a fraction into a time of the
        // chosen day.
        screen.dayChoice()->setDay(kDay);
        screen.showDay({recording("08:00:00", "08:10:00"), recording("12:00:00", "12:30:00")}, {});
        // 8.05 hours are 08:03:00, inside the first clip.
        screen.seekAt(8.05 / 24);
        QCOMPARE(screen.selectedIndex(), 0);
        screen.seekAt(0.25);
        QCOMPARE(screen.cursorLabel(), QStringLiteral("06:00:00"));
        QCOMPARE(screen.selectedIndex(), 0);
        // 0.5 is 12:00:00, exactly the start of the second clip, which counts as being on it.
        screen.seekAt(0.5);
        QCOMPARE(screen.selectedIndex(), 1);
        QCOMPARE(screen.cursorFraction(), 0.5);
        // Selecting works the other way round too: it brings the cursor to the start of the clip.
        screen.select(0);
        QCOMPARE(screen.cursorLabel(), QStringLiteral("08:00:00"));
    }

    void continuousPlaybackGoesOnToTheNextClip() {
        TimelineScreen screen;
        screen.dayChoice()->setDay(kDay);
        // The entry in the middle has no start and cannot be placed in the day, so stepping has to
        // pass over it in both directions.
        screen.showDay(
            {recording("08:00:00", "08:10:00"), recording(""), recording("12:00:00", "12:30:00")},
            {});
        screen.select(0);
        QVERIFY(screen.playNext());
        QCOMPARE(screen.selectedIndex(), 2);
        // At the last clip playNext gives false and leaves the selection alone, so the caller can
        // tell that playback ends here.
        QVERIFY(!screen.playNext());
        QCOMPARE(screen.selectedIndex(), 2);
        QVERIFY(screen.playPrevious());
        QCOMPARE(screen.selectedIndex(), 0);
    }

    void alarmsOnlyFiltersTheClipsNotTheBars() {
        TimelineScreen screen;
        screen.dayChoice()->setDay(kDay);
        screen.showDay({recording("08:00:00", "08:10:00"), recording("12:00:00", "12:30:00")},
                       {eventAt("12:10:00")});
        screen.setAlarmsOnly(true);
        QCOMPARE(screen.clips().size(), 1);
        // The index refers to the day's full list, not to the filtered one: the first row shown
        // carries 1, so that choosing it selects the noon recording.
        QCOMPARE(screen.clips()[0].toMap().value("index").toInt(), 1);
        QCOMPARE(screen.bars().size(), 2);
        // The filter is still on and this day has no events, so no clip passes it.
        screen.showDay({recording("08:00:00", "08:10:00")}, {});
        QCOMPARE(screen.clipsNotice(), QString()); // nothing loaded from a server here
    }

    void clipLabels_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("startLabel");
        QTest::addColumn<QString>("durationLabel");
        // Minutes are written even when there are none, unlike in the player's info rows, where 59
        // s is "59s".
        QTest::newRow("under a minute") << "09:05:07"
                                        << "09:05:52"
                                        << "09:05:07"
                                        << "0m 45s";
        QTest::newRow("minutes") << "09:00:00"
                                 << "09:12:03"
                                 << "09:00:00"
                                 << "12m 3s";
        QTest::newRow("no end") << "09:00:00"
                                << ""
                                << "09:00:00"
                                << "";
        // A known end gives no duration without a start, and the missing start is shown as dashes.
        QTest::newRow("no start") << ""
                                  << "09:00:00"
                                  << "--:--"
                                  << "";
    }
    void clipLabels() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, startLabel);
        QFETCH(QString, durationLabel);
        const VideoRecording video = recording(qPrintable(start), qPrintable(end));
        QCOMPARE(TimelineScreen::clipStartLabel(video), startLabel);
        QCOMPARE(TimelineScreen::clipDurationLabel(video), durationLabel);
    }

    // One button a day of the month; days after today are disabled.
    void dayStrip_data() {
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("enabled");
        // February 2024 has 29 days, and with today on the 20th, days 1 to 20 can be chosen: today
        // itself is included.
        QTest::newRow("leap February") << QDate(2024, 2, 10) << QDate(2024, 2, 20) << 29 << 20;
        // The month shown lies wholly before today, so none of its days is disabled.
        QTest::newRow("common February") << QDate(2023, 2, 10) << QDate(2024, 1, 1) << 28 << 28;
        // Days have to be stepped by date: in a zone that changes its clocks in this month, steps
        // of 24 hours would drift off midnight.
        QTest::newRow("a month with a clock change")
            << QDate(2024, 3, 31) << QDate(2024, 3, 31) << 31 << 31;
        QTest::newRow("today is the first") << QDate(2024, 4, 1) << QDate(2024, 4, 1) << 30 << 1;
    }
    void dayStrip() {
        QFETCH(QDate, shown);
        QFETCH(QDate, today);
        QFETCH(int, days);
        QFETCH(int, enabled);
        const QVariantList strip = DayChoice::stripFor(shown, today);
        QCOMPARE(strip.size(), days);
        int enabledCount = 0;
        for (const QVariant &day : strip) {
            // A bool adds as 0 or 1, so this counts the enabled buttons.
            enabledCount += day.toMap().value("enabled").toBool();
            // Exactly the shown date may be marked as current, and today is not marked unless it
            // is the one shown.
            QCOMPARE(day.toMap().value("current").toBool(),
                     day.toMap().value("date").toDate() == shown);
        }
        QCOMPARE(enabledCount, enabled);
    }

    // Stepping through days: never past today, across months, a picked instant by its local
    // date; an impossible day is ignored; the same day again reloads; today only on the first
    // monitor.
    void dayChoiceSteps() {
        DayChoice choice;
        QSignalSpy changes(&choice, &DayChoice::dayChanged);
        choice.showTodayOnce();
        QCOMPARE(choice.day(), QDate::currentDate());
        QVERIFY(!choice.canShowNextDay());
        choice.showNextDay();
        QCOMPARE(choice.day(), QDate::currentDate());
        // The one signal comes from showTodayOnce. showNextDay was refused on today and must not
        // announce a change, as each signal means a reload.
        QCOMPARE(changes.size(), 1);

        choice.setDay(QDate(2024, 3, 1));
        choice.showPreviousDay();
        // 2024 is a leap year, so the day before March 1 is the 29th.
        QCOMPARE(choice.day(), QDate(2024, 2, 29));
        QCOMPARE(choice.dayOfMonth(), 29);
        choice.showDayOfMonth(30);
        // February has no 30th; the choice stays as it was and does not slip into March.
        QCOMPARE(choice.day(), QDate(2024, 2, 29));
        choice.showNextDay();
        QCOMPARE(choice.day(), QDate(2024, 3, 1));
        // Half an hour before midnight in UTC is already March 6 in zones further east. The
        // expected date is worked out with toLocalTime(), so the test holds in whichever zone it
        // runs.
        const QDateTime lateInUtc(QDate(2024, 3, 5), QTime(23, 30), Qt::UTC);
        choice.pickDay(lateInUtc);
        QCOMPARE(choice.day(), lateInUtc.toLocalTime().date());

        changes.clear();
        choice.setDay(choice.day());
        // The day did not change, yet the signal comes: setting the same day again is how a reload
        // is asked for.
        QCOMPARE(changes.size(), 1);
        // Today was already chosen once on this object, so the second call leaves the picked day
        // alone.
        choice.showTodayOnce();
        QCOMPARE(choice.day(), lateInUtc.toLocalTime().date());
    }

    // A day with a clock change still counts 86 400 s on the bar: on a 23-hour day, noon sits at
    // 11/24 and the right edge is 01:00 of the next day.
    void aDayWithAClockChange() {
        // The zone is named outright, so the result does not depend on the machine's own. In
        // Berlin the clocks jump from 02:00 to 03:00 on this date, which makes noon the eleventh
        // hour after midnight.
        const QTimeZone berlin("Europe/Berlin");
        const QDateTime day = QDate(2024, 3, 31).startOfDay(berlin);
        QCOMPARE(DayTimeline::frac(day, QDateTime(QDate(2024, 3, 31), QTime(12, 0), berlin)),
                 11.0 / 24);
        // The default window is the whole day, so fraction 1 is 86 400 s after midnight: 23 of
        // those hours end the day and the last one reaches 01:00.
        QCOMPARE(DayTimeline::seekAt(day, TimelineWindow(), 1.0),
                 QDateTime(QDate(2024, 4, 1), QTime(1, 0), berlin));
    }

    // Zooming keeps the time under the pointer, stops at 15 minutes and the whole day, and panning
    // stays within the day.
    void zoomAndPan() {
        TimelineWindow window;
        window.zoomAt(0.5, 24); // an hour around noon
        // The factor divides the span: 86400 / 24 = 3600 s. Noon stays at the middle, so the
        // window begins half an hour before it.
        QCOMPARE(window.start(), 11.5 * 3600);
        QCOMPARE(window.span(), 3600.0);
        // 3600 / 100 would be 36 s, which is raised to the shortest span. The pointer is at the
        // left edge, so the start does not move.
        window.zoomAt(0.0, 100);
        QCOMPARE(window.span(), TimelineWindow::kShortestSpan);
        QCOMPARE(window.start(), 11.5 * 3600);
        // Far more than is needed to reach the edge, so the start has to stop at 0.
        window.panBy(-1000);
        QCOMPARE(window.start(), 0.0);
        window.panBy(1000);
        // The latest start leaves room for the whole window, so that its right end is at the day's
        // end.
        QCOMPARE(window.start(), TimelineWindow::kDaySeconds - TimelineWindow::kShortestSpan);
        // A factor below 1 zooms out. The span is limited to the day, and the start has to return
        // to 0 even though the pointer is not at the left edge.
        window.zoomAt(0.3, 0.0001);
        QVERIFY(window.isWholeDay());
        QCOMPARE(window.start(), 0.0);
    }

    void fmt_data() {
        QTest::addColumn<int>("milliseconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "00:00";
        QTest::newRow("65 s") << 65000 << "01:05";
        // Parts of a second are cut off, not rounded, so the label does not run ahead of the
        // playback.
        QTest::newRow("59.9 s") << 59900 << "00:59";
        // 3725 = 3600 + 2 × 60 + 5. The hour appears from one hour on and without a leading zero,
        // while minutes and seconds keep two digits.
        QTest::newRow("3 725 s") << 3725000 << "1:02:05";
        QTest::newRow("10 h") << 36000000 << "10:00:00";
    }
    void fmt() {
        QFETCH(int, milliseconds);
        QFETCH(QString, text);
        QCOMPARE(PlayerScreen::fmt(std::chrono::milliseconds(milliseconds)), text);
    }

    void infoSheetRows_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("duration");
        const QStringList all{"Date / Time", "Duration", "File", "URL"};
        QTest::newRow("59 s") << "10:00:00"
                              << "10:00:59" << all << "59s";
        QTest::newRow("61 s") << "10:00:00"
                              << "10:01:01" << all << "1m 1s";
        // Minutes run past 60 here, with no hours, unlike in fmt.
        QTest::newRow("two hours") << "10:00:00"
                                   << "12:00:00" << all << "120m 0s";
        // Without an end there is no Duration row at all, rather than one with an empty value.
        QTest::newRow("no end") << "10:00:00"
                                << "" << QStringList{"Date / Time", "File", "URL"} << "";
        // Both the date and the duration need the start, so the end alone adds no row.
        QTest::newRow("no start") << ""
                                  << "12:00:00" << QStringList{"File", "URL"} << "";
    }
    void infoSheetRows() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, labels);
        QFETCH(QString, duration);
        PlayerScreen screen;
        screen.setRecording(QVariant::fromValue(recording(qPrintable(start), qPrintable(end))));
        QStringList shown;
        QString durationShown;
        for (const QVariant &row : screen.infoRows()) {
            shown.append(row.toMap().value("label").toString());
            if (shown.last() == QLatin1String("Duration"))
                durationShown = row.toMap().value("value").toString();
        }
        QCOMPARE(shown, labels);
        QCOMPARE(durationShown, duration);
        // The labels were compared just before, and "File" is in each expected list, so indexOf()
        // finds a row here.
        QCOMPARE(screen.infoRows()[shown.indexOf("File")].toMap().value("value").toString(),
                 QStringLiteral("clip.mp4  ·  1.0 MB"));
    }

    // Picked days are local midnights: the request spans the whole "To" day.
    void fileBinRange() {
        const QDateTime march5 = QDate(2024, 3, 5).startOfDay();
        // One day picked as both ends still covers that day, because the end sent is the midnight
        // after it.
        const auto [start, end] = FileBinTab::requestRange(march5, march5);
        QCOMPARE(start, march5);
        QCOMPARE(end, QDate(2024, 3, 6).startOfDay());
    }

    // The first request covers the week before the moment the tab opened, to the second, and a
    // day after it; a picked day then counts from its midnight.
    void fileBinAsksForTheWeekBeforeOpening() {
        signIn(m_session.api(), m_server, m_logger);
        m_server.respond(ScriptedResponse::json(R"({"files":[]})"));
        // Taken right before and after the tab is built, since the tab notes its opening time
        // then; the time it sends has to lie between the two.
        const QDateTime before = QDateTime::currentDateTime();
        FileBinTab tab;
        const QDateTime after = QDateTime::currentDateTime();
        tab.init(); // the monitors, then the files
        QVERIFY(m_server.waitForRequests(2));
        QVERIFY(m_server.lastRequest().path.endsWith("/fileBin/grp"));
        // Looks up a date in the query of the newest request. A missing or unreadable one gives an
        // invalid QDateTime, which makes the comparisons below fail.
        const auto query = [this](const char *key) {
            for (const auto &[name, value] : m_server.lastRequest().queryItems()) {
                if (name == QLatin1String(key))
                    return parseIsoDateTime(value).value_or(QDateTime());
            }
            return QDateTime();
        };
        // The end sent is one day after the opening, so a day is taken off to get the opening
        // back.
        const QDateTime opened = query("end").addSecs(-86400);
        // The query carries whole seconds. `before` is cut to its second as well, or a tab opened
        // at 10:00:00.300 and sent as 10:00:00 could seem to have opened too early.
        QVERIFY2(opened >= before.addMSecs(-before.time().msec()) && opened <= after,
                 qPrintable(isoQueryText(opened)));
        QCOMPARE(query("start"), opened.addSecs(-7 * 86400));

        // "To" before "From" moves "From" to it.
        tab.pickDate(false, QDate(2024, 3, 5).startOfDay().addSecs(3600));
        // Picking a date sends a request by itself. The 01:00 that was picked is dropped: the
        // range runs from that day's midnight to the next one.
        QVERIFY(m_server.waitForRequests(3));
        QCOMPARE(query("start"), QDate(2024, 3, 5).startOfDay());
        QCOMPARE(query("end"), QDate(2024, 3, 6).startOfDay());
        // A load still waiting for its answer when the test ends would never finish.
        QTRY_VERIFY_WITH_TIMEOUT(tab.loadState()->isLoaded(), 30000);
    }

    // Picking one end past the other moves the other with it.
    void fileBinPickedDates_data() {
        QTest::addColumn<bool>("isFrom");
        QTest::addColumn<QDate>("picked");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        // Every row starts from the range March 5 to March 10 and moves one of its ends.
        const QDate march5(2024, 3, 5), march10(2024, 3, 10);
        QTest::newRow("from inside") << true << QDate(2024, 3, 7) << QDate(2024, 3, 7) << march10;
        // March 12 lies after the old end, so both ends become the 12th, a range of one day.
        QTest::newRow("from after to")
            << true << QDate(2024, 3, 12) << QDate(2024, 3, 12) << QDate(2024, 3, 12);
        QTest::newRow("to inside") << false << QDate(2024, 3, 8) << march5 << QDate(2024, 3, 8);
        QTest::newRow("to before from")
            << false << QDate(2024, 3, 1) << QDate(2024, 3, 1) << QDate(2024, 3, 1);
    }
    void fileBinPickedDates() {
        QFETCH(bool, isFrom);
        QFETCH(QDate, picked);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QCOMPARE(FileBinTab::pickedRange(QDate(2024, 3, 5).startOfDay(),
                                         QDate(2024, 3, 10).startOfDay(), isFrom,
                                         picked.startOfDay()),
                 std::make_pair(from.startOfDay(), to.startOfDay()));
    }

    void fileBinDetailLines() {
        // The creation time is the same for each entry, so differences in the lines come from the
        // details alone.
        const auto entry = [](Json details) {
            return FileBinEntry::fromJson({{"mid", "m"},
                                           {"name", "a.mp4"},
                                           {"time", "2024-03-05T08:15:00"},
                                           {"details", details}});
        };
        // Details without start and end give no empty lines, just the one for the creation time.
        QCOMPARE(FileBinTab::detailLines(entry(Json::object())),
                 QStringList{"Created Mar 5, 2024 08:15:00"});
        QCOMPARE(FileBinTab::detailLines(
                     entry({{"start", "2024-03-05T08:00:00"}, {"end", "2024-03-05T08:01:30"}})),
                 (QStringList{"Created Mar 5, 2024 08:15:00", "Started Mar 5, 2024 08:00:00",
                              "Ended Mar 5, 2024 08:01:30"}));
    }

    // While the slider is dragged, reports from the player do not move it; releasing seeks once.
    void draggingTheSliderSeeksOnceOnRelease() {
        PlayerScreen screen;
        QSignalSpy seeks(&screen, &PlayerScreen::seekRequested);
        // Until the length is known a fraction stands for no time, so the slider is off and the
        // seekTo below must ask for nothing.
        QVERIFY(!screen.sliderEnabled());
        screen.seekTo(0.5);
        QCOMPARE(seeks.size(), 0);
        // Position and duration are reported in seconds: 50 of 200 puts the slider at 0.25.
        screen.reportDuration(200);
        screen.reportPosition(50);
        QCOMPARE(screen.sliderValue(), 0.25);
        QCOMPARE(screen.positionLabel(), QStringLiteral("00:50"));
        screen.beginDrag(0.25);
        screen.dragTo(0.6);
        // Without a drag, 51 s would set the slider to 0.255 and pull it away from the pointer.
        screen.reportPosition(51);
        QCOMPARE(screen.sliderValue(), 0.6);
        // The label follows the drag, not the player: 0.6 × 200 s = 120 s.
        QCOMPARE(screen.positionLabel(), QStringLiteral("02:00"));
        QCOMPARE(seeks.size(), 0);
        screen.endDrag(0.6);
        QCOMPARE(seeks.size(), 1);
        // The signal carries seconds, not the slider's fraction.
        QCOMPARE(seeks[0][0].toDouble(), 120.0);
        screen.reportPosition(300); // past the end: the slider stays full
        QCOMPARE(screen.sliderValue(), 1.0);
    }
};

// There is no QGuiApplication here, so the screens tested must be usable without one; a screen
// that came to need it would fail in this program.
QTEST_GUILESS_MAIN(TestRecordingsRules)
#include "tst_recordings_rules.moc"
