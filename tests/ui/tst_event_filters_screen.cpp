/*
 * Opens the filters page for monitors of the demo server, edits through the window and reads the
 * stored monitor back. The slots run in declaration order and build on each other: the first
 * monitor starts with one filter, the saving test leaves it with two, and the deleting test needs
 * both. Edits stay in the page until Save, so reading the server tells unsaved changes from saved
 * ones.
 */
#include "demo_session.h"
#include "records/event_filter.h"
#include "records/monitor.h"
#include "services/korvane_api.h"
#include "support/json_text.h"

#include <QTest>
#include <optional>

namespace {

// A monitor record as the server stores it, with its details decoded.
Json withDetails(Json record) {
    // Works on its own copy of the record. "details" must be text holding valid JSON, otherwise
    // the library throws.
    record["details"] = Json::parse(record["details"].get<std::string>());
    return record;
}

} // namespace

// A monitor's event filters page against the demo server, in a real window: filters are edited,
// added and deleted, saved, and read back from the server.
class TestEventFiltersScreen : public QObject, public DemoSession {
    Q_OBJECT

    QList<Monitor> monitors;

    Json storedMonitor(const QString &mid) {
        return withDetails(
            awaitTask(api->getJson(QStringLiteral("monitor/%1/%2").arg(*api->ke(), mid))));
    }

    QQuickItem *openFilters(const Monitor &monitor) {
        // An earlier slot may have left its page open with unsaved edits. Closing it first ensures
        // that later lookups by object name find the new page.
        while (ui->find("eventFiltersScreen"))
            ui->press(Qt::Key_Escape);
        return ui->openPage(QStringLiteral("EventFiltersScreenView"),
                            {{QStringLiteral("monitor"), QVariant::fromValue(monitor)}});
    }

private Q_SLOTS:
    void initTestCase() {
        startSignedIn();
        if (QTest::currentTestFailed())
            return;
        monitors = awaitTask(api->getMonitors());
        // The tests need two monitors: the first with a stored filter, the second without any.
        QVERIFY(monitors.size() >= 2);
    }

    void aMonitorWithoutFilters() {
        openFilters(monitors[1]);
        QVERIFY(ui->waitFor("noFiltersText", 10000));
        QVERIFY(ui->find("selectFilterHint")->isVisible());
        QVERIFY(!ui->find("deleteFilterButton")->isEnabled());
        QVERIFY(ui->waitForText("pageTitle", "Event Filters · " + monitors[1].name()));
        ui->screenshot("event-filters-empty");
        checkAccessibility();
    }

    void aMonitorThatCannotBeFetched() {
        // This monitor is made up here and unknown to the server. The error shows that the page
        // fetches the monitor by its id and does not rely on the record it was given.
        openFilters(Monitor::fromJson(Json{{"mid", "gone"}, {"name", "Gone"}}));
        QVERIFY(ui->waitForText("eventFiltersError", "Monitor gone not found.", 10000));
        QVERIFY(!ui->find("saveFiltersButton"));
    }

    void editsAddsAndSavesFilters() {
        const Monitor &monitor = monitors[0];
        const Json before = storedMonitor(monitor.mid());
        // Serves as the expected state later: the filter's id, its first condition and its actions
        // must come through the edit.
        const QList<EventFilter> stored = parseDetectorFilters(before["details"]);
        QCOMPARE(stored.size(), 1);

        openFilters(monitor);
        QVERIFY(ui->waitFor("filterEntry_0", 10000));
        QVERIFY(ui->waitForText("filterNameField", stored[0].filterName));
        ui->screenshot("event-filters-loaded");
        checkAccessibility();

        // The stored filter: renamed, a second condition with a value, an action.
        ui->focusAndType("filterNameField", "Small motion");
        QVERIFY(ui->waitForText("filterEntry_0", "Small motion"));
        ui->click("addConditionButton");
        QVERIFY(ui->waitFor("value_1"));
        // The last row has nothing after it to join, so its selector is disabled, while the row
        // before it now has a use for its own.
        QVERIFY(!ui->find("join_1")->isEnabled());
        QVERIFY(ui->find("join_0")->isEnabled());
        activate("field_1", Qt::Key_Down); // Indifference -> Region Name
        ui->focusAndType("value_1", "Door");
        activate("action_save", Qt::Key_Down);

        // A new filter, selected at once and named by its id, then switched off.
        ui->click("addFilterButton");
        QVERIFY(ui->waitFor("filterEntry_1"));
        const QString newName = UiDriver::textOf(ui->find("filterNameField"));
        QCOMPARE(newName.size(), 5);
        // The list entry and the name field must both show the generated id.
        QCOMPARE(UiDriver::textOf(ui->find("filterEntry_1")), newName);
        activate("filterEnabledSwitch", Qt::Key_Space);
        ui->screenshot("event-filters-edited");
        checkAccessibility();

        ui->click("saveFiltersButton");
        // The server is read after this message, as the save may still be running before it.
        QVERIFY(ui->waitForText("transientMessage", "Event filters saved.", 10000));

        const Json after = storedMonitor(monitor.mid());
        const Json filters = Json::parse(after["details"]["detector_filters"].get<std::string>());
        // Filters are stored under their ids, so the renamed one is still found under the old key.
        const std::string oldId = toStd(stored[0].id);
        QCOMPARE(filters.size(), std::size_t(2));
        QCOMPARE(toJsonText(filters[oldId]["filter_name"]), QStringLiteral(R"("Small motion")"));
        QCOMPARE(toJsonText(filters[oldId]["where"][0]), toJsonText(stored[0].where[0].toJson()));
        QCOMPARE(toJsonText(filters[oldId]["where"][1]),
                 QStringLiteral(R"({"openBracket":"0","p1":"name","p2":"===","p3":"Door",)"
                                R"("closeBracket":"0","p4":"&&"})"));
        // Built from the stored actions with one value replaced, so a lost or altered other action
        // fails the comparison.
        Json actions = stored[0].actions;
        actions["save"] = "1";
        QCOMPARE(toJsonText(filters[oldId]["actions"]), toJsonText(actions));
        // The new filter comes second because filters are saved in list order. Dereferencing the
        // iterator gives the value, not its key.
        const Json added = *std::next(filters.begin());
        QCOMPARE(toJsonText(added["id"]), toJsonText(toStd(newName)));
        QCOMPARE(toJsonText(added["enabled"]), QStringLiteral(R"("0")"));

        // Everything else of the monitor is as it was.
        Json rest = after;
        // The filters are taken out of both copies, so the remaining text must match exactly,
        // including other details.
        Json restBefore = before;
        rest["details"].erase("detector_filters");
        restBefore["details"].erase("detector_filters");
        QCOMPARE(toJsonText(rest), toJsonText(restBefore));
    }

    void deletingFollowsTheNextFilter() {
        openFilters(monitors[0]);
        QVERIFY(ui->waitFor("filterEntry_1", 10000));
        ui->click("filterEntry_0");
        // Read before the deletion, because the entry then moves up and filterEntry_1 is gone.
        const QString second = UiDriver::textOf(ui->find("filterEntry_1"));
        ui->click("deleteFilterButton");
        QVERIFY(ui->waitGone("filterEntry_1"));
        QVERIFY(ui->waitForText("filterNameField", second));
        // No click on an entry is needed in between, since the filter that moved up is already
        // selected.
        ui->click("deleteFilterButton");
        QVERIFY(ui->waitFor("noFiltersText"));
        QVERIFY(ui->find("selectFilterHint")->isVisible());
        // Nothing reaches the server before Save.
        QCOMPARE(parseDetectorFilters(storedMonitor(monitors[0].mid())["details"]).size(), 2);
    }

    void theListMovesAboveTheDetailWhenNarrow() {
        openFilters(monitors[0]);
        QQuickItem *list = ui->waitFor("filterList", 10000);
        QVERIFY(list);
        QQuickItem *page = ui->find("eventFiltersScreen");
        // The width the window has beyond the page, given a window 1280 wide. If the page were
        // 1200 wide, this would be 80, and a window of 780 would give a page of 700.
        const int besidePage = 1280 - int(page->width());
        ui->resize(700 + besidePage, 900);
        QVERIFY(QTest::qWaitFor([&] { return page->width() == 700; }));
        // At 700 the list is still a column of fixed width beside the detail; one pixel less and
        // it takes the full width of the page.
        QVERIFY(QTest::qWaitFor([&] { return list->width() == 220; }));
        ui->resize(699 + besidePage, 900);
        QVERIFY(QTest::qWaitFor([&] { return page->width() == 699; }));
        QVERIFY(QTest::qWaitFor([&] { return list->width() == 699; }));
        ui->screenshot("event-filters-narrow");
        // Returns to the width that the calculation above takes for granted.
        ui->resize(1280, 900);
    }
};

KORVANE_UI_TEST_MAIN(TestEventFiltersScreen)
#include "tst_event_filters_screen.moc"
