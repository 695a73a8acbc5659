/*
 * Drives the forms for sub-accounts and permission sets through a real window and compares what
 * the server holds before and after each step. Qt Test runs the slots in the order they are
 * declared, and they build on each other: the account added first is then edited and deleted, and
 * the same goes for the permission set. Moving or skipping one breaks those after it. The tests
 * find their record as the last in the list, and some expect the tab that the test before left
 * open. The ui and api objects come from the DemoSession base.
 */
#include "demo_session.h"
#include "records/sub_account.h"
#include "screens/admin/monitor_permissions.h"
#include "services/korvane_api.h"
#include "support/json_text.h"

#include <QTest>
#include <optional>

namespace {

// A stored record's details, which the server lists as JSON text.
Json detailsOf(const Json &record) {
    // Needs the value to be a string, which is why storedAccounts() turns its details back into
    // text: accounts and sets can then be read the same way.
    return Json::parse(record["details"].get<std::string>());
}

// The details without the keys a save was meant to change.
QString without(Json details, std::initializer_list<const char *> keys) {
    // Works on the copy taken by value, so the caller's details stay whole for later comparisons.
    for (const char *key : keys)
        details.erase(key);
    return toJsonText(details);
}

// Shared by the tests that type a password and by the last one, which searches the log for it. It
// has to be a text that would not turn up in a log line by chance.
const QString typedPassword = QStringLiteral("Ov3rTheW@ll-91");

} // namespace

// The "Users" destination against the demo server, in a real window: sub-accounts and permission
// sets are created, edited and deleted through their forms, and the server is read back beside.
class TestUsersScreen : public QObject, public DemoSession {
    Q_OBJECT

    // As the server lists them, with details as text.
    Json storedAccounts() {
        // Asks the server anew on each call, so a value taken before an action and one taken after
        // it can be compared.
        Json accounts = Json::array();
        for (const SubAccount &account : awaitTask(api->getSubAccounts()))
            accounts.push_back(Json{{"uid", toStd(account.uid())},
                                    {"mail", toStd(account.mail())},
                                    {"details", toStd(toJsonText(account.details()))}});
        return accounts;
    }
    // Reads the raw reply instead of parsed records, so that nothing is tidied up on the way. ke()
    // is dereferenced, so a sign-in must have come first.
    Json storedSets() {
        return awaitTask(api->getJson(QStringLiteral("permissions/") + *api->ke()))["permissions"];
    }
    // Every monitor's id in the order the forms list them: by name.
    Json monitorIds() {
        // Sorted the same way as in the forms, because "toggle all" saves the ids in the order
        // shown and the tests compare lists as text.
        Json ids = Json::array();
        for (const Monitor &monitor : sortedByName(awaitTask(api->getMonitors())))
            ids.push_back(toStd(monitor.mid()));
        return ids;
    }

    // Leaving the destination and coming back loads both lists again.
    void reopenUsers(bool permissions) {
        // Needed after a test has changed a record directly through the api, which the lists on
        // screen do not show until they are loaded again.
        ui->click("rail_Logs");
        ui->click("rail_Users");
        if (permissions)
            ui->click(ui->waitFor("permissionsTabButton"));
    }

    // Waits for the spinner to go before looking for the tile, so that the click lands on the
    // loaded list. Returns false if the spinner stays or the form does not open within the 10
    // seconds given to each.
    bool openTile(const QString &name, const QString &spinner, const QString &form) {
        if (!ui->waitGone(spinner, 10000))
            return false;
        ui->click(ui->waitFor(name, 10000));
        return ui->waitFor(form, 10000) != nullptr;
    }

private Q_SLOTS:
    void initTestCase() {
        startSignedIn({.testControl = true});
        // A failed check inside startSignedIn() ends only that function, not this one. Without
        // this test the code below would go on with no usable session.
        if (QTest::currentTestFailed())
            return;
        ui->click("rail_Users");
        // Waiting for the second tile shows that the list has arrived and holds at least two
        // accounts.
        QVERIFY(ui->waitFor("accountTile_1", 10000));
        // Tiles stand in the server's order, which lets the later tests work out a tile's number
        // from the stored list.
        QCOMPARE(UiDriver::textOf(ui->find("accountTile_0")),
                 fromStd(storedAccounts()[0]["mail"].get<std::string>()));
        ui->screenshot("users-sub-accounts");
        checkAccessibility();
    }

    void addsASubAccountWithAGroup() {
        // Its size is also the index of the tile to come: with two accounts, the new one is
        // accountTile_2.
        const Json before = storedAccounts();
        ui->click("subAccountAddButton");
        QVERIFY(ui->waitFor("subAccountForm", 10000));
        QVERIFY(ui->waitForText("subAccountFormTitle", "Add Sub-Account"));
        checkAccessibility();

        // Both fields are still empty, so this save is refused by the form and both errors appear
        // together.
        activateSave();
        QVERIFY(ui->waitForText("mailError", "Email is required"));
        QVERIFY(ui->waitForText("passwordError", "Password is required"));
        ui->focusAndType("mailField", "  night@korvane.local ");
        ui->focusAndType("passwordField", typedPassword);
        // One extra character makes the repetition differ; it is put right further down, and the
        // same form is then saved.
        ui->focusAndType("passwordAgainField", typedPassword + "x");
        activateSave();
        QVERIFY(ui->waitForText("transientMessage", "Passwords do not match."));
        ui->focusAndType("passwordAgainField", typedPassword);
        activate("permissionGroupBox", Qt::Key_Down); // Default -> the first set
        // The picker lists the sets in the server's order after its default row, so one step down
        // has to show the set at index 0.
        const Json firstSet = storedSets()[0];
        QCOMPARE(ui->find("permissionGroupBox")->property("displayText").toString(),
                 fromStd(firstSet["name"].get<std::string>()));
        ui->screenshot("users-sub-account-new");
        activateSave();
        QVERIFY(ui->waitGone("subAccountForm", 10000));
        QVERIFY(ui->waitFor(QStringLiteral("accountTile_%1").arg(before.size()), 10000));

        const Json after = storedAccounts();
        QCOMPARE(after.size(), before.size() + 1);
        const Json added = after.back();
        // The spaces typed around the address must not reach the server.
        QCOMPARE(toJsonText(added["mail"]), QStringLiteral(R"("night@korvane.local")"));
        const Json details = detailsOf(added);
        const Json setDetails = detailsOf(firstSet);
        QCOMPARE(toJsonText(details["permissionSet"]), toJsonText(firstSet["name"]));
        // Two privileges and two monitor lists stand for the whole set, showing that a choice
        // copies both kinds into the account.
        for (const char *key : {"allmonitors", "view_logs", "monitors", "video_view"})
            QCOMPARE(toJsonText(details[key]), toJsonText(setDetails[key]));
    }

    void editsASubAccountAndKeepsWhatTheFormDoesNotKnow() {
        Json accounts = storedAccounts();
        const int index = int(accounts.size()) - 1;
        Json details = detailsOf(accounts.back());
        // Prepares a record the form cannot fully show: a key it does not know, and a view_logs
        // value other than the "0" and "1" it offers.
        details["futureOption"] = Json{{"level", 3}};
        details["view_logs"] = "2";
        // Goes straight to the server, past the window, so the list on screen is out of date until
        // reopenUsers() loads it again.
        awaitTask(api->updateSubAccount(Json{{"mail", accounts.back()["mail"]},
                                             {"details", details},
                                             {"uid", accounts.back()["uid"]}}));
        reopenUsers(false);
        QVERIFY(openTile(QStringLiteral("accountTile_%1").arg(index), "subAccountSpinner",
                         "subAccountForm"));
        QVERIFY(ui->waitForText("subAccountFormTitle", "Edit Sub-Account"));
        // With no matching choice the box shows none, instead of falling back to one that a save
        // would then write.
        QCOMPARE(ui->find("privilege_view_logs")->property("currentIndex").toInt(), -1);
        // One step down takes the privilege from "0" to "1", which is the value looked for after
        // the save.
        activate("privilege_user_change", Qt::Key_Down);
        activate("toggleAll_video_delete", Qt::Key_Space);
        ui->screenshot("users-sub-account-edit");
        checkAccessibility();
        activateSave();
        QVERIFY(ui->waitGone("subAccountForm", 10000));

        const Json after = storedAccounts();
        QCOMPARE(after.size(), accounts.size());
        const Json saved = detailsOf(after.back());
        QCOMPARE(toJsonText(saved["user_change"]), QStringLiteral(R"("1")"));
        QCOMPARE(toJsonText(saved["video_delete"]), toJsonText(monitorIds()));
        // The box was left alone, so the value it could not show goes back as it was.
        QCOMPARE(toJsonText(saved["view_logs"]), QStringLiteral(R"("2")"));
        // Apart from the two entries changed in the form, the details must match what was stored,
        // the unknown key and the key order included.
        QCOMPARE(without(saved, {"user_change", "video_delete"}),
                 without(details, {"user_change", "video_delete"}));
        // The accounts before the edited one must not have changed, neither in details nor in
        // address or uid.
        for (int i = 0; i < index; ++i)
            QCOMPARE(toJsonText(after[std::size_t(i)]), toJsonText(accounts[std::size_t(i)]));
    }

    // Deletes the account that the first test added, so the accounts are back to their number at
    // the start.
    void deletesASubAccountAfterAsking() {
        const Json before = storedAccounts();
        const int index = int(before.size()) - 1;
        QVERIFY(openTile(QStringLiteral("accountTile_%1").arg(index), "subAccountSpinner",
                         "subAccountForm"));
        activate("deleteAccountButton", Qt::Key_Space);
        QVERIFY(ui->waitForText("deleteAccountPrompt",
                                "This permanently removes \"night@korvane.local\"."));
        ui->screenshot("users-sub-account-delete");
        // Cancelling closes the prompt but leaves the form open: the delete button is used again
        // below without opening the tile a second time.
        ui->click("cancelDeleteButton");
        QVERIFY(ui->waitGone("deleteAccountPrompt"));
        QCOMPARE(storedAccounts().size(), before.size());
        activate("deleteAccountButton", Qt::Key_Space);
        ui->click(ui->waitFor("confirmDeleteButton"));
        QVERIFY(ui->waitGone("subAccountForm", 10000));
        // The form closing is not enough; the tile has to go as well, which shows that the list
        // was updated.
        QVERIFY(ui->waitGone(QStringLiteral("accountTile_%1").arg(index), 10000));
        QCOMPARE(storedAccounts().size(), before.size() - 1);
    }

    void aRefusedSaveShowsTheServersMessageAndKeepsTheForm() {
        const Json before = storedAccounts();
        ui->click("subAccountAddButton");
        QVERIFY(ui->waitFor("subAccountForm", 10000));
        // Takes the address of an existing account, so the form finds nothing wrong and the
        // refusal has to come from the server.
        ui->focusAndType("mailField", fromStd(before[0]["mail"].get<std::string>()));
        ui->focusAndType("passwordField", typedPassword);
        ui->focusAndType("passwordAgainField", typedPassword);
        // Held back for a while: until the refusal comes the form cannot be closed either.
        addFault(QStringLiteral(R"({"path":"admin/accounts/%1/register","delayMs":4000,"times":1})")
                     .arg(*api->ke()));
        activateSave();
        // The disabled button is the sign that the save is running. It has to be waited for, or
        // the checks below might run before the request has begun.
        QVERIFY(QTest::qWaitFor([&] { return !ui->find("saveAccountButton")->isEnabled(); }));
        QVERIFY(!ui->find("closeFormButton")->isEnabled());
        ui->press(Qt::Key_Escape);
        QVERIFY(ui->find("subAccountForm"));
        // The wait of 10000 ms has to stay well above the 4000 ms by which the answer is held
        // back.
        QVERIFY(
            ui->waitForText("transientMessage", "That e-mail address is already in use.", 10000));
        QVERIFY(ui->find("subAccountForm"));
        QCOMPARE(UiDriver::textOf(ui->find("passwordField")), typedPassword);
        // Once the refusal has been dealt with the form is usable again, so the user can correct
        // the address without typing the rest anew.
        QVERIFY(QTest::qWaitFor([&] { return ui->find("saveAccountButton")->isEnabled(); }));
        QCOMPARE(storedAccounts().size(), before.size());
        // The same key that did nothing during the save closes the form now.
        ui->press(Qt::Key_Escape);
        QVERIFY(ui->waitGone("subAccountForm"));
    }

    void createsAPermissionSet() {
        // The next two tests rely on the window staying on this tab or coming back to it.
        ui->click("permissionsTabButton");
        QVERIFY(ui->waitFor("permissionSetTile_1", 10000));
        ui->screenshot("users-permission-sets");
        checkAccessibility();
        const Json before = storedSets();
        ui->click("permissionSetAddButton");
        QVERIFY(ui->waitFor("permissionSetForm", 10000));
        QVERIFY(ui->waitForText("permissionSetFormTitle", "New Permission Set"));
        activate("saveSetButton", Qt::Key_Space);
        QVERIFY(ui->waitForText("nameError", "Name is required"));
        ui->focusAndType("setNameField", "  Night shift ");
        activate("privilege_view_logs", Qt::Key_Down);
        activate("toggleAll_monitors", Qt::Key_Space);
        ui->screenshot("users-permission-set-new");
        checkAccessibility();
        activate("saveSetButton", Qt::Key_Space);
        QVERIFY(ui->waitGone("permissionSetForm", 10000));
        QVERIFY(ui->waitFor(QStringLiteral("permissionSetTile_%1").arg(before.size()), 10000));

        const Json after = storedSets();
        QCOMPARE(after.size(), before.size() + 1);
        QCOMPARE(toJsonText(after.back()["name"]), QStringLiteral(R"("Night shift")"));
        // All nine entries are written, though the test touched just two: view_logs, and the
        // monitors list, which is filled in at %1. Comparing text also fixes their order.
        QCOMPARE(toJsonText(detailsOf(after.back())),
                 QStringLiteral(R"({"allmonitors":"0","monitor_create":"0","user_change":"0",)"
                                R"("view_logs":"1","edit_permissions":"0","monitors":%1,)"
                                R"("monitor_edit":[],"video_view":[],"video_delete":[]})")
                     .arg(toJsonText(monitorIds())));
    }

    void savingASetUnchangedDropsApiKeyFlagsAndKeepsOtherKeys() {
        // Two flags of an API key and a key no form knows, as another client may store them.
        Json sets = storedSets();
        // Worked out before the set is changed, and still right afterwards, as the save below uses
        // the name the last set already has.
        const int index = int(sets.size()) - 1;
        const Json details = detailsOf(sets.back());
        Json stored = details;
        // The two flags stand on either side of the unknown key, so dropping them must not take
        // "note" with it.
        stored["get_monitors"] = "1";
        stored["note"] = Json::array({1, "two"});
        stored["get_logs"] = "1";
        awaitTask(api->savePermissionSet(QStringLiteral("Night shift"), stored));
        reopenUsers(true);
        QVERIFY(openTile(QStringLiteral("permissionSetTile_%1").arg(index), "permissionSetSpinner",
                         "permissionSetForm"));
        QVERIFY(ui->waitForText("permissionSetFormTitle", "Edit Permission Set"));
        // The name cannot be changed once the set exists, so the field is disabled and a helper
        // text is shown with it.
        QVERIFY(!ui->find("setNameField")->isEnabled());
        QVERIFY(ui->find("nameHelper")->isVisible());
        ui->screenshot("users-permission-set-edit");
        activate("saveSetButton", Qt::Key_Space);
        QVERIFY(ui->waitGone("permissionSetForm", 10000));

        const Json after = storedSets();
        QCOMPARE(toJsonText(after.back()["name"]), QStringLiteral(R"("Night shift")"));
        // Starts from the details before the additions: the two flags must be gone after a save in
        // which nothing was edited, while "note" remains at the end.
        Json expected = details;
        expected["note"] = Json::array({1, "two"});
        QCOMPARE(toJsonText(detailsOf(after.back())), toJsonText(expected));
    }

    void deletesAPermissionSetAfterAsking() {
        const Json before = storedSets();
        const int index = int(before.size()) - 1;
        QVERIFY(openTile(QStringLiteral("permissionSetTile_%1").arg(index), "permissionSetSpinner",
                         "permissionSetForm"));
        activate("deleteSetButton", Qt::Key_Space);
        QVERIFY(ui->waitForText("deleteSetPrompt", "This permanently removes \"Night shift\"."));
        ui->press(Qt::Key_Escape); // dismissing is Cancel
        QVERIFY(ui->waitGone("deleteSetPrompt"));
        QCOMPARE(storedSets().size(), before.size());
        activate("deleteSetButton", Qt::Key_Space);
        // The prompt was dismissed once with nothing deleted, so the set goes only after this
        // second, confirmed request.
        ui->click(ui->waitFor("confirmDeleteButton"));
        QVERIFY(ui->waitGone("permissionSetForm", 10000));
        QVERIFY(ui->waitGone(QStringLiteral("permissionSetTile_%1").arg(index), 10000));
        // Compares whole records, so the remaining sets must be the same ones in the same order,
        // not just one fewer.
        QCOMPARE(toJsonText(storedSets()), toJsonText(Json(before.begin(), before.end() - 1)));
    }

    // Switching between tabs must show the lists already loaded. A spinner at the end would mean
    // that the sets were being fetched again.
    void tabsKeepTheirLists() {
        ui->click("subAccountsTabButton");
        QVERIFY(ui->waitFor("accountTile_0"));
        ui->click("permissionsTabButton");
        QVERIFY(ui->waitFor("permissionSetTile_0"));
        QVERIFY(!ui->find("permissionSetSpinner"));
    }

    // Has to stay the last test, since it searches what the earlier ones logged while they typed
    // and sent the password. Run alone, it would have no such lines to search.
    void noLogLineHoldsThePassword() {
        // On a failure the line at fault is printed, which tells where the password got into the
        // log.
        for (const AppLogRecord &record : ui->app().logger().records())
            QVERIFY2(!record.message.contains(typedPassword), qPrintable(record.message));
    }

private:
    // Presses the save button of the sub-account form by keyboard; the permission-set form has a
    // button of its own, saveSetButton.
    void activateSave() { activate("saveAccountButton", Qt::Key_Space); }
};

KORVANE_UI_TEST_MAIN(TestUsersScreen)
#include "tst_users_screen.moc"
