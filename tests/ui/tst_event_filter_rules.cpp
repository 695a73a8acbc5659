/*
 * Checks the filter records and the editor's logic by calling them directly. One group of tests
 * feeds stored JSON to parseDetectorFilters or EventFilter::fromJson and compares what toJson
 * writes back, including defaults for missing or malformed parts. The other group hands a monitor
 * to an EventFiltersScreen with takeMonitor, which has to come first, then edits through its
 * setters and reads the result from its lists, its filters or saveRecord. Edits apply to the
 * selected filter, so the selection is checked along with the data.
 */
#include "records/event_filter.h"
#include "records/monitor.h"
#include "screens/admin/event_filters_screen.h"
#include "support/json_text.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>

namespace {

// Holds "extra" and "a", which the editor does not handle, so a test can see them survive a save.
// The filters go in as a JSON object here, whereas saveRecord writes them as text.
Monitor monitorWithFilters(const Json &filters) {
    return Monitor::fromJson(Json{{"mid", "m1"},
                                  {"ke", "old"},
                                  {"name", "Gate"},
                                  {"extra", {1, 2}},
                                  {"details", {{"a", "1"}, {"detector_filters", filters}}}});
}

// The index must be within the list, since QList::at does not accept one outside it.
QVariantMap row(const EventFiltersScreen &screen, int index) {
    return screen.conditions().at(index).toMap();
}

// Gives the names as the list shows them, in list order; a filter stored without a name appears
// under its id.
QStringList names(const EventFiltersScreen &screen) {
    QStringList list;
    for (const QVariant &entry : screen.filterEntries())
        list.append(entry.toMap().value("name").toString());
    return list;
}

} // namespace

// Event filters: how they are read from and written into a monitor, and the editor's rules,
// without a window or a server.
class TestEventFilterRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filtersRoundTripInTheirStoredOrder() {
        // Every part stored, in another key order, with numbers, values the editor does not
        // offer and keys it does not know: read as text and written back in the fixed order,
        // the unknown keys after the known ones.
        const Json stored = Json::parse(R"({"zz9":{"actions":{"halt":2,"save":null,"x":"y"},
            "where":[{"note":[1],"p4":"||","p3":5,"p2":"like","p1":"tag","closeBracket":1,"openBracket":true},
                     7,{"p3":"car"}],
            "enabled":0,"owner":{"by":"x"},"filter_name":"Night","id":"ignored"}})");
        // The key "zz9" wins over the inner "id". In "where" the bare 7 is dropped and
        // {"p3":"car"} is filled up with defaults, so three elements become two conditions. A null
        // action turns into empty text, and true into "true".
        const QList<EventFilter> filters = parseDetectorFilters(Json{{"detector_filters", stored}});
        QCOMPARE(filters.size(), 1);
        QCOMPARE(
            toJsonText(filters[0].toJson()),
            QStringLiteral(
                R"({"id":"zz9","filter_name":"Night","enabled":"0","where":[)"
                R"({"openBracket":"true","p1":"tag","p2":"like","p3":"5","closeBracket":"1",)"
                R"("p4":"||","note":[1]},{"openBracket":"0","p1":"indifference","p2":"===","p3":"car",)"
                R"("closeBracket":"0","p4":"&&"}],"actions":{"halt":"2","save":"","x":"y"},)"
                R"("owner":{"by":"x"}})"));
    }

    void missingPartsTakeDefaults_data() {
        // The first column is the stored object, the second the text expected once it has been
        // read under the id "k" and written again.
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("json");
        // The tail shared by the rows: a filter has at least one condition, so a default one is
        // made when none can be read, and actions are at least an empty object.
        const QString defaults = R"("where":[{"openBracket":"0","p1":"indifference","p2":"===",)"
                                 R"("p3":"","closeBracket":"0","p4":"&&"}],"actions":{}})";
        // Without a name the id is used, and without "enabled" the filter counts as on.
        QTest::newRow("empty object") << "{}"
                                      << R"({"id":"k","filter_name":"k","enabled":"1",)" + defaults;
        // A null name is treated like a missing one, and an array in place of the actions gives an
        // empty object.
        QTest::newRow("empty where, actions not an object")
            << R"({"where":[],"actions":[1],"filter_name":null})"
            << R"({"id":"k","filter_name":"k","enabled":"1",)" + defaults;
        // The elements are skipped one by one, which leaves no condition, so the default is added
        // afterwards. A stored true is kept as the text "true" and not turned into "1".
        QTest::newRow("where of non-objects")
            << R"({"where":["a",null,[1]],"enabled":true})"
            << R"({"id":"k","filter_name":"k","enabled":"true",)" + defaults;
    }

    void missingPartsTakeDefaults() {
        QFETCH(QString, object);
        QFETCH(QString, json);
        QCOMPARE(toJsonText(EventFilter::fromJson("k", Json::parse(toStd(object))).toJson()), json);
    }

    void storedFiltersOfEveryShape_data() {
        QTest::addColumn<QString>("details");
        QTest::addColumn<QStringList>("ids");
        // Filters may be stored as text holding JSON or as a plain object. The entry "b" is
        // skipped because its value is a number, and its neighbours are still read.
        QTest::newRow("text") << fromStd(
                                     Json{{"detector_filters", R"({"a":{},"b":3,"c":{}})"}}.dump())
                              << QStringList{"a", "c"};
        QTest::newRow("object") << R"({"detector_filters":{"x":{"where":[]}}})" << QStringList{"x"};
        QTest::newRow("missing") << "{}" << QStringList{};
        QTest::newRow("empty text") << R"({"detector_filters":""})" << QStringList{};
        // Text that does not parse must give an empty list and not let the parser's exception out.
        QTest::newRow("bad JSON") << R"({"detector_filters":"{a:}"})" << QStringList{};
        // Valid JSON is not enough: the outermost value has to be an object, because its keys are
        // the filter ids.
        QTest::newRow("text of an array") << R"({"detector_filters":"[{}]"})" << QStringList{};
        QTest::newRow("array") << R"({"detector_filters":[{"a":{}}]})" << QStringList{};
        QTest::newRow("number") << R"({"detector_filters":5})" << QStringList{};
    }

    void storedFiltersOfEveryShape() {
        QFETCH(QString, details);
        QFETCH(QStringList, ids);
        QStringList read;
        for (const EventFilter &filter : parseDetectorFilters(Json::parse(toStd(details))))
            read.append(filter.id);
        // Comparing lists, not sets, also fixes the order in which the filters are read.
        QCOMPARE(read, ids);
    }

    void generatedIds() {
        const QRegularExpression shape(QStringLiteral("^[a-z0-9]{5}$"));
        QSet<QString> seen;
        for (int i = 0; i < 200; ++i) {
            const QString id = EventFilter::generateId();
            QVERIFY2(shape.match(id).hasMatch(), qPrintable(id));
            seen.insert(id);
        }
        // Five characters out of 36 give about 60 million ids, so 200 even draws hardly ever
        // collide. The margin of ten keeps chance from failing the test while a generator stuck on
        // a few values still does.
        QVERIFY(seen.size() > 190);
        // An id that is taken is drawn again.
        QStringList draws{"aaaaa", "bbbbb", "aaaaa", "ccccc"};
        // Stands in for the random source. The first three draws are all taken and refused, and
        // the fourth, "ccccc", is accepted; a further draw would find the list empty.
        const auto next = [&] { return draws.takeFirst(); };
        QCOMPARE(EventFilter::generateIdAvoiding({"aaaaa", "bbbbb"}, next),
                 QStringLiteral("ccccc"));
    }

    void newFilterHasTheNewFilterActions() {
        // A filter made by this constructor starts with six actions, unlike one read by fromJson,
        // where missing actions stay missing.
        const EventFilter filter(QStringLiteral("abcde"), QStringLiteral("abcde"));
        QCOMPARE(toJsonText(filter.toJson()["actions"]),
                 QStringLiteral(R"({"halt":"0","save":"","indifference":"","webhook":"",)"
                                R"("command":"","record":""})"));
    }

    void saveRecordHoldsTheFiltersAsText() {
        EventFiltersScreen screen;
        screen.takeMonitor(monitorWithFilters(
            Json{{"f1", {{"filter_name", "One"}}}, {"f2", {{"filter_name", "Two"}}}}));
        // Taking a monitor selects its first filter, so the edits below go to "f1" and must leave
        // "f2" alone.
        QCOMPARE(screen.selected(), 0);
        QCOMPARE(screen.filterName(), QStringLiteral("One"));
        screen.setFilterName(QStringLiteral("First"));
        // Choices are passed as positions in the option list and stored as values: position 2 of
        // "p2" is saved as "indexOf".
        screen.chooseConditionPart(0, QStringLiteral("p2"), 2); // Contains
        screen.setConditionValue(0, QStringLiteral("person"));
        screen.chooseAction(QStringLiteral("save"), 1);
        // The argument replaces the monitor's own "ke", so "old" becomes "grp" in the record.
        const Json record = screen.saveRecord(QStringLiteral("grp"));
        // The monitor as loaded with its details as an object, mid and the account's key.
        QCOMPARE(toJsonText(record),
                 QStringLiteral(R"({"mid":"m1","ke":"grp","name":"Gate","extra":[1,2],)"
                                R"("details":{"a":"1","detector_filters":%1}})")
                     .arg(toJsonText(Json(toStd(detectorFiltersText(screen.filters()))))));
        // The filters are text within the record, so they are parsed again to be compared. "f2"
        // was not edited, yet it is written with its defaults filled in.
        const Json saved = Json::parse(record["details"]["detector_filters"].get<std::string>());
        QCOMPARE(toJsonText(saved),
                 QStringLiteral(R"({"f1":{"id":"f1","filter_name":"First","enabled":"1","where":)"
                                R"([{"openBracket":"0","p1":"indifference","p2":"indexOf",)"
                                R"("p3":"person","closeBracket":"0","p4":"&&"}],)"
                                R"("actions":{"save":"1"}},"f2":{"id":"f2","filter_name":"Two",)"
                                R"("enabled":"1","where":[{"openBracket":"0","p1":"indifference",)"
                                R"("p2":"===","p3":"","closeBracket":"0","p4":"&&"}],)"
                                R"("actions":{}}})"));
    }

    void addingAndDeletingFilters() {
        EventFiltersScreen screen;
        screen.takeMonitor(monitorWithFilters(
            Json{{"a", {{"filter_name", "A"}}}, {"b", Json::object()}, {"c", Json::object()}}));
        // "b" and "c" are empty objects and so are named by their keys.
        QCOMPARE(names(screen), (QStringList{"A", "b", "c"}));
        screen.selectFilter(2);
        screen.deleteFilter(); // the last one: the new last is selected
        QCOMPARE(screen.selected(), 1);
        QCOMPARE(screen.filterName(), QStringLiteral("b"));
        screen.selectFilter(0);
        screen.deleteFilter(); // the first one: the one that followed takes its place
        QCOMPARE(screen.selected(), 0);
        QCOMPARE(screen.filterName(), QStringLiteral("b"));
        // Removing the last filter left sets the selection to -1, the value for nothing selected.
        screen.deleteFilter();
        QCOMPARE(screen.selected(), -1);
        QVERIFY(screen.filterEntries().isEmpty());
        screen.deleteFilter(); // nothing selected: nothing happens

        screen.addFilter();
        QCOMPARE(screen.selected(), 0);
        // Copied out so that it can be compared after the second filter is added, whose id must
        // differ.
        const QString id = screen.filters()[0].id;
        QCOMPARE(id.size(), 5);
        QCOMPARE(screen.filterName(), id);
        screen.addFilter();
        QCOMPARE(screen.selected(), 1);
        QVERIFY(screen.filters()[1].id != id);
    }

    void conditionRows() {
        EventFiltersScreen screen;
        screen.takeMonitor(monitorWithFilters(
            Json{{"f", {{"where", Json::parse(R"([{"p1":"time","p3":"1"},{"p1":"odd","p2":"~"},
                                              {"p1":"reason","p3":"3","p4":"||"}])")}}}}));
        // The hint depends on the field: "time" has its own example, while an unknown field such
        // as "odd" gets the general one.
        QCOMPARE(row(screen, 0).value("hint").toString(), QStringLiteral("e.g. 00:00:00"));
        QCOMPARE(row(screen, 1).value("hint").toString(), QStringLiteral("Value"));
        QCOMPARE(row(screen, 1).value("field").toInt(), -1); // not offered: no selection
        QCOMPARE(row(screen, 1).value("operator").toInt(), -1);
        // The join is shown as a position, 1 for "||".
        QCOMPARE(row(screen, 2).value("join").toInt(), 1);
        QVERIFY(row(screen, 2).value("isLast").toBool());
        QVERIFY(!row(screen, 1).value("isLast").toBool());

        // Removing the middle row keeps the others' values; the last row's join is still saved.
        screen.removeCondition(1);
        QCOMPARE(screen.conditions().size(), 2);
        QCOMPARE(row(screen, 1).value("value").toString(), QStringLiteral("3"));
        // The former third condition is now at index 1 and keeps its "||", although no row follows
        // for it to join.
        QCOMPARE(screen.filters()[0].where[1].p4, QStringLiteral("||"));
        // The hint is worked out from the field now chosen, so it changes with the selection.
        screen.chooseConditionPart(1, QStringLiteral("p1"), 4);
        QCOMPARE(row(screen, 1).value("hint").toString(),
                 QStringLiteral("e.g. Tensorflow, Yolo, built-in"));
        screen.removeCondition(0);
        QVERIFY(!row(screen, 0).value("canRemove").toBool());
        screen.removeCondition(0); // the only condition stays
        QCOMPARE(screen.conditions().size(), 1);
        screen.addCondition();
        // An added condition goes to the end and equals a default-constructed one.
        QCOMPARE(screen.filters()[0].where[1], FilterCondition());
    }

    void actionSelectors() {
        EventFiltersScreen screen;
        screen.takeMonitor(
            monitorWithFilters(Json{{"f", {{"actions", {{"save", "maybe"}, {"webhook", "1"}}}}}}));
        QList<int> indexes;
        // Five selectors come back although a new filter has six actions; "indifference" is set
        // through a setter of its own.
        for (const QVariant &selector : screen.actionSelectors())
            indexes.append(selector.toMap().value("index").toInt());
        // Missing "halt" shows No; a value not offered shows nothing; missing others show
        // Original Choice.
        QCOMPARE(indexes, (QList<int>{0, -1, 1, 0, 0}));
        screen.setIndifference(QStringLiteral("12"));
        screen.chooseAction(QStringLiteral("halt"), 2);
        // Choosing a value adds the missing action after the stored ones, and the unknown "maybe"
        // stays because nobody changed it.
        QCOMPARE(toJsonText(screen.filters()[0].actions),
                 QStringLiteral(R"({"save":"maybe","webhook":"1","indifference":"12",)"
                                R"("halt":"2"})"));
    }

    void layoutBreakpoint() {
        // The limit itself still counts as wide; the narrow layout starts one pixel below it.
        QVERIFY(!EventFiltersScreen::compactAt(700));
        QVERIFY(EventFiltersScreen::compactAt(699));
    }
};

QTEST_MAIN(TestEventFilterRules)
#include "tst_event_filter_rules.moc"
