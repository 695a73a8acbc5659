/*
 * Feeds literal JSON to ApiKeyForm and the helpers around it, then checks the records, rows, tiles
 * and messages they give back. Keys, monitors and permission sets go through their own fromJson
 * functions and on to form(), which builds a fresh form for each call, so no form state passes
 * from one test to the next. The KorvaneApi is the shared part: initTestCase has to create it
 * first, because form() dereferences the optional without a check. Many results are compared as
 * JSON text, so the order of members and the difference between "1" and 1 count too.
 */
#include "records/api_key.h"
#include "records/monitor.h"
#include "records/permission_set.h"
#include "screens/admin/api_key_form.h"
#include "screens/admin/api_key_permissions.h"
#include "screens/admin/monitor_permissions.h"
#include "services/app_logger.h"
#include "services/korvane_api.h"
#include "support/json_text.h"

#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QTest>
#include <optional>

namespace {

Json parsed(const char *text) {
    return Json::parse(text);
}

ApiKey keyFrom(const char *text) {
    return ApiKey::fromJson(parsed(text));
}

// Keeps the order written, which need not be the order the form shows: monitorColumns passes b, a,
// c and expects rows c, a, b.
QList<Monitor> monitors(std::initializer_list<std::pair<const char *, const char *>> list) {
    QList<Monitor> result;
    for (const auto &[mid, name] : list)
        result.append(Monitor::fromJson(Json{{"mid", mid}, {"name", name}}));
    return result;
}

// The fourteen flags in the order a saved record lists them. There are no braces and no comma at
// the end, so the text can be put between two other members of details.
const char *const allOff = R"("auth_socket":"0","create_api_keys":"0","edit_user":"0",)"
                           R"("edit_permissions":"0","get_monitors":"0","edit_monitors":"0",)"
                           R"("control_monitors":"0","get_logs":"0","watch_stream":"0",)"
                           R"("watch_snapshot":"0","watch_videos":"0","delete_videos":"0",)"
                           R"("get_alarms":"0","edit_alarms":"0")";

// Sets of the flags that are on, for comparing permission choices.
QStringList onKeys(const ApiKeyForm &form) {
    // The rows are walked in the form's order, so comparing the result with a list checks the
    // order of the flags as well as which are on.
    QStringList keys;
    for (const QVariant &row : form.permissions()) {
        const QVariantMap map = row.toMap();
        if (map.value(QStringLiteral("on")).toBool())
            keys.append(map.value(QStringLiteral("key")).toString());
    }
    return keys;
}

} // namespace

// The API key form's rules without a window or a server: nothing here sends a request.
class TestApiKeyRules : public QObject {
    Q_OBJECT

    AppLogger logger;
    // Declared, like logger, ahead of api, which is built from both: members are destroyed in
    // reverse order, so these two outlive it.
    QNetworkAccessManager network;
    std::optional<KorvaneApi> api;

    // Without a key the form makes a new one; with a key it edits that one. The lists default to
    // empty, which stands for no monitors and no sets on offer. The caller owns the form and must
    // drop it before api goes.
    std::unique_ptr<ApiKeyForm> form(std::optional<ApiKey> key, QList<Monitor> listed = {},
                                     QList<PermissionSet> sets = {}) {
        return std::make_unique<ApiKeyForm>(*api, std::move(key), std::move(listed),
                                            std::move(sets));
    }

private Q_SLOTS:
    // Qt Test runs this slot before the tests, and all of them then use the one API it makes.
    void initTestCase() { api.emplace(logger, network); }

    void newKeySavesDefaults() {
        auto created = form(std::nullopt);
        QVERIFY(!created->isEdit());
        QCOMPARE(created->ip(), QStringLiteral("0.0.0.0"));
        // A new key saves a complete record: the code is empty, each flag is written as "0"
        // instead of being left out, and monitorPermissions is an empty object.
        QCOMPARE(toJsonText(created->saveRecord()),
                 QStringLiteral(R"({"code":"","ip":"0.0.0.0","details":{"treatAsSub":"0",)"
                                R"("permissionSet":"",%1,"monitorsRestricted":"0",)"
                                R"("monitorPermissions":{}}})")
                     .arg(QLatin1String(allOff)));
    }

    // Follows one record through load, a single change and save. The ip loses its outer spaces.
    // Ids [3,"a",3] become ["3","a"], and video_view "x" is no array, so it saves as []. The
    // number 1 counts as on for get_logs, while "true" does not for edit_alarms. The unknown
    // members extra and note come after the known ones, in their stored order.
    void editedKeySavesItsValuesInOrderAndKeepsUnknownKeys() {
        // Stored out of order, with a set name no loaded set has, numeric and repeated ids, a
        // flag stored as a number and keys the form does not know.
        auto edited = form(keyFrom(R"({"code":"K1","ip":" 10.0.0.1 ","details":{
            "extra":{"a":[1,2]},"monitorPermissions":{"monitors":[3,"a",3],"video_view":"x",
            "monitor_edit":["b"]},"get_logs":1,"treatAsSub":"1","permissionSet":"Gone",
            "edit_alarms":"true","monitorsRestricted":"1","note":"kept"}})"),
                           monitors({{"a", "A"}, {"b", "B"}}));
        // "Gone" matches no set, so nothing is selected, yet the name must still be in the saved
        // record below.
        QCOMPARE(edited->permissionSetIndex(), -1);
        edited->setPermission(QStringLiteral("auth_socket"), true);
        QCOMPARE(
            toJsonText(edited->saveRecord()),
            QStringLiteral(R"({"code":"K1","ip":"10.0.0.1","details":{"treatAsSub":"1",)"
                           R"("permissionSet":"Gone","auth_socket":"1","create_api_keys":"0",)"
                           R"("edit_user":"0","edit_permissions":"0","get_monitors":"0",)"
                           R"("edit_monitors":"0","control_monitors":"0","get_logs":"1",)"
                           R"("watch_stream":"0","watch_snapshot":"0","watch_videos":"0",)"
                           R"("delete_videos":"0","get_alarms":"0","edit_alarms":"0",)"
                           R"("monitorsRestricted":"1","monitorPermissions":{"monitors":["3","a"],)"
                           R"("monitor_edit":["b"],"video_view":[],"video_delete":[]},)"
                           R"("extra":{"a":[1,2]},"note":"kept"}})"));
    }

    void turnedOffRestrictionSavesNoMonitorsButKeepsTheChoice() {
        auto edited = form(keyFrom(R"({"code":"K","ip":"0.0.0.0","details":{
            "monitorsRestricted":"1","monitorPermissions":{"monitors":["a"]}}})"),
                           monitors({{"a", "A"}}));
        // Adds to what was stored, so the last check can tell the form's current choice from the
        // one it loaded.
        edited->setMonitorPermission(QStringLiteral("video_view"), QStringLiteral("a"), true);
        edited->setRestrictMonitors(false);
        // The restriction is applied when the details are built: while it is off the result holds
        // an empty object, whatever the form still remembers.
        const Json details = edited->buildDetails();
        QCOMPARE(toJsonText(details["monitorsRestricted"]), toJsonText(Json("0")));
        QCOMPARE(toJsonText(details["monitorPermissions"]), toJsonText(Json::object()));
        // Switching it on again brings back both the stored "a" under monitors and the "a" added
        // under video_view.
        edited->setRestrictMonitors(true);
        QCOMPARE(toJsonText(edited->buildDetails()["monitorPermissions"]),
                 QStringLiteral(R"({"monitors":["a"],"monitor_edit":[],"video_view":["a"],)"
                                R"("video_delete":[]})"));
    }

    void storedMonitorPermissionsOfOtherShapesLoadEmpty_data() {
        QTest::addColumn<QString>("stored");
        // The values are put into the record as raw JSON, so text carries its own quotes. The
        // first two rows are no object at all; the third is one, but its columns are not arrays.
        QTest::newRow("text") << R"("monitors")";
        QTest::newRow("array") << R"([["a"]])";
        QTest::newRow("object of non-arrays") << R"({"monitors":"a","monitor_edit":{"a":1}})";
    }

    void storedMonitorPermissionsOfOtherShapesLoadEmpty() {
        QFETCH(QString, stored);
        // The restriction is on, so an empty result can only come from the shape of the stored
        // value and not from the switch.
        const QString key = QStringLiteral(R"({"code":"K","details":{"monitorsRestricted":"1",)"
                                           R"("monitorPermissions":%1}})")
                                .arg(stored);
        auto edited = form(ApiKey::fromJson(Json::parse(toStd(key))));
        // A wrong shape loads as no choice at all, equal to a map built by default.
        QCOMPARE(edited->monitorPerms(), MonitorPermMap());
    }

    void parseMonitorList_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("mids");
        // "b" stays ahead of "a": the ids are not sorted.
        QTest::newRow("array of text") << R"(["b","a"])" << QStringList{"b", "a"};
        QTest::newRow("numbers as decimal text") << R"([12,"x",0])" << QStringList{"12", "x", "0"};
        // Numbers turn into text before repeats are dropped, so 1 and "1" are the same id and five
        // entries leave three.
        QTest::newRow("duplicates at first place")
            << R"(["a","b","a",1,"1"])" << QStringList{"a", "b", "1"};
        // From here on the value is not an array, and the result is empty. Text is not split
        // either: "a,b" gives no ids.
        QTest::newRow("text") << R"("a,b")" << QStringList{};
        QTest::newRow("object") << R"({"a":1})" << QStringList{};
        QTest::newRow("number") << "7" << QStringList{};
        QTest::newRow("null") << "null" << QStringList{};
    }

    void parseMonitorList() {
        QFETCH(QString, value);
        QFETCH(QStringList, mids);
        // The leading :: is needed, because inside this class the plain name finds the test slot,
        // which hides the free function.
        QCOMPARE(::parseMonitorList(Json::parse(toStd(value))), mids);
    }

    void permissionSetsApply_data() {
        // The index given to choosePermissionSet: 0 is the default entry, and the loaded sets
        // follow from 1.
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<bool>("treatAsSub");
        QTest::addColumn<QString>("monitorPermissions");
        QTest::addColumn<QString>("permissionSet");
        // The key's own choice, with the columns it lacks filled in as empty lists. "z" is kept
        // although "a" is the one monitor listed.
        const QString before = R"({"monitors":["a"],"monitor_edit":[],"video_view":[],)"
                               R"("video_delete":["z"]})";
        // Default changes nothing but the name.
        QTest::newRow("default") << 0 << QStringList{"get_logs", "edit_alarms"} << true << before
                                 << "";
        // Every flag and column comes from the set; missing ones turn off.
        QTest::newRow("set") << 1 << QStringList{"get_monitors", "watch_stream"} << false
                             << R"({"monitors":["b","3"],"monitor_edit":[],"video_view":[],)"
                                R"("video_delete":[]})"
                             << "Viewers";
    }

    void permissionSetsApply() {
        QFETCH(int, choice);
        QFETCH(QStringList, permissions);
        QFETCH(bool, treatAsSub);
        QFETCH(QString, monitorPermissions);
        QFETCH(QString, permissionSet);
        // The set's columns are read from details itself: ["b",3] gives "b" and "3", and "nope"
        // gives an empty column. Its nested monitorPermissions is not used, so "a" must not turn
        // up under video_view.
        const QList<PermissionSet> sets{PermissionSet::fromJson(parsed(R"({"name":"Viewers",
            "details":{"get_monitors":"1","watch_stream":1,"get_logs":"0","treatAsSub":"0",
            "monitors":["b",3],"monitor_edit":"nope",
            "monitorPermissions":{"video_view":["a"]}}})"))};
        // "Old" is not among the sets, so both choices have to change the name, to "" or to
        // "Viewers".
        auto edited = form(keyFrom(R"({"code":"K","details":{"permissionSet":"Old",
            "get_logs":"1","edit_alarms":"1","treatAsSub":"1","monitorsRestricted":"1",
            "monitorPermissions":{"monitors":["a"],"video_delete":["z"]}}})"),
                           monitors({{"a", "A"}}), sets);
        edited->choosePermissionSet(choice);
        QCOMPARE(onKeys(*edited), permissions);
        QCOMPARE(edited->treatAsSub(), treatAsSub);
        // The set has no monitorsRestricted, and here that does not mean off: the key's own switch
        // stays as it was.
        QVERIFY(edited->restrictMonitors());
        QCOMPARE(edited->permissionSet(), permissionSet);
        QCOMPARE(edited->permissionSetIndex(), choice);
        QCOMPARE(toJsonText(edited->monitorPerms().toJson()), monitorPermissions);
    }

    void monitorColumns() {
        // Listed sorted by character codes; "z" is a monitor that is gone.
        auto edited = form(keyFrom(R"({"code":"K","details":{"monitorsRestricted":"1",
            "monitorPermissions":{"monitors":["z","b"],"video_view":["z"]}}})"),
                           monitors({{"b", "beta"}, {"a", "Zulu"}, {"c", "Alpha"}}));
        const auto mids = [&] {
            QStringList order;
            for (const QVariant &row : edited->permRows())
                order.append(row.toMap().value(QStringLiteral("mid")).toString());
            return order;
        };
        // The order goes by name and not by id: "Alpha" is c, "Zulu" is a, and "beta" is b.
        // Capitals have lower codes than small letters, which puts "beta" last.
        QCOMPARE(mids(), (QStringList{"c", "a", "b"}));
        const auto column = [&](const char *name) {
            return edited->monitorPerms().column(QString::fromLatin1(name));
        };
        // The checks below pass 2 for video_view, which is also the third column in a saved
        // record.
        const auto allOn = [&](int index) {
            return edited->permColumns()[index].toMap().value(QStringLiteral("allOn")).toBool();
        };

        edited->setMonitorPermission(QStringLiteral("video_view"), QStringLiteral("a"), true);
        edited->setMonitorPermission(QStringLiteral("monitors"), QStringLiteral("b"), false);
        QCOMPARE(column("video_view"), (QStringList{"z", "a"})); // unlisted ids stay
        QCOMPARE(column("monitors"), QStringList{"z"});
        // The column holds two ids, but "z" has no row, and b and c are still off, so the heading
        // must not count as full.
        QVERIFY(!allOn(2));

        // This replaces the column in row order instead of adding to it, which is why "z" is gone
        // afterwards.
        edited->setAllMonitors(QStringLiteral("video_view"), true);
        QCOMPARE(column("video_view"), (QStringList{"c", "a", "b"})); // exactly the listed
        QVERIFY(allOn(2));
        edited->setAllMonitors(QStringLiteral("video_view"), false);
        QCOMPARE(column("video_view"), QStringList{});
    }

    void ipValidation_data() {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("error");
        const QString invalid = QStringLiteral("Enter a valid IP (e.g. 0.0.0.0)");
        QTest::newRow("five characters") << "1.2.3" << invalid;
        // Ten characters as typed but five once trimmed, so the length has to be measured after
        // trimming.
        QTest::newRow("short after trimming") << "  1.2.3   " << invalid;
        QTest::newRow("empty") << "" << invalid;
        QTest::newRow("seven characters") << "1.2.3.4"
                                          << "";
        // Together with the row above, this shows that length decides and not content: seven
        // letters are accepted as well.
        QTest::newRow("a word of seven letters") << "letters"
                                                 << "";
    }

    void ipValidation() {
        QFETCH(QString, ip);
        QFETCH(QString, error);
        auto created = form(std::nullopt);
        created->setIp(ip);
        QCOMPARE(created->ipError(), error);
        // Rows with a valid ip must not reach save(), which would go on to a request, and there is
        // no server here to answer it.
        if (!error.isEmpty()) {
            created->save(); // stops before any request
            QVERIFY(!created->saving());
        }
    }

    void tileAndDeletePrompt_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shortCode");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("prompt");
        // Twenty characters is the longest code shown whole. The prompt takes the last eight,
        // MNOPQRST, and a time that is a number shows as nothing.
        QTest::newRow("20 characters")
            << R"({"code":"ABCDEFGHIJKLMNOPQRST","ip":"1.2.3.4","time":5})"
            << "ABCDEFGHIJKLMNOPQRST"
            << "1.2.3.4"
            << ""
            << "This permanently removes the key ending …MNOPQRST.";
        // One character more and the tile shows the first twenty and an ellipsis. An empty ip
        // becomes a dash, and the time loses its T and its seconds.
        QTest::newRow("21 characters")
            << R"({"code":"ABCDEFGHIJKLMNOPQRSTU","ip":"","time":"2024-03-05T07:08:09"})"
            << "ABCDEFGHIJKLMNOPQRST…"
            << "—"
            << "2024-03-05 07:08"
            << "This permanently removes the key ending …NOPQRSTU.";
        // With fewer than eight characters the prompt holds the whole code. A missing ip shows the
        // same dash as an empty one.
        QTest::newRow("5 characters") << R"({"code":"ABCDE"})"
                                      << "ABCDE"
                                      << "—"
                                      << ""
                                      << "This permanently removes the key ending …ABCDE.";
    }

    void tileAndDeletePrompt() {
        QFETCH(QString, key);
        QFETCH(QString, shortCode);
        QFETCH(QString, ip);
        QFETCH(QString, time);
        QFETCH(QString, prompt);
        const ApiKey apiKey = ApiKey::fromJson(Json::parse(toStd(key)));
        const QVariantMap tile = apiKeyTile(apiKey);
        // The tile carries the full code beside the shortened one.
        QCOMPARE(tile.value("code").toString(), apiKey.code());
        QCOMPARE(tile.value("shortCode").toString(), shortCode);
        QCOMPARE(tile.value("ip").toString(), ip);
        QCOMPARE(tile.value("time").toString(), time);
        QCOMPARE(form(apiKey)->deletePrompt(), prompt);
    }

    void tileChipsAndRestriction() {
        const QVariantMap tile = apiKeyTile(keyFrom(R"({"code":"K","details":{
            "edit_alarms":"1","auth_socket":1,"get_logs":"true","monitorsRestricted":"1"}})"));
        // Labels follow the order of the flags and not the stored order, so auth_socket comes
        // first. get_logs holds "true", which does not count as on and gives no label.
        QCOMPARE(tile.value("permissions").toStringList(),
                 (QStringList{"Authenticate Websocket", "Edit Alarms"}));
        QVERIFY(tile.value("restricted").toBool());
        // A key without any details counts as unrestricted.
        QVERIFY(!apiKeyTile(keyFrom(R"({"code":"K"})")).value("restricted").toBool());
    }
};

// The moc file included after this holds the meta-object code, which a Q_OBJECT class defined in a
// .cpp needs.
QTEST_MAIN(TestApiKeyRules)
#include "tst_api_key_rules.moc"
