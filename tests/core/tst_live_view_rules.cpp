/*
 * Checks the live grid by writing it as short texts: monitors are given as words, put into a
 * LiveViewState, and the cells are read back as words and compared. Each state gets a store path
 * of its own, so what one test row remembers cannot reach the next. Tests about saving read the
 * settings file directly, not through the state, so they see the keys that were really written.
 * Rows come from the functions ending in _data, which Qt Test runs before the test of the same
 * name. The last tests turn to search, subtitle and picker functions, which need no grid.
 */
#include "screens/live/live_view_state.h"
#include "screens/live/monitor_search.h"
#include "support/json_text.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// The live view's grid without a window: filling and paging, the oldest cell, layouts, the
// cells remembered in the preferences and what is written when, and the monitor search.
class TestLiveViewRules : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // freshStore raises this before using it, so the first file is live_1.ini and no two calls on
    // this object share a name.
    int storeSerial = 0;
    // Path made by the last freshStore call. stored() and the tests that delete or reopen the file
    // use it, so another call to freshStore makes them look at the new file.
    QString storePath;

    // Builds the monitor from JSON, so these tests rely on Monitor::fromJson reading the same
    // keys. monitor("a") is watching, has the stream type hls, no host, and its mid as its name.
    static Monitor monitor(const QString &mid, const QString &status = "watching",
                           const QString &host = {}, const QString &streamType = "hls",
                           const QString &name = {}) {
        // The stream type is written even when it is empty, while an empty host is left out
        // altogether; the subtitle test uses both forms of "nothing there".
        Json details = {{"stream_type", toStd(streamType)}};
        if (!host.isEmpty())
            details["host"] = toStd(host);
        return Monitor::fromJson({{"mid", toStd(mid)},
                                  {"name", toStd(name.isEmpty() ? mid : name)},
                                  {"status", toStd(status)},
                                  {"details", details}});
    }

    // "m1 m2:idle": a monitor per word, watching unless a status follows its mid.
    static QList<Monitor> monitors(const QString &mids) {
        QList<Monitor> list;
        // Skipping empty parts makes "" an empty list and keeps a doubled space from adding a
        // monitor without a mid.
        for (const QString &word : mids.split(' ', Qt::SkipEmptyParts)) {
            const QStringList parts = word.split(':'); // "m3:idle"
            // value() falls back to its default when the index is missing: "m1" splits into one
            // part and becomes watching, "m3:idle" into two and becomes idle.
            list.append(monitor(parts[0], parts.value(1, "watching")));
        }
        return list;
    }

    // The cells as "m1 m2 - m4".
    static QString cells(const LiveGrid &grid) {
        QStringList words;
        // The dash keeps an empty cell visible, so position counts: a 2×2 grid with just its last
        // cell filled reads "- - - m2".
        for (const QString &id : grid.slotIds())
            words.append(id.isEmpty() ? "-" : id);
        return words.join(' ');
    }

    // A fresh store file, or the last one; with `stored` written into it first.
    LiveViewStore freshStore(const QVariantMap &stored = {}) {
        // The serial goes up on each call, so every call starts from a path not used before and
        // leaves the earlier files alone.
        storePath = dir.filePath(QString("live_%1.ini").arg(++storeSerial));
        // QSettings objects on one path within a process see each other's changes at once, and the
        // destructor writes them to disk, so no sync() is needed before the store is handed out.
        QSettings settings(storePath, QSettings::IniFormat);
        for (auto it = stored.begin(); it != stored.end(); ++it)
            settings.setValue(it.key(), it.value());
        return LiveViewStore(storePath);
    }

    [[nodiscard]] QVariantMap stored() const {
        // Opened anew on each call, so the map shows the file as it is now. whatIsWrittenWhen
        // deletes the file and expects an empty map here until something is written again.
        QSettings settings(storePath, QSettings::IniFormat);
        QVariantMap values;
        for (const QString &key : settings.allKeys())
            values.insert(key, settings.value(key));
        return values;
    }

    // Puts monitors into cells by hand; "-" leaves one empty.
    static void place(LiveViewState &state, const QString &layout) {
        // Word i goes to cell i. A dash skips the cell and does not clear it, so this suits a
        // state whose cells are still empty. assignSlot takes active monitors only, which holds
        // here because monitor() makes them watching by default.
        const QStringList words = layout.split(' ');
        for (int i = 0; i < words.size(); ++i) {
            if (words[i] != "-")
                state.assignSlot(i, monitor(words[i]));
        }
    }

private Q_SLOTS:
    void fillAndPage_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("monitors");
        QTest::addColumn<QString>("before");
        // The cells after each fillAll, separated by "|".
        QTest::addColumn<QString>("after");
        // Each page starts four monitors further on: from 0 come m1 to m4, from 4 come m5 and m6
        // and then m1 and m2, from 8 mod 6 = 2 come m3 to m6, and 6 mod 6 = 0 starts over.
        QTest::newRow("six on 2×2 page round") << 2 << "m1 m2 m3 m4 m5 m6"
                                               << "- - - -"
                                               << "m1 m2 m3 m4|m5 m6 m1 m2|m3 m4 m5 m6|m1 m2 m3 m4";
        // Three monitors cannot fill four cells, so there is no next page, and the last cell stays
        // empty rather than repeating a monitor.
        QTest::newRow("fewer than cells never page") << 2 << "m1 m2 m3"
                                                     << "- - - -"
                                                     << "m1 m2 m3 -|m1 m2 m3 -|m1 m2 m3 -";
        // The three empty cells are paired with m1, m2 and m3 in turn. Cell 1 draws m2, which the
        // last cell already shows, so it stays empty and m3 is not moved up.
        QTest::newRow("a candidate already shown leaves its cell empty") << 2 << "m1 m2 m3"
                                                                         << "- - - m2"
                                                                         << "m1 - m3 m2";
        // Watching and recording count as active, whatever the case of the letters; idle and
        // started do not. The inactive ones take up no cell, so m4 follows m1 directly.
        QTest::newRow("inactive monitors are skipped")
            << 2 << "m1 m2:idle m3:started m4:RECORDING m5"
            << "- - - -"
            << "m1 m4 m5 -";
        QTest::newRow("no active monitor changes nothing") << 2 << "m1:idle m2:started"
                                                           << "- - - -"
                                                           << "- - - -";
        // With one monitor, an offset of 1 wraps to 0, so the cell must neither empty nor change.
        QTest::newRow("one active on 1×1 pages onto itself") << 1 << "m1"
                                                             << "-"
                                                             << "m1|m1";
        // Five is no multiple of four, so the page start shifts on each round: 0, then 4, then 8
        // mod 5 = 3, which gives m4 m5 m1 m2.
        QTest::newRow("five on 2×2: the offset wraps") << 2 << "m1 m2 m3 m4 m5"
                                                       << "- - - -"
                                                       << "m1 m2 m3 m4|m5 m1 m2 m3|m4 m5 m1 m2";
    }
    void fillAndPage() {
        QFETCH(int, columns);
        QFETCH(QString, monitors);
        QFETCH(QString, before);
        QFETCH(QString, after);
        LiveViewState state(freshStore());
        state.setColumns(columns);
        // this-> is needed because the text fetched as "monitors" hides the function of that name.
        state.setMonitors(this->monitors(monitors + " m2"));
        place(state, before);
        // The row's own list arrives after the cells were placed, and a new list has to leave them
        // alone: the row with m2 in the last cell comes out as "m1 - m3 m2" only if m2 is still
        // there.
        state.setMonitors(this->monitors(monitors));
        // The same state goes through every page, so the position in the text is the number of
        // fills so far.
        for (const QString &expected : after.split('|')) {
            state.fillAll();
            QCOMPARE(cells(state.grid()), expected);
        }
    }

    void addReplacesTheOldest_data() {
        QTest::addColumn<QList<int>>("fillSeconds"); // when each cell of a full 2×2 was filled
        QTest::addColumn<int>("replaced");
        QTest::newRow("in order") << QList<int>{1, 2, 3, 4} << 0;
        // Cells 1 and 2 were both filled at second 1. The lower index wins a tie, so cell 1 goes
        // and cell 2 stays.
        QTest::newRow("slots 1 and 2 tie earliest") << QList<int>{5, 1, 1, 4} << 1;
        QTest::newRow("all tie") << QList<int>{2, 2, 2, 2} << 0;
        QTest::newRow("last is oldest") << QList<int>{4, 3, 2, 1} << 3;
    }
    void addReplacesTheOldest() {
        QFETCH(QList<int>, fillSeconds);
        QFETCH(int, replaced);
        const QDateTime start(QDate(2024, 3, 5), QTime(8, 0));
        QDateTime now = start;
        // The clock is passed in and reads `now` by reference, so a change to `now` sets the time
        // of the next fill without any waiting.
        LiveViewState state(freshStore(), [&] { return now; });
        for (int i = 0; i < 4; ++i) {
            // Has to come before assignSlot, which stamps the cell with the time the clock gives
            // at that moment.
            now = start.addSecs(fillSeconds[i]);
            state.assignSlot(i, monitor(QString("m%1").arg(i + 1)));
        }
        now = start.addSecs(100);
        QVERIFY(state.addMonitor(monitor("new")));
        QCOMPARE(state.grid().slotIds()[replaced], "new");
        // firstEmpty gives -1 for a full grid: the new monitor took over a cell, and none was left
        // open.
        QCOMPARE(state.grid().firstEmpty(), -1);
    }

    void addAndRemove() {
        LiveViewState state(freshStore());
        QVERIFY(state.addMonitor(monitor("a")));
        QVERIFY(!state.addMonitor(monitor("a")));         // already shown
        QVERIFY(!state.addMonitor(monitor("b", "idle"))); // inactive
        QVERIFY(state.addMonitor(monitor("c")));
        // The two refused additions leave no gap, so c lands right after a. Four cells come from
        // the default of 2 columns.
        QCOMPARE(cells(state.grid()), "a c - -");
        QVERIFY(state.removeMonitor(monitor("a")));
        QVERIFY(!state.removeMonitor(monitor("x")));
        // Removing a empties its cell without moving c up, so cell 0 is the first free one again.
        QCOMPARE(state.grid().firstEmpty(), 0);
        // assignSlot does not look at other cells, and takes only active monitors.
        state.assignSlot(1, monitor("c"));
        state.assignSlot(2, monitor("d", "idle"));
        QCOMPARE(cells(state.grid()), "- c - -");
        // std::nullopt empties a cell. c was the last monitor shown, so nothing is occupied
        // afterwards.
        state.assignSlot(1, std::nullopt);
        QVERIFY(!state.grid().anyOccupied());
    }

    void layoutChangesKeepIndexes_data() {
        QTest::addColumn<QString>("before"); // on 2×2
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("after");
        QTest::newRow("to 3×3") << "a b c d" << 3 << "a b c d - - - - -";
        QTest::newRow("to 1×1") << "a b c d" << 1 << "a";
        // Shrinking keeps what cell 0 holds, even if that is nothing; b is not moved up into it.
        QTest::newRow("to 1×1, first empty") << "- b c d" << 1 << "-";
        QTest::newRow("to 4×4") << "a - - d" << 4 << "a - - d - - - - - - - - - - - -";
        QTest::newRow("to an unknown layout: 2×2") << "a b c d" << 5 << "a b c d";
    }
    void layoutChangesKeepIndexes() {
        QFETCH(QString, before);
        QFETCH(int, columns);
        QFETCH(QString, after);
        LiveViewState state(freshStore());
        place(state, before);
        state.setColumns(columns);
        QCOMPARE(cells(state.grid()), after);
        QCOMPARE(state.grid().cycleOffset(), 0);
    }

    void pagingOffsetRestartsWithClearAndLayout() {
        LiveViewState state(freshStore());
        state.setMonitors(monitors("m1 m2 m3 m4 m5 m6"));
        state.fillAll();
        state.fillAll();
        // Two fills but one page turned: the first one filled empty cells, and the second found
        // the grid full and moved on by four. Had both moved it, the offset would be 8 mod 6 = 2.
        QCOMPARE(state.grid().cycleOffset(), 4);
        state.clearAll();
        QCOMPARE(state.grid().cycleOffset(), 0);
        // Starting from the old offset 4 would give m5 m6 m1 m2 instead.
        state.fillAll();
        QCOMPARE(cells(state.grid()), "m1 m2 m3 m4");
    }

    void restoreAtStartUp_data() {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QString>("monitors");
        QTest::addColumn<bool>("remember");
        QTest::addColumn<QString>("cells");
        QTest::newRow("nothing stored") << QVariantMap{} << "7" << false << "- - - -";
        // The column count is applied although the switch is off, but the cells are not: nine
        // cells appear, and 7 is in none of them.
        QTest::newRow("3 columns, not remembered")
            << QVariantMap{{"live_view_columns", 3},
                           {"live_view_slots", QStringList{"7", "", "", "", "", "", "", "", ""}}}
            << "7" << false << "- - - - - - - - -";
        QTest::newRow("5 columns: 2×2")
            << QVariantMap{{"live_view_columns", 5}} << "7" << false << "- - - -";
        // x is not among the monitors, so its cell stays empty, and 7 keeps its stored index 1.
        QTest::newRow("missing ids stay empty")
            << QVariantMap{{"live_view_remember", true},
                           {"live_view_columns", 2},
                           {"live_view_slots", QStringList{"", "7", "x", ""}}}
            << "7" << true << "- 7 - -";
        // Restoring does not ask for an active monitor, unlike fillAll and assignSlot, so 7 comes
        // back although it is idle. One column has one cell, which leaves no place for 8.
        QTest::newRow("idle restored, extra ids dropped")
            << QVariantMap{{"live_view_remember", true},
                           {"live_view_columns", 1},
                           {"live_view_slots", QStringList{"7", "8"}}}
            << "7:idle 8" << true << "7";
        // No column count is stored, so the default of 2 applies; the cells beyond the stored list
        // stay empty.
        QTest::newRow("short list fills the first cells")
            << QVariantMap{{"live_view_remember", true}, {"live_view_slots", QStringList{"8"}}}
            << "7 8" << true << "8 - - -";
    }
    void restoreAtStartUp() {
        QFETCH(QVariantMap, stored);
        QFETCH(QString, monitors);
        QFETCH(bool, remember);
        QFETCH(QString, cells);
        LiveViewState state(freshStore(stored));
        // Has to come before the first setMonitors: the store holds just ids, which become cells
        // when the list that contains their monitors arrives.
        QVERIFY(state.readPreferences());
        QCOMPARE(state.remember(), remember);
        state.setMonitors(this->monitors(monitors));
        QCOMPARE(this->cells(state.grid()), cells);
        // Only the first list restores: a reload keeps what the operator did since.
        state.clearAll();
        state.setMonitors(this->monitors(monitors));
        QVERIFY(!state.grid().anyOccupied());
    }

    void whatIsWrittenWhen() {
        LiveViewState state(freshStore());
        state.setMonitors(monitors("a b c"));
        state.fillAll();
        state.setColumns(3);
        QVERIFY2(stored().isEmpty(), "nothing is written while not remembering");

        state.setRemember(true);
        const QStringList threeByThree{"a", "b", "c", "", "", "", "", "", ""};
        // Switching on writes the present layout at once, including changes made while it was off.
        // Empty cells are stored as empty texts, so each id keeps its index: nine entries for 3×3.
        QCOMPARE(stored(), (QVariantMap{{"live_view_remember", true},
                                        {"live_view_columns", 3},
                                        {"live_view_slots", threeByThree}}));

        state.setColumns(1);
        QCOMPARE(stored().value("live_view_columns").toInt(), 1);
        // b and c leave the store with their cells, so a larger layout later does not bring them
        // back.
        QCOMPARE(stored().value("live_view_slots").toStringList(), QStringList{"a"});

        // An inactive monitor changes nothing, yet the cells are written.
        QFile::remove(storePath);
        state.assignSlot(0, monitor("z", "idle"));
        // The file was deleted just before, so finding the cells in it proves that they were
        // written again; without that, unchanged values would look the same as no write.
        QCOMPARE(stored().value("live_view_slots").toStringList(), QStringList{"a"});

        QFile::remove(storePath);
        QVERIFY(!state.removeMonitor(monitor("x")));
        QVERIFY2(stored().isEmpty(), "removing a monitor not shown writes nothing");

        // Off writes only the switch and leaves the layout; on again writes it all at once.
        state.setRemember(false);
        // The file was still missing at this point, so a single key shows that switching off
        // writes neither columns nor cells.
        QCOMPARE(stored(), (QVariantMap{{"live_view_remember", false}}));
        state.setColumns(2);
        state.setRemember(true);
        QCOMPARE(stored().value("live_view_columns").toInt(), 2);
        // a kept cell 0 when the grid grew from one cell to four while the switch was off.
        QCOMPARE(stored().value("live_view_slots").toStringList(), (QStringList{"a", "", "", ""}));
    }

    void eachServerKeepsItsOwnLayout() {
        // Written before servers were told apart: the first server without values takes them.
        freshStore({{"live_view_remember", true},
                    {"live_view_columns", 3},
                    {"live_view_slots", QStringList{"a", "b"}}});
        // Both stores open the same file and differ only in the server's address.
        const LiveViewStore first(storePath, QStringLiteral("http://10.0.0.5:8080/"));
        const LiveViewStore second(storePath, QStringLiteral("https://nvr.example.com/"));
        // The order of reads matters: first is asked before second and so takes over the values
        // that belong to no server. Asked the other way round, second would get them.
        QCOMPARE(first.read()->columns, 3);
        QCOMPARE(first.read()->slotIds, (QStringList{"a", "b"}));
        // A count that is not stored comes back as nullopt, not as 2, so the default is left to
        // the caller.
        QCOMPARE(second.read()->columns, std::nullopt);
        QVERIFY(second.read()->slotIds.isEmpty());

        second.writeLayout(4, {"x"});
        QCOMPARE(second.read()->slotIds, QStringList{"x"});
        QCOMPARE(first.read()->slotIds, (QStringList{"a", "b"}));
        QVERIFY(!stored().contains("live_view_slots")); // nothing left for no server
    }

    void unreadableStoreKeepsTheDefaults() {
        // A folder where the file should be: the store cannot be read.
        const QString folder = dir.filePath("not_a_file.ini");
        QVERIFY(QDir().mkpath(folder));
        LiveViewState state{LiveViewStore(folder)};
        // False is kept for a store that cannot be read; an empty but readable one gives true, as
        // the "nothing stored" row of restoreAtStartUp shows.
        QVERIFY(!state.readPreferences());
        QCOMPARE(state.grid().columns(), 2);
        QVERIFY(!state.remember());
        state.setMonitors(monitors("a"));
        QCOMPARE(cells(state.grid()), "- - - -");
    }

    void socketStatusReachesListAndGrid() {
        LiveViewState state(freshStore());
        state.setMonitors(monitors("a b"));
        state.fillAll();
        // The list and the cell each give out the monitor, so one update has to reach both. Going
        // idle does not empty the cell.
        QVERIFY(state.updateMonitor(monitor("a", "idle")));
        QCOMPARE(state.grid().slotEntries()[0]->monitor.status(), "idle");
        QCOMPARE(state.monitors()[0].status(), "idle");
        QVERIFY(!state.updateMonitor(monitor("x", "idle")));
    }

    void search_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("found");
        QTest::newRow("empty") << ""
                               << "front back nohost";
        QTest::newRow("spaces only") << "   "
                                     << "front back nohost";
        QTest::newRow("name, trimmed, any case") << "  cam "
                                                 << "front";
        // back was given no name, so its mid serves as its name too and this row matches through
        // either.
        QTest::newRow("mid") << "BACK"
                             << "back";
        QTest::newRow("host prefix") << "192.0"
                                     << "front back";
        QTest::newRow("host of one") << "2.12"
                                     << "back";
        QTest::newRow("nothing") << "zzz"
                                 << "";
    }
    void search() {
        QFETCH(QString, query);
        QFETCH(QString, found);
        // back is idle and is still found: the search takes no account of whether a monitor is
        // active.
        const QList<Monitor> list{monitor("front", "watching", "192.0.2.11", "hls", "Front CAM 2"),
                                  monitor("back", "idle", "192.0.2.12"),
                                  monitor("nohost", "watching", {}, "")};
        QStringList mids;
        for (const Monitor &m : applySearch(list, query))
            mids.append(m.mid());
        QCOMPARE(mids.join(' '), found);
    }

    void subtitle() {
        // The mid, the stream type in capitals and the host are joined by dots; an empty part is
        // left out together with its dot, as the next check shows.
        QCOMPARE(monitorSubtitle(monitor("front", "watching", "192.0.2.11", "mjpeg")),
                 "front · MJPEG · 192.0.2.11");
        QCOMPARE(monitorSubtitle(monitor("n", "watching", {}, "")), "n");
        // The host is a JSON number here, and name and status are missing; the subtitle still has
        // to show the 5 as text.
        const Monitor numericHost =
            Monitor::fromJson({{"mid", "x"}, {"details", {{"host", 5}, {"stream_type", "flv"}}}});
        QCOMPARE(monitorSubtitle(numericHost), "x · FLV · 5");
    }

    void pickerOffersActiveFirst() {
        const QList<Monitor> list = monitors("a:idle b c:recording d e:started");
        QStringList shown;
        for (const PickerChoice &choice : pickerChoices(list, {"b"}, ""))
            shown.append(choice.monitor.mid() + (choice.choosable ? "+" : "-"));
        // b is shown already and is left out. The active c and d come first, then a and e, which
        // are listed but cannot be chosen; within each group the order of the list is kept.
        QCOMPARE(shown.join(' '), "c+ d+ a- e-");
        QVERIFY(pickerChoices(list, {"a", "b", "c", "d", "e"}, "").isEmpty());
        // Trimmed and without regard to case, the query matches e alone, although idle, recording
        // and started contain the letter as well: statuses are not searched.
        QCOMPARE(pickerChoices(list, {}, " E ").size(), 1);
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc file has to be included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestLiveViewRules)
#include "tst_live_view_rules.moc"
