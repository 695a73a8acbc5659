/*
 * Signs in once, opens the key list, and then taps and types through the form while reading the
 * stored keys back over the same API. The slots run in the order written and build on each other:
 * the key that createsAKey adds is the last one, which the next test edits and the one after
 * deletes. Later tests that need a key of their own save it through the API and go to Logs and
 * back so that the list shows it. Each listing also notes the codes it saw, and the final test
 * searches the log for them.
 */
#include "demo_session.h"
#include "services/korvane_api.h"
#include "support/json_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <optional>

// The "API Keys" destination against the demo server, in a real window: a key is created,
// edited and deleted through the form, and the server is read back beside it.
class TestApiKeysScreen : public QObject, public DemoSession {
    Q_OBJECT

    QStringList codesSeen;

    // The keys as the server stores them, in its order.
    Json storedKeys() {
        // This asks the server anew on each call and says nothing about what the screen shows, so
        // a test that needs both has to wait for each.
        Json keys = awaitTask(
            api->getJson(QStringLiteral("api/") + *api->ke() + QStringLiteral("/list")))["keys"];
        // Codes are noted on each call, so polling adds the same ones many times;
        // noLogLineHoldsAKeyCode drops the repeats.
        for (const Json &key : keys)
            codesSeen.append(fromStd(key["code"].get<std::string>()));
        return keys;
    }

    // Each turn of the poll lists the keys again. The count has to match exactly, and the result
    // is false after ten seconds, so callers wrap it in QVERIFY.
    bool waitForKeyCount(std::size_t count) {
        return QTest::qWaitFor([&] { return storedKeys().size() == count; }, 10000);
    }

    // Taps a tile once the list is loaded; true when the form opens.
    bool openTile(int index) {
        if (!ui->waitGone("apiKeysSpinner", 10000)) // a reload rebuilds the tiles
            return false;
        // Tiles count from 0 in the server's order, so the last key is at its count minus one.
        ui->click(ui->waitFor(QStringLiteral("apiKeyTile_%1").arg(index)));
        return ui->waitFor("apiKeyForm", 10000) != nullptr;
    }

private Q_SLOTS:
    void initTestCase() {
        startSignedIn({.testControl = true});
        // A failed check inside startSignedIn returns from that function alone, so the failure has
        // to be looked for here before ui is used.
        if (QTest::currentTestFailed())
            return;
        ui->click("rail_API Keys");
        // The second tile shows that at least two keys are loaded. Later tests open tile 1 and
        // compare keys 0 and 1.
        QVERIFY(ui->waitFor("apiKeyTile_1", 10000));
        ui->screenshot("api-keys-list");
        checkAccessibility();
    }

    void tileCopiesTheWholeCode() {
        const Json keys = storedKeys();
        // The button's name carries no index, so it is looked up inside the tile and not in the
        // whole window.
        ui->click(ui->find("apiKeyTile_0")->findChild<QQuickItem *>("copyKeyButton"));
        QCOMPARE(QGuiApplication::clipboard()->text(), fromStd(keys[0]["code"].get<std::string>()));
        QVERIFY(ui->waitForText("transientMessage", "Key copied to clipboard"));
        // The tap belongs to the button alone: if it also reached the tile, the form would open.
        QVERIFY(!ui->find("apiKeyForm"));
    }

    void createsAKey() {
        const Json before = storedKeys();
        ui->click("addKeyButton");
        QVERIFY(ui->waitFor("apiKeyForm", 10000));
        QVERIFY(ui->waitForText("apiKeyFormTitle", "New API Key"));
        QCOMPARE(UiDriver::textOf(ui->find("ipField")), QStringLiteral("0.0.0.0"));
        ui->screenshot("api-key-new");
        checkAccessibility();

        // Too short first: the form refuses and says why; then a real address.
        ui->focusAndType("ipField", "1.2.3");
        activate("saveKeyButton");
        QVERIFY(ui->waitForText("ipHelper", "Enter a valid IP (e.g. 0.0.0.0)"));
        // The saved ip is compared with exactly this text further down, so typing has to replace
        // the refused 1.2.3 and not add to it.
        ui->focusAndType("ipField", "192.0.2.7");
        activate("permission_get_logs");
        activate("saveKeyButton");
        QVERIFY(ui->waitGone("apiKeyForm", 10000));
        // The form closing, the server's count and the screen's list are waited for one by one.
        // With two keys before, the count becomes 3 and the new tile is apiKeyTile_2.
        QVERIFY(waitForKeyCount(before.size() + 1));
        QVERIFY(ui->waitFor(QStringLiteral("apiKeyTile_%1").arg(before.size()), 10000));

        const Json keys = storedKeys();
        QCOMPARE(toJsonText(keys[0]), toJsonText(before[0]));
        QCOMPARE(toJsonText(keys[1]), toJsonText(before[1]));
        // A new key is expected at the end, behind the ones that were there.
        const Json created = keys.back();
        QCOMPARE(toJsonText(created["ip"]), toJsonText(Json("192.0.2.7")));
        // The server returns details as JSON text inside a string, so it takes a second parse,
        // although saving sends it as an object.
        const Json details = Json::parse(created["details"].get<std::string>());
        QCOMPARE(toJsonText(details["get_logs"]), toJsonText(Json("1")));
        // A flag nobody touched is stored as "0" and not left out.
        QCOMPARE(toJsonText(details["auth_socket"]), toJsonText(Json("0")));
        ui->screenshot("api-key-created");
    }

    void editsAKeyAndKeepsWhatTheFormDoesNotKnow() {
        // A detail this client does not know, stored by someone else.
        const Json before = storedKeys();
        // The last key is the one createsAKey left behind.
        const int index = int(before.size()) - 1;
        Json record = before.back();
        Json details = Json::parse(record["details"].get<std::string>());
        // From here on details is the expected result, while record still holds the text as it was
        // read.
        details["futureOption"] = Json{{"level", 3}};
        // Saved through the API and not the form. The existing code makes this a change to that
        // key; the count compared below would show it if a key were added instead.
        awaitTask(api->saveApiKey(
            Json{{"code", record["code"]}, {"ip", record["ip"]}, {"details", details}}));
        ui->click("rail_Logs"); // leaving and coming back loads the list again
        ui->click("rail_API Keys");

        QVERIFY(openTile(index));
        QVERIFY(ui->waitForText("apiKeyFormTitle", "Edit API Key"));
        QCOMPARE(UiDriver::textOf(ui->find("formKeyCode")),
                 fromStd(record["code"].get<std::string>()));
        activate("restrictMonitorsSwitch");
        // The switch brings up the monitor table, so its heading has to be waited for before it
        // can be used.
        QVERIFY(ui->waitFor("toggleAll_monitors"));
        activate("toggleAll_monitors");
        ui->screenshot("api-key-edit");
        checkAccessibility();
        activate("saveKeyButton");
        QVERIFY(ui->waitGone("apiKeyForm", 10000));

        const Json after = storedKeys();
        QCOMPARE(after.size(), before.size());
        // Stops before index: the edited key itself is checked member by member below.
        for (int i = 0; i < index; ++i)
            QCOMPARE(toJsonText(after[std::size_t(i)]), toJsonText(before[std::size_t(i)]));
        const Json saved = Json::parse(after.back()["details"].get<std::string>());
        // The number of monitors is read from the server, so the check holds however many the demo
        // has.
        const Json monitors = awaitTask(api->getJson("monitor/" + *api->ke()));
        QCOMPARE(toJsonText(saved["monitorsRestricted"]), toJsonText(Json("1")));
        QCOMPARE(saved["monitorPermissions"]["monitors"].size(), monitors.size());
        // The monitors heading was the one switched on; the untouched column is saved as an empty
        // list.
        QCOMPARE(toJsonText(saved["monitorPermissions"]["video_view"]), toJsonText(Json::array()));
        // Everything but the two edited keys is as it was, in the same order.
        Json rest = saved;
        rest.erase("monitorsRestricted");
        rest.erase("monitorPermissions");
        // The form wrote both members when it made this key, so they have to go from the expected
        // side as well.
        details.erase("monitorsRestricted");
        details.erase("monitorPermissions");
        QCOMPARE(toJsonText(rest), toJsonText(details));
    }

    void deletesAKeyAfterAsking() {
        const Json before = storedKeys();
        const auto code = before.back()["code"].get<std::string>();
        // Right after the save above, on the same screen: the sheet must take the tap.
        QVERIFY(openTile(int(before.size()) - 1));
        activate("deleteKeyButton");
        QVERIFY(ui->waitFor("deleteKeyPrompt"));
        // right(8) gives the last eight characters, or the whole code if it is shorter, just as
        // the prompt does.
        QVERIFY(ui->waitForText("deleteKeyPrompt",
                                QStringLiteral("This permanently removes the key ending …%1.")
                                    .arg(fromStd(code).right(8))));
        ui->screenshot("api-key-delete");
        checkAccessibility();

        ui->click("cancelDeleteButton"); // asks again, and nothing is deleted
        QVERIFY(ui->waitGone("deleteKeyPrompt"));
        // No polling here: after a cancel no request should be under way, so the count is compared
        // at once.
        QCOMPARE(storedKeys().size(), before.size());
        activate("deleteKeyButton");
        ui->click(ui->waitFor("confirmDeleteButton"));
        QVERIFY(ui->waitGone("apiKeyForm", 10000));
        // The same number serves as the new count and as the index of the tile that must vanish:
        // of three keys two are left, and apiKeyTile_2 goes.
        QVERIFY(waitForKeyCount(before.size() - 1));
        QVERIFY(ui->waitGone(QStringLiteral("apiKeyTile_%1").arg(before.size() - 1), 10000));
        const Json after = storedKeys();
        // Bounded by the shorter list, so the deleted last key is not compared, and the others
        // must be unchanged and in the same order.
        for (std::size_t i = 0; i < after.size(); ++i)
            QCOMPARE(toJsonText(after[i]), toJsonText(before[i]));
    }

    void dismissingTheFormChangesNothing() {
        const Json before = storedKeys();
        QVERIFY(openTile(1));
        // A change has to be pending, or the test would pass even if Escape saved the form.
        activate("permission_edit_alarms");
        ui->press(Qt::Key_Escape);
        QVERIFY(ui->waitGone("apiKeyForm"));
        QCOMPARE(toJsonText(storedKeys()), toJsonText(before));
    }

    void aFailedLoadOffersNeitherList_data() {
        QTest::addColumn<QString>("failing");
        // The start of a request path; the test appends the value of api->ke() to it.
        QTest::newRow("monitors") << "monitor/";
        QTest::newRow("permission sets") << "permissions/";
    }

    void aFailedLoadOffersNeitherList() {
        QFETCH(QString, failing);
        // Opened first with both lists, then again while one of them cannot be loaded. The key
        // is restricted to monitors and names a set, so both lists show.
        const auto offered = [&] {
            // The box is looked up again on each call, since the form is closed and reopened in
            // between.
            return ui->find("permissionGroupBox")->property("model").toStringList();
        };
        QVERIFY(openTile(1));
        // There has to be more than "Default" at first, or finding "Default" alone later would
        // prove nothing. The table is checked here for the same reason.
        QVERIFY(offered().size() > 1);
        QVERIFY(ui->find("monitorPermTable"));
        ui->press(Qt::Key_Escape);
        QVERIFY(ui->waitGone("apiKeyForm"));

        // The fault has to be in place before the tile is tapped, because opening the form is what
        // loads the two lists.
        addFault(
            QStringLiteral(R"({"path":"%1%2","status":500,"times":1})").arg(failing, *api->ke()));
        QVERIFY(openTile(1));
        // One failed load empties both lists: if the monitors fail, the sets are not offered
        // either, and the other way round.
        QCOMPARE(offered(), QStringList{"Default"});
        // The key names a set that is no longer on offer, so the box stays blank and does not pass
        // "Default" off as the key's choice.
        QCOMPARE(ui->find("permissionGroupBox")->property("displayText").toString(), QString());
        QVERIFY(ui->find("noMonitorsText"));
        QVERIFY(!ui->find("monitorPermTable"));
        ui->screenshot("api-key-offers-failed");
        ui->press(Qt::Key_Escape);
        QVERIFY(ui->waitGone("apiKeyForm"));
    }

    void aClickedBoxTakesTheKeyboardFocus_data() {
        // A box, and a neighbour whose focus scrolls the form to it without touching it.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("neighbour");
        QTest::addColumn<QByteArray>("state");
        QTest::newRow("permission") << "permission_get_logs"
                                    << "permission_control_monitors" << QByteArray("checked");
        // The id is known once the server has been asked, so {mid} stands in for it until the test
        // replaces it.
        QTest::newRow("monitor cell") << "perm_video_view_{mid}"
                                      << "perm_monitors_{mid}" << QByteArray("checked");
        QTest::newRow("column heading") << "toggleAll_monitor_edit"
                                        << "toggleAll_monitors" << QByteArray("allOn");
    }

    void aClickedBoxTakesTheKeyboardFocus() {
        QFETCH(QString, box);
        QFETCH(QString, neighbour);
        QFETCH(QByteArray, state);
        const QString mid = awaitTask(api->getMonitors()).first().mid();
        box.replace(QStringLiteral("{mid}"), mid);
        neighbour.replace(QStringLiteral("{mid}"), mid);
        QVERIFY(openTile(1)); // restricted to monitors: the table shows
        // Focus starts on the neighbour, so the later checks can tell whether the click really
        // moved it.
        ui->waitFor(neighbour)->forceActiveFocus(Qt::TabFocusReason);
        // The state is compared with its own starting value, so the test works whether the box
        // begins on or off.
        const bool before = ui->waitFor(box)->property(state).toBool();
        // In scene coordinates the box can be compared with a rectangle from the origin to the
        // window's size, and contains() holds just when the whole box is in view.
        const QRectF shown = ui->find(box)->mapRectToScene(ui->find(box)->boundingRect());
        QVERIFY(QRectF(QPointF(), ui->window()->size()).contains(shown)); // scrolled to it

        ui->click(box);
        QVERIFY(QTest::qWaitFor([&] { return ui->find(box)->property(state).toBool() != before; }));
        QVERIFY(ui->find(box)->hasActiveFocus());
        ui->press(Qt::Key_Space); // the clicked box again, not its neighbour
        QVERIFY(QTest::qWaitFor([&] { return ui->find(box)->property(state).toBool() == before; }));
        QVERIFY(ui->find(box)->hasActiveFocus());
        ui->press(Qt::Key_Escape);
        QVERIFY(ui->waitGone("apiKeyForm"));
    }

    void aRunningRequestHoldsEveryAction_data() {
        QTest::addColumn<QString>("request");
        // The value is the last part of the request's path. It also picks the branch in the test
        // and names the screenshot.
        QTest::newRow("save") << "add";
        QTest::newRow("delete") << "delete";
    }

    void aRunningRequestHoldsEveryAction() {
        QFETCH(QString, request);
        // A key of this test's own, whose request the server holds back for a while.
        awaitTask(
            api->saveApiKey(Json{{"code", ""}, {"ip", "0.0.0.0"}, {"details", Json::object()}}));
        // The count includes the key just added, which is therefore at count - 1.
        const std::size_t count = storedKeys().size();
        // The key was saved without the screen's knowledge, so the list has to load again before
        // its tile exists.
        ui->click("rail_Logs");
        ui->click("rail_API Keys");
        QVERIFY(openTile(int(count) - 1));
        // The checks from here to the attempts at closing have to fit into these four seconds,
        // while the request is still running.
        addFault(QStringLiteral(R"({"path":"api/%1/%2","delayMs":4000,"times":1})")
                     .arg(*api->ke(), request));
        if (request == "add") {
            activate("saveKeyButton");
        } else {
            activate("deleteKeyButton");
            ui->click(ui->waitFor("confirmDeleteButton"));
        }
        QVERIFY(QTest::qWaitFor([&] { return !ui->find("saveKeyButton")->isEnabled(); }));
        for (const char *action : {"saveKeyButton", "deleteKeyButton", "closeFormButton"})
            QVERIFY2(!ui->find(action)->isEnabled(), action);
        ui->screenshot("api-key-busy-" + request);
        // Both ways of closing are tried while the request runs, and the form has to survive them.
        ui->press(Qt::Key_Escape);
        ui->click("closeFormButton");
        QVERIFY(ui->find("apiKeyForm"));

        // The form closes once its request is through, and the list shows what it did.
        QVERIFY(ui->waitGone("apiKeyForm", 15000));
        QVERIFY(ui->waitGone("apiKeysSpinner", 10000));
        // With a count of 4, a save leaves 4 keys and tile 3 is the last; a delete leaves 3 and
        // tile 2 is the last. The next index must not exist.
        const std::size_t after = request == "add" ? count : count - 1;
        QVERIFY(ui->waitFor(QStringLiteral("apiKeyTile_%1").arg(after - 1)));
        QVERIFY(!ui->find(QStringLiteral("apiKeyTile_%1").arg(after)));
        // The delete row removes its key by itself, but the save row leaves one behind, which
        // would change the list for the tests that follow.
        if (request == "add")
            awaitTask(api->deleteApiKey(fromStd(storedKeys().back()["code"].get<std::string>())));
    }

    void aRefusedSaveShowsTheServersMessageAndKeepsTheForm() {
        // A key that is deleted elsewhere while its form is open.
        awaitTask(
            api->saveApiKey(Json{{"code", ""}, {"ip", "0.0.0.0"}, {"details", Json::object()}}));
        // Read before the key is deleted, since it gives both the index of the tile and the code
        // to delete.
        const Json keys = storedKeys();
        ui->click("rail_Logs");
        ui->click("rail_API Keys");
        QVERIFY(openTile(int(keys.size()) - 1));
        // Two unsaved changes, a text and a flag, which must both still be there after the
        // refusal.
        ui->focusAndType("ipField", "198.51.100.4");
        activate("permission_get_logs");
        // Deleted through the API, so the open form still holds a code that the server no longer
        // has.
        awaitTask(api->deleteApiKey(fromStd(keys.back()["code"].get<std::string>())));

        activate("saveKeyButton");
        QVERIFY(ui->waitForText("transientMessage", "API key not found.", 10000));
        QVERIFY(ui->find("apiKeyForm"));
        QCOMPARE(UiDriver::textOf(ui->find("ipField")), QStringLiteral("198.51.100.4"));
        QVERIFY(ui->find("permission_get_logs")->property("checked").toBool());
        // The button is held while a request runs, so its return shows that the form can be used
        // again after a refusal.
        QVERIFY(QTest::qWaitFor([&] { return ui->find("saveKeyButton")->isEnabled(); }, 10000));
        ui->screenshot("api-key-save-refused");
        ui->press(Qt::Key_Escape);
        QVERIFY(ui->waitGone("apiKeyForm"));
    }

    void noLogLineHoldsAKeyCode() {
        // Without any codes the loops below would pass and check nothing. Repeats still count at
        // this point. The slot has to stay last so that the codes and log lines of all the other
        // tests are covered.
        QVERIFY(codesSeen.size() > 2);
        codesSeen.removeDuplicates();
        // Whole codes are searched for, so a line that held just the last eight characters of a
        // longer code would not fail the test.
        for (const AppLogRecord &record : ui->app().logger().records()) {
            for (const QString &code : codesSeen)
                QVERIFY2(!record.message.contains(code), qPrintable(record.message));
        }
    }
};

KORVANE_UI_TEST_MAIN(TestApiKeysScreen)
#include "tst_api_keys_screen.moc"
