/*
 * Checks how the sub-account and permission-set forms turn stored JSON and typed input into the
 * records they save, and how tiles sum a record up. Helpers parse JSON literals into records and
 * reduce the forms' rows to plain lists. A test builds a form, drives its setters and compares the
 * outcome, often as JSON text, so key order and the difference between 1 and "1" count too. The
 * forms share one API object, which initTestCase() creates before the tests run. Tests with table
 * rows take them from the slot of the same name ending in _data.
 */
#include "await.h"
#include "records/monitor.h"
#include "records/permission_set.h"
#include "records/sub_account.h"
#include "screens/admin/account_privileges.h"
#include "screens/admin/permission_set_form.h"
#include "screens/admin/permissions_tab.h"
#include "screens/admin/sub_account_form.h"
#include "screens/admin/sub_accounts_tab.h"
#include "services/app_logger.h"
#include "services/korvane_api.h"
#include "sign_in_answer.h"
#include "support/json_text.h"
#include "test_http_server.h"

#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>
#include <optional>

namespace {

SubAccount accountFrom(const char *text) {
    return SubAccount::fromJson(Json::parse(text));
}

PermissionSet setFrom(const char *text) {
    return PermissionSet::fromJson(Json::parse(text));
}

// Keeps the order of the list given. A test names as few monitors as it needs, since the forms
// also have to cope with stored ids that match no listed monitor.
QList<Monitor> monitors(std::initializer_list<std::pair<const char *, const char *>> list) {
    QList<Monitor> result;
    for (const auto &[mid, name] : list)
        result.append(Monitor::fromJson(Json{{"mid", mid}, {"name", name}}));
    return result;
}

// The five privilege values in list order.
QStringList privilegeValues(const QVariantList &rows, const PrivilegeValues &values) {
    // The rows give the order and the keys, while the raw text comes from the values object. That
    // way a stored value the form does not offer, such as "x", is still seen as it is.
    QStringList list;
    for (const QVariant &row : rows)
        list.append(values.value(row.toMap().value(QStringLiteral("key")).toString()));
    return list;
}

// Takes the selected index of each row, where -1 stands for a stored value that is not among those
// offered. A row without a "choice" entry would read as 0, the same as a privilege that is off.
QList<int> choices(const QVariantList &rows) {
    QList<int> list;
    for (const QVariant &row : rows)
        list.append(row.toMap().value(QStringLiteral("choice")).toInt());
    return list;
}

// Two sets share the name "Viewers" so that a lookup by name has to pick one. The first also mixes
// "0" with the number 1, holds a numeric monitor id and has text where a list belongs. In the
// form's picker these sets are rows 1 to 3, because row 0 is the default without a set.
const QList<PermissionSet> loadedSets() {
    return {setFrom(R"({"name":"Viewers","details":{"allmonitors":"0","view_logs":1,
                "monitors":["b",3],"video_view":["b"],"monitor_edit":"nope"}})"),
            setFrom(R"({"name":"Viewers","details":{"allmonitors":"1"}})"),
            setFrom(R"({"name":"Operators","details":{"allmonitors":"1","monitor_create":"1",
                "user_change":"1","view_logs":"1","edit_permissions":"1","monitors":["a"]}})")};
}

} // namespace

// The sub-account and permission-set forms and tiles without a window: nothing here reaches a
// server (the few saves tried are refused before a request) but a loopback one for a running save.
class TestUserAdminRules : public QObject {
    Q_OBJECT

    AppLogger logger;
    QNetworkAccessManager network;
    // Empty until initTestCase() fills it. Being declared after the logger and the network manager
    // it is built from, it is destroyed before them.
    std::optional<KorvaneApi> api;

    // Passing std::nullopt as the account gives a form for adding, a record gives one for editing.
    // The api is dereferenced here, so this must not be called before initTestCase() has run.
    std::unique_ptr<SubAccountForm> accountForm(std::optional<SubAccount> account,
                                                QList<Monitor> listed = {},
                                                QList<PermissionSet> sets = {}) {
        return std::make_unique<SubAccountForm>(*api, std::move(account), std::move(listed),
                                                std::move(sets));
    }

private Q_SLOTS:
    // Qt Test runs this slot once before the first test function, which is what makes the
    // unchecked *api in the tests valid.
    void initTestCase() { api.emplace(logger, network); }

    // A new record writes all privileges and lists, even untouched ones, as "0" and []. The
    // address is trimmed, but the passwords keep their outer spaces, since a space can be part of
    // a password.
    void newSubAccountRecord() {
        auto added = accountForm(std::nullopt, monitors({{"a", "A"}}), loadedSets());
        QVERIFY(!added->isEdit());
        QCOMPARE(added->passwordLabel(), QStringLiteral("Password"));
        added->setMail(QStringLiteral("  new@site.test "));
        added->setPassword(QStringLiteral(" s3cret "));
        added->setPasswordAgain(QStringLiteral(" s3cret "));
        added->setPrivilege(QStringLiteral("view_logs"), 1);
        added->setMonitorPermission(QStringLiteral("video_view"), QStringLiteral("a"), true);
        // There is no "uid" key here, as the account does not exist yet. Compare the edited record
        // below, which ends with one.
        QCOMPARE(toJsonText(added->saveRecord()),
                 QStringLiteral(
                     R"({"mail":"new@site.test","details":{"permissionSet":"","allmonitors":"0",)"
                     R"("monitor_create":"0","user_change":"0","view_logs":"1",)"
                     R"("edit_permissions":"0","monitors":[],"monitor_edit":[],)"
                     R"("video_view":["a"],"video_delete":[]},"pass":" s3cret ",)"
                     R"("password_again":" s3cret "})"));
    }

    void editedSubAccountRecordKeepsUnknownEntries() {
        // Stored out of order, with a privilege value the form does not offer and keys it does
        // not know; its group names no loaded set.
        auto edited = accountForm(accountFrom(R"({"uid":"u1","mail":"old@site.test","details":{
            "note":{"a":[1]},"video_delete":["a"],"view_logs":"maybe","permissionSet":"Gone",
            "allmonitors":1,"monitors":["a","a",7],"extra":"kept"}})"),
                                  monitors({{"a", "A"}}), loadedSets());
        QVERIFY(edited->isEdit());
        QCOMPARE(edited->passwordLabel(), QStringLiteral("New Password (leave blank to keep)"));
        // No row can be selected for "Gone", yet the name itself has to survive the save, as the
        // record below shows.
        QCOMPARE(edited->permissionSetIndex(), -1);
        // The rows run allmonitors, monitor_create, user_change, view_logs, edit_permissions. The
        // number 1 counts as on, the two absent keys read as 0, and "maybe" gives -1.
        QCOMPARE(choices(edited->privileges()), (QList<int>{1, 0, 0, -1, 0}));
        // Known keys come first in the form's own order, then the unknown ones in their stored
        // order: "note" before "extra". The monitor list ["a","a",7] becomes ["a","7"], with the
        // duplicate dropped and the number turned into text. With both password fields blank there
        // is no password key at all.
        QCOMPARE(
            toJsonText(edited->saveRecord()),
            QStringLiteral(R"({"mail":"old@site.test","details":{"permissionSet":"Gone",)"
                           R"("allmonitors":"1","monitor_create":"0","user_change":"0",)"
                           R"("view_logs":"maybe","edit_permissions":"0","monitors":["a","7"],)"
                           R"("monitor_edit":[],"video_view":[],"video_delete":["a"],)"
                           R"("note":{"a":[1]},"extra":"kept"},"uid":"u1"})"));
        // A password turns into both keys, after the details and before the uid.
        edited->setPassword(QStringLiteral("   "));
        edited->setPasswordAgain(QStringLiteral("   "));
        // Held in a named variable because items() in the loop below only refers to the object,
        // which must outlive the loop.
        const Json record = edited->saveRecord();
        QStringList keys;
        for (const auto &[key, value] : record.items())
            keys.append(fromStd(key));
        QCOMPARE(keys, (QStringList{"mail", "details", "pass", "password_again", "uid"}));
        // Three spaces are a password, not a blank field: only a truly empty entry means that the
        // old password stays.
        QCOMPARE(toJsonText(record["pass"]), QStringLiteral(R"("   ")"));
    }

    // An account that names a loaded set shows that set's monitor lists when opened, but its own
    // privileges. The stored values contradict the set on purpose, so the source of each result
    // can be told.
    void namedSetGivesMonitorListsButNotPrivileges() {
        auto edited = accountForm(accountFrom(R"({"uid":"u","mail":"m","details":{
            "permissionSet":"Viewers","allmonitors":"1","view_logs":"0",
            "monitors":["z"],"video_delete":["z"]}})"),
                                  monitors({{"a", "A"}, {"b", "B"}}), loadedSets());
        // Row 1 is the first "Viewers" set. The second set of that name, in row 2, is not picked.
        QCOMPARE(edited->permissionSetIndex(), 1);
        // The set has allmonitors "0" and view_logs 1, the account the reverse. The result follows
        // the account.
        QCOMPARE(choices(edited->privileges()), (QList<int>{1, 0, 0, 0, 0}));
        // The first set of that name wins; its text "nope" is no list; the account keeps its own
        // list for a name the set lacks.
        QCOMPARE(toJsonText(edited->monitorPerms().toJson()),
                 QStringLiteral(R"({"monitors":["b","3"],"monitor_edit":[],"video_view":["b"],)"
                                R"("video_delete":["z"]})"));
    }

    void applyPermissionSet_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("privileges");
        QTest::addColumn<QString>("perms");
        // The lists the form holds just before a choice is made, and so what must remain when the
        // choice does not touch them.
        const QString own = R"({"monitors":["a"],"monitor_edit":["a"],"video_view":[],)"
                            R"("video_delete":[]})";
        // Row 0 clears the group name and nothing else. Even the odd value "x" stays, so going
        // back to the default does not take rights away.
        QTest::newRow("default changes only the name")
            << 0 << "" << QStringList{"1", "1", "0", "x", "0"} << own;
        // Here the privileges are overwritten too, unlike on opening. The first "Viewers" set
        // lacks monitor_create, user_change and edit_permissions, so these become "0" and the
        // account's former "1" for monitor_create is lost.
        QTest::newRow("set replaces all, missing keys are 0")
            << 1 << "Viewers" << QStringList{"0", "0", "0", "1", "0"}
            << R"({"monitors":["b","3"],"monitor_edit":[],"video_view":["b"],"video_delete":[]})";
        // "Operators" has no monitor_edit list, so the account's ["a"] is emptied. Choosing a set
        // clears the lists it lacks, whereas opening an account keeps them.
        QTest::newRow("another set") << 3 << "Operators" << QStringList{"1", "1", "1", "1", "1"}
                                     << R"({"monitors":["a"],"monitor_edit":[],"video_view":[],)"
                                        R"("video_delete":[]})";
    }

    // Each table row runs with a freshly built form, so no choice carries over into the next row.
    void applyPermissionSet() {
        QFETCH(int, choice);
        QFETCH(QString, group);
        QFETCH(QStringList, privileges);
        QFETCH(QString, perms);
        auto edited = accountForm(accountFrom(R"({"uid":"u","mail":"m","details":{
            "permissionSet":"Operators","allmonitors":"1","monitor_create":"1","view_logs":"x",
            "monitors":["a"],"monitor_edit":["a"]}})"),
                                  monitors({{"a", "A"}}), loadedSets());
        // Opened with Operators' lists; set the own ones back to see what a choice changes.
        edited->setMonitorPermission(QStringLiteral("monitor_edit"), QStringLiteral("a"), true);
        // The number is a picker row, not an index into the loaded sets: row 3 is the third set.
        edited->choosePermissionSet(choice);
        QCOMPARE(edited->permissionSet(), group);
        QCOMPARE(edited->permissionSetIndex(), choice);
        QCOMPARE(privilegeValues(edited->privileges(), edited->privilegeValues()), privileges);
        QCOMPARE(toJsonText(edited->monitorPerms().toJson()), perms);
        // The details to be saved must carry the new name as well; for the default this is an
        // empty string, not a missing key.
        QCOMPARE(toJsonText(edited->buildDetails()["permissionSet"]), toJsonText(toStd(group)));
    }

    void savingChecksFieldsAndPasswordsFirst_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("mailError");
        QTest::addColumn<QString>("passwordError");
        QTest::addColumn<QString>("message");
        // A single space counts as no address. Both fields get their error at once, and as these
        // stand beside the fields, no message is signalled.
        QTest::newRow("adding, all empty") << false << " "
                                           << ""
                                           << ""
                                           << "Email is required"
                                           << "Password is required"
                                           << "";
        // A mismatch belongs to neither field alone, so it is reported through the failed signal
        // and both field errors stay empty.
        QTest::newRow("adding, mismatch") << false << "a@b"
                                          << "one"
                                          << "two"
                                          << ""
                                          << ""
                                          << "Passwords do not match.";
        // Filling in one of the two fields is enough to ask for a new password, so an empty
        // repetition is a mismatch and not "keep the old one".
        QTest::newRow("editing, second empty") << true << "a@b"
                                               << "one"
                                               << ""
                                               << ""
                                               << ""
                                               << "Passwords do not match.";
        // With both passwords blank an existing account gets no password error, unlike the first
        // row, where an account is being added.
        QTest::newRow("editing, no mail") << true << ""
                                          << ""
                                          << ""
                                          << "Email is required"
                                          << ""
                                          << "";
    }

    // The refusal is decided inside save() itself, so the results can be checked right after the
    // call without running the event loop.
    void savingChecksFieldsAndPasswordsFirst() {
        QFETCH(bool, editing);
        QFETCH(QString, mail);
        QFETCH(QString, password);
        QFETCH(QString, again);
        QFETCH(QString, mailError);
        QFETCH(QString, passwordError);
        QFETCH(QString, message);
        auto form = accountForm(editing ? std::optional(accountFrom(R"({"uid":"u","mail":"m"})"))
                                        : std::nullopt);
        form->setMail(mail);
        form->setPassword(password);
        form->setPasswordAgain(again);
        QVERIFY(form->mailError().isEmpty()); // nothing shows before the first save
        // Has to be attached before save(), because the signal is emitted during that call and a
        // later spy would miss it.
        QSignalSpy failed(form.get(), &SubAccountForm::failed);
        form->save();
        QCOMPARE(form->mailError(), mailError);
        QCOMPARE(form->passwordError(), passwordError);
        QCOMPARE(failed.size(), message.isEmpty() ? 0 : 1);
        // Reading the first entry of an empty spy is not allowed, so the text is looked at just in
        // the rows that expect a message.
        if (!message.isEmpty())
            QCOMPARE(failed.first().first().toString(), message);
        QVERIFY(!form->saving()); // nothing was sent
        // The field still holds exactly what was typed, such as the single space of the first row:
        // trimming is for the record, not for the input.
        QCOMPARE(form->mail(), mail);
        QCOMPARE(form->password(), password);
    }

    // Once a save is under way, further presses on save or delete must do nothing. This needs a
    // request that really runs, hence a signed-in API object of its own and a loopback server.
    void whileASaveRunsEveryPressWaits() {
        TestHttpServer server;
        // The scripted answers are used in the order given: this one serves the sign-in, the next
        // one the save.
        server.respond(signInAnswer());
        KorvaneApi signedIn(logger, network);
        awaitTask(signedIn.login(server.baseUrl(), QStringLiteral("a@b.c"), QStringLiteral("pw")));
        server.respond(ScriptedResponse::json(R"({"ok":true})"));
        // Opened with blank passwords, so the first save passes the checks and sends its request.
        SubAccountForm form(signedIn, accountFrom(R"({"uid":"u","mail":"m@x"})"), {}, {});
        QSignalSpy failed(&form, &SubAccountForm::failed);
        QSignalSpy finished(&form, &SubAccountForm::finished);
        form.save();
        QVERIFY(form.saving());
        // Its answer cannot come before the loop runs again: the presses below meet the save.
        form.setPassword(QStringLiteral("other"));
        // The password now differs from its empty repetition. If this press got as far as the
        // checks it would signal a mismatch, so the empty spy below shows that it stops earlier.
        form.save();
        form.deleteAccount();
        QVERIFY(failed.isEmpty()); // not even "Passwords do not match."
        QVERIFY(!form.deleting());
        // Runs the event loop, which lets the answer arrive, for at most 10 seconds.
        QVERIFY(QTest::qWaitFor([&] { return !form.saving(); }, 10000));
        QCOMPARE(finished.size(), 1);
        // A second save or a deletion that slipped through would show up here as a third request.
        QCOMPARE(server.requests().size(), 2); // the sign-in and the one save
    }

    void accountTiles_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("chips");
        // The number 1 and the text "1" both give a chip, while "true" does not. Chips follow the
        // fixed privilege order: "All Monitors" comes first although view_logs precedes it in the
        // JSON.
        QTest::newRow("lower-case address, group, chips")
            << R"({"mail":"guard@x","details":{"permissionSet":"Viewers","view_logs":"1",)"
               R"("allmonitors":1,"user_change":"true","edit_permissions":"1"}})"
            << "G"
            << "Viewers" << QStringList{"All Monitors", "View Logs", "Edit Permissions"};
        // The details arrive as a JSON string inside the JSON, a form fromJson() has to unpack.
        // Building it with dump() takes care of escaping the inner quotes. Without an address the
        // badge falls back to "?".
        QTest::newRow("no address, details as text")
            << fromStd(Json{{"details", R"({"monitor_create":"1","permissionSet":""})"}}.dump())
            << "?"
            << "" << QStringList{"Create Monitors"};
    }

    void accountTiles() {
        QFETCH(QString, record);
        QFETCH(QString, badge);
        QFETCH(QString, group);
        QFETCH(QStringList, chips);
        const QVariantMap tile = accountTile(SubAccount::fromJson(Json::parse(toStd(record))));
        QCOMPARE(tile.value("badge").toString(), badge);
        QCOMPARE(tile.value("group").toString(), group);
        QCOMPARE(tile.value("chips").toStringList(), chips);
    }

    void permissionSetRecords_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("sentName");
        QTest::addColumn<QString>("details");
        // Just one privilege and one monitor are set by the test; the other entries are the
        // defaults that a new set writes out.
        QTest::newRow("create") << false << "  Day shift "
                                << "Day shift"
                                << R"({"allmonitors":"0","monitor_create":"1","user_change":"0",)"
                                   R"("view_logs":"0","edit_permissions":"0","monitors":[],)"
                                   R"("monitor_edit":[],"video_view":["a"],"video_delete":[]})";
        // The name cannot change; it goes trimmed. Unknown keys and values go back unchanged,
        // but not the flags of an API key ("edit_permissions" is also a privilege of the set).
        QTest::newRow("edit") << true << "Renamed"
                              << "Night"
                              << R"({"allmonitors":"0","monitor_create":"1","user_change":"2",)"
                                 R"("view_logs":"1","edit_permissions":"1","monitors":[],)"
                                 R"("monitor_edit":[],"video_view":["b","a"],)"
                                 R"("video_delete":[],"extra":[1],"after":{"x":0}})";
    }

    void permissionSetRecords() {
        QFETCH(bool, editing);
        QFETCH(QString, typedName);
        QFETCH(QString, sentName);
        QFETCH(QString, details);
        // Has no allmonitors key, and video_view lists "b" twice. In the edited result the former
        // appears as "0" and the latter as ["b","a"]: one "b", then the monitor ticked below.
        const PermissionSet stored =
            setFrom(R"({"name":" Night ","details":{"extra":[1],"video_view":["b","b"],)"
                    R"("get_monitors":"1","view_logs":"1","user_change":"2","get_logs":"1",)"
                    R"("edit_permissions":"1","after":{"x":0},"edit_alarms":"0"}})");
        PermissionSetForm form(*api, editing ? std::optional(stored) : std::nullopt,
                               monitors({{"a", "A"}, {"b", "B"}}));
        form.setName(typedName);
        // The argument is the index of the choice, which is saved as the text "1".
        form.setPrivilege(QStringLiteral("monitor_create"), 1);
        form.setMonitorPermission(QStringLiteral("video_view"), QStringLiteral("a"), true);
        // When editing, the typed "Renamed" has no effect and the stored " Night " is sent as
        // "Night"; a new set takes the typed name.
        QCOMPARE(form.savedName(), sentName);
        QCOMPARE(toJsonText(form.buildDetails()), details);
    }

    void permissionSetNameIsRequired() {
        PermissionSetForm form(*api, std::nullopt, {});
        QVERIFY(form.nameError().isEmpty());
        // Spaces alone count as no name, since the name is trimmed before use.
        form.setName(QStringLiteral("   "));
        form.save();
        QCOMPARE(form.nameError(), QStringLiteral("Name is required"));
        QVERIFY(!form.saving());
        // A new set starts with its five privileges off, and the refused save leaves them so.
        QCOMPARE(choices(form.privileges()), (QList<int>{0, 0, 0, 0, 0}));
    }

    void permissionSetTilesAndPrompts() {
        const PermissionSet set = setFrom(R"({"name":"Ops","details":{"view_logs":"1",)"
                                          R"("allmonitors":"0","user_change":1}})");
        const QVariantMap tile = permissionSetTile(set);
        QCOMPARE(tile.value("name").toString(), QStringLiteral("Ops"));
        // The order is that of the privileges, so "Edit Users" comes before "View Logs", the
        // reverse of the stored order. The "0" gives no chip.
        QCOMPARE(tile.value("chips").toStringList(), (QStringList{"Edit Users", "View Logs"}));
        // A set without any details must still give a tile, just one without chips.
        QCOMPARE(permissionSetTile(setFrom(R"({"name":"None"})")).value("chips").toStringList(),
                 QStringList());
        // The prompt names what the user knows the record by: the name for a set, the address and
        // not the uid for an account.
        QCOMPARE(PermissionSetForm(*api, set, {}).deletePrompt(),
                 QStringLiteral("This permanently removes \"Ops\"."));
        QCOMPARE(
            SubAccountForm(*api, accountFrom(R"({"uid":"u","mail":"a@b"})"), {}, {}).deletePrompt(),
            QStringLiteral("This permanently removes \"a@b\"."));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated meta-object code is
// included below; without it the test would not link.
QTEST_MAIN(TestUserAdminRules)
#include "tst_user_admin_rules.moc"
