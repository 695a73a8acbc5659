/*
 * Runs the monitor, region and account settings screens without a window against a local HTTP
 * server that records requests and answers from fixture files. A test waits until a screen has
 * loaded, edits it through its form or editor, saves, and compares the "data" field of the
 * recorded POST with the expected bytes. The signed-in session, the scope and the server are
 * shared by the tests, while each test makes its own screen. The recorded requests are cleared
 * before each test, and the save tests read the sent data before waiting for the reply to be
 * handled.
 */
#include "app/app_scope.h"
#include "await.h"
#include "screens/settings/account_settings_screen.h"
#include "screens/settings/monitor_settings_screen.h"
#include "screens/settings/region_editor_screen.h"
#include "services/app_logger.h"
#include "services/korvane_api.h"
#include "services/session.h"
#include "support/json_text.h"
#include "test_data.h"
#include "test_http_server.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// What the settings screens send when they save, byte for byte: every key that no field covers
// goes back exactly as the server stored it (1.0 stays 1.0, 0.1 stays 0.1, 20-digit integers,
// nulls, key order, JSON held as text); covered fields go back as their text form.
namespace {

// A file of tests/data without its final line break.
QByteArray fixture(const char *name) {
    // trimmed() strips white space at both ends. The results are compared byte for byte with what
    // was sent, so a line break left at the end would fail the comparison.
    return testData(QString::fromLatin1(name)).trimmed();
}

} // namespace

class TestSettingsRoundTrip : public QObject {
    Q_OBJECT

    AppLogger logger;
    std::unique_ptr<Session> session;
    std::unique_ptr<AppScope> scope;
    TestHttpServer server;
    // The server's handler reads this at each request, so a test can switch it between loading and
    // saving.
    bool refuseSaves = false;

    // The "data" field of the last save, as sent.
    QByteArray sentData() {
        for (const auto &[name, value] : server.lastRequest().formFields()) {
            if (name == QLatin1String("data"))
                return value.toUtf8();
        }
        // A request without the field gives an empty array, which fails the comparison in the
        // calling test.
        return {};
    }

    // True as soon as the newest recorded request is a POST. That means the server has received
    // the save, not that the screen has handled the reply, so callers wait for saving() to end
    // before they check the form.
    bool waitForSave() {
        return QTest::qWaitFor([&] {
            return !server.requests().isEmpty() && server.requests().last().method == "POST";
        });
    }

private Q_SLOTS:
    void initTestCase() {
        session = std::make_unique<Session>(logger);
        scope = std::make_unique<AppScope>(logger, *session);
        // The definitions cover some keys of the monitor, its details and the account, so that
        // each has covered and uncovered keys. The monitor's details and the user's are JSON
        // text, and the monitor's regions JSON text inside them.
        const QByteArray definitions = fixture("settings_definitions.json");
        const QByteArray monitor = fixture("settings_monitor.json");
        const QByteArray signIn = fixture("settings_sign_in.json");
        // The fixtures are captured by value because they are locals of initTestCase() and the
        // handler outlives it; this is captured for refuseSaves.
        server.setHandler([=, this](const RecordedRequest &request) {
            if (request.path.endsWith("/definitions/grp"))
                return ScriptedResponse::json(definitions);
            // A save does not change this reply, so each test loads the same stored monitor: its
            // name is "Front" again even after a test has saved "Front Gate".
            if (request.path.endsWith("/monitor/grp/m1"))
                return ScriptedResponse::json(monitor);
            // The refusal travels in the body, as ok false with a message. A POST to the bare path
            // "/" has size 1, does not count as a save and falls through to the sign-in reply.
            if (request.method == "POST" && request.path.size() > 1)
                return ScriptedResponse::json(refuseSaves ? R"({"ok": false, "msg": "Locked."})"
                                                          : R"({"ok": true})");
            return ScriptedResponse::json(signIn);
        });
        // The screens are created only after this has finished, so they find a signed-in session.
        awaitTask(session->api().login(server.baseUrl(), "a@b.c", "pw"));
    }
    void cleanupTestCase() {
        // The scope was built on *session, so it goes first.
        scope.reset();
        session.reset();
    }
    // Without this, a POST left by the test before could satisfy waitForSave() before the new save
    // arrives.
    void init() { server.clearRequests(); }

    void monitorSaveKeepsWhatItDidNotTouch() {
        MonitorSettingsScreen screen;
        // Only the id is given here; the remaining values come from the server, so the edit waits
        // until the form is seeded.
        screen.setMonitor(QVariant::fromValue(Monitor::fromJson(Json{{"mid", "m1"}})));
        QVERIFY(QTest::qWaitFor([&] { return screen.form()->seeded(); }));
        screen.form()->set("name", "Front Gate");
        screen.save();
        QVERIFY(waitForSave());

        // The stored record with the edits applied by hand: the only changes are the edited
        // name, the covered fields in their text form, the details as an object, mid and ke.
        const QByteArray expected = fixture("settings_monitor_saved.json");
        QCOMPARE(sentData(), expected);
        QVERIFY(QTest::qWaitFor([&] { return !screen.saving(); }));
        // An accepted save makes the edited values the new clean state, whereas a refused one
        // leaves the form dirty.
        QVERIFY(!screen.form()->dirty());
    }

    void aRefusedSaveKeepsTheEdits() {
        MonitorSettingsScreen screen;
        screen.setMonitor(QVariant::fromValue(Monitor::fromJson(Json{{"mid", "m1"}})));
        QVERIFY(QTest::qWaitFor([&] { return screen.form()->seeded(); }));
        QSignalSpy notices(&screen, &MonitorSettingsScreen::notice);
        refuseSaves = true;
        screen.form()->set("name", "Front Gate");
        screen.save();
        // Checked before the event loop runs again, so the reply cannot have been handled yet and
        // the wait below really waits for it.
        QVERIFY(screen.saving());
        QVERIFY(QTest::qWaitFor([&] { return !screen.saving(); }));
        // Reset before the checks that follow, so a failure in one of them does not leave saves
        // refused for later tests.
        refuseSaves = false;
        QCOMPARE(notices.last().at(0).toString(), QStringLiteral("Locked."));
        // The notice's second argument is true when it reports a failure.
        QVERIFY(notices.last().at(1).toBool());
        QVERIFY(screen.form()->dirty());
        QCOMPARE(screen.form()->values().value("name"), QStringLiteral("Front Gate"));
    }

    void exportAndImportGoThroughTheSameValues() {
        MonitorSettingsScreen screen;
        QVERIFY(!screen.canExport()); // nothing loaded yet
        screen.setMonitor(QVariant::fromValue(Monitor::fromJson(Json{{"mid", "m1"}})));
        QVERIFY(QTest::qWaitFor([&] { return screen.form()->seeded(); }));
        const QString exported = screen.exportText();
        // The number keeps its stored spelling: a value written back from a double by Qt's JSON
        // writer would read 1.
        QVERIFY(exported.contains("\n  \"ratio\": 1.0,\n"));

        QSignalSpy notices(&screen, &MonitorSettingsScreen::notice);
        // The outer text parses, but its details are the text of an array, not of an object. The
        // import is refused as a whole: the name does not become "X" and the form stays clean.
        QVERIFY(!screen.importText(R"({"details": "[]", "name": "X"})"));
        QCOMPARE(notices.last().at(0).toString(), QStringLiteral("Import failed: invalid JSON."));
        QCOMPARE(screen.form()->values().value("name"), QStringLiteral("Front"));
        QVERIFY(!screen.form()->dirty());

        QVERIFY(screen.importText(R"({"name": "Imported", "fps": 30, "det": "1"})"));
        QCOMPARE(notices.last().at(0).toString(),
                 QStringLiteral("Imported. Review, then Save to apply."));
        QCOMPARE(screen.form()->values().value("fps"), QStringLiteral("30"));
        // The imported det stands at the top level, while this field is the det inside the
        // details, so the "1" does not reach it. The top-level fps does arrive, its number 30
        // turned into the text "30".
        QCOMPARE(screen.form()->values().value("detail=det"), QStringLiteral("0"));
        QVERIFY(screen.form()->dirty());

        screen.reset();
        QCOMPARE(screen.form()->values().value("name"), QStringLiteral("Front"));
        QVERIFY(!screen.form()->dirty());
        // Equal text shows that reset() undoes the whole import, including keys that no field
        // shows.
        QCOMPARE(screen.exportText(), exported);

        // Through a file: what is written reads back as the same values.
        QTemporaryDir dir;
        const QUrl file = QUrl::fromLocalFile(dir.filePath("front.json"));
        screen.exportToFile(file);
        QCOMPARE(notices.last().at(0).toString(), QStringLiteral("Exported to front.json."));
        // Moves the form away from the file's value, so finding "Front" after the import proves
        // that the file was read.
        screen.form()->set("name", "Changed");
        screen.importFromFile(file);
        QCOMPARE(screen.form()->values().value("name"), QStringLiteral("Front"));
        screen.importFromFile(QUrl::fromLocalFile(dir.filePath("missing.json")));
        QCOMPARE(notices.last().at(0).toString(),
                 QStringLiteral("Import failed: cannot read missing.json."));
        QVERIFY(notices.last().at(1).toBool());
    }

    void regionSaveRewritesOnlyTheRegions() {
        RegionEditorScreen editor;
        editor.setMonitor(QVariant::fromValue(Monitor::fromJson(Json{{"mid", "m1"}})));
        QVERIFY(QTest::qWaitFor([&] { return editor.loadState()->isLoaded(); }));
        // The regions lie two layers of JSON text deep, so finding this name shows that both were
        // parsed.
        QCOMPARE(editor.regionName(), QStringLiteral("Door"));
        // The size is set before the tap, whose coordinates lie within this canvas.
        editor.setCanvasSize(640, 480);
        editor.tap(100.4, 300.6);
        editor.save();
        QVERIFY(waitForSave());

        const QByteArray expected = fixture("settings_regions_saved.json");
        QCOMPARE(sentData(), expected);
        QVERIFY(QTest::qWaitFor([&] { return !editor.saving(); }));
        QVERIFY(!editor.dirty());
    }

    void accountSaveKeepsItsDetailsAndSendsPasswordsOnlyWhenTyped() {
        AccountSettingsScreen screen;
        QVERIFY(QTest::qWaitFor([&] { return screen.form()->seeded(); }));
        QCOMPARE(screen.form()->values().value("mail"), QStringLiteral("a@b.c"));
        // The "detail=" prefix names a key inside the details object; keys without it are at the
        // top level.
        screen.form()->set("detail=lang", "de");
        screen.save();
        QVERIFY(waitForSave());
        // The limit is above the signed 64-bit maximum of 9223372036854775807 and has more digits
        // than a double holds, so it survives only if its text is kept. The held value stays a
        // string and is not unfolded into an array. No password key appears, as neither field was
        // typed in.
        QCOMPARE(sentData(),
                 QByteArray(R"({"mail":"a@b.c","details":{"lang":"de","size":1.0,)"
                            R"("limit":12345678901234567890,"sub":null,"held":"[1,2]"}})"));
        QVERIFY(QTest::qWaitFor([&] { return !screen.saving(); }));

        // Mismatched passwords send nothing.
        server.clearRequests();
        // The requests were cleared just before, since the POST of the first save would otherwise
        // still count for the emptiness check and the next waitForSave().
        QSignalSpy notices(&screen, &AccountSettingsScreen::notice);
        screen.form()->set("pass", "new secret");
        screen.save();
        // Read straight after save() with no wait: the mismatch, "new secret" against an empty
        // repeat, is found before a reply could play a part.
        QCOMPARE(notices.last().at(0).toString(), QStringLiteral("Passwords do not match."));
        QVERIFY(notices.last().at(1).toBool());
        QVERIFY(server.requests().isEmpty());

        screen.form()->set("password_again", "new secret");
        screen.save();
        QVERIFY(waitForSave());
        QCOMPARE(sentData(),
                 QByteArray(R"({"mail":"a@b.c","pass":"new secret","password_again":"new secret",)"
                            R"("details":{"lang":"de","size":1.0,)"
                            R"("limit":12345678901234567890,"sub":null,"held":"[1,2]"}})"));
        QVERIFY(QTest::qWaitFor([&] { return !screen.saving(); }));
        // Both fields are emptied after the save and the form counts as clean, so a later save
        // does not send the password again.
        QCOMPARE(screen.form()->values().value("pass"), QString());
        QCOMPARE(screen.form()->values().value("password_again"), QString());
        QVERIFY(!screen.form()->dirty());
        // The password is not kept with the user.
        QVERIFY(!session->api().user().contains("pass"));
    }
};

// The application object comes before the test, whose members include the HTTP server, and is
// destroyed after it, so Qt's event handling is there for the test's whole life.
int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    TestSettingsRoundTrip test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings_round_trip.moc"
