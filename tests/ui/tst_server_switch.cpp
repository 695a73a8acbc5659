// Several servers, one click apart: two loopback servers with tokens and monitors of their own,
// the switch between them from the shell, each server's remembered live view, and passwords in
// the desktop's secret store. Runs beside a real Secret Service (KORVANE_SECRET_STORE=present,
// under with_secret_store.sh) and on a bus where nothing can provide one.

#include "await.h"
#include "services/known_servers.h"
#include "services/korvane_api.h"
#include "services/korvane_socket.h"
#include "services/password_vault.h"
#include "test_http_server.h"
#include "ui_driver.h"

#include <QAccessible>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <optional>

namespace {

// A server that signs in with `password` only, gives `token`, and lists `mids`.
void serve(TestHttpServer &server, const QByteArray &token, const QByteArray &password,
           const QStringList &mids) {
    QByteArray monitors = "[";
    for (const QString &mid : mids)
        monitors += QByteArray(monitors.size() > 1 ? "," : "") + R"({"mid":")" + mid.toUtf8() +
                    R"(","ke":"k","name":")" + mid.toUtf8() +
                    R"(","status":"Watching","details":{"stream_type":"mjpeg"}})";
    monitors += "]";
    server.setHandler([=](const RecordedRequest &request) {
        if (request.method == "POST" && request.path == "/" && request.query == "json=true") {
            if (!request.body.contains("pass=" + password + "&"))
                return ScriptedResponse::json(R"({"ok":false,"msg":"Wrong password."})");
            return ScriptedResponse::json(R"({"ok":true,"$user":{"auth_token":")" + token +
                                          R"(","ke":"k","uid":"u"}})");
        }
        if (request.path == "/" + token + "/monitor/k")
            return ScriptedResponse::json(monitors);
        return ScriptedResponse::json("[]", 404);
    });
}

bool anyRequestCarries(const TestHttpServer &server, const QByteArray &text) {
    for (const RecordedRequest &request : server.requests()) {
        if (request.target.contains(text) || request.body.contains(text))
            return true;
        for (const auto &header : request.headers) {
            if (header.second.contains(text))
                return true;
        }
    }
    return false;
}

// Every file of the preferences, read as bytes.
QByteArray preferencesFiles() {
    QByteArray all;
    QDirIterator files(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

} // namespace

class TestServerSwitch : public QObject {
    Q_OBJECT

    const bool storePresent = qEnvironmentVariable("KORVANE_SECRET_STORE") != "absent";
    std::optional<UiDriver> ui;
    TestHttpServer siteA;
    TestHttpServer siteB;

    void signInTo(const TestHttpServer &server, const QString &password) {
        QVERIFY(ui->signIn(server.baseUrl(), QStringLiteral("op@site"), password));
        // The loopback servers speak no socket.
        ui->app().session().socket().disconnect();
    }
    void openLiveView() {
        ui->click("rail_Live View");
        QVERIFY(ui->waitFor("monitorSidebar"));
    }
    void switchTo(int menuRow) {
        ui->click("serversButton");
        ui->click(QStringLiteral("serverMenu_%1").arg(menuRow));
        QVERIFY(ui->waitFor("loginScreen"));
    }

private Q_SLOTS:
    void initTestCase() {
        serve(siteA, "tokA", "pass-a", {"a1", "a2"});
        serve(siteB, "tokB", "pass-b", {"b1", "b2", "b3"});
        ui.emplace();
        ui->resize(1280, 860);
    }

    void switchingKeepsEachServerToItself() {
        signInTo(siteA, "pass-a");
        openLiveView();
        QVERIFY(ui->waitFor("sidebarTile_a1"));
        ui->click("layoutChip_1");
        ui->click("fillAllButton");
        ui->click("rememberChip");
        QVERIFY(ui->waitFor("cell_0_a1"));

        ui->click("signOutButton");
        signInTo(siteB, "pass-b");
        openLiveView();
        QVERIFY(ui->waitFor("sidebarTile_b1"));
        QVERIFY(!ui->find("sidebarTile_a1"));
        QVERIFY(!ui->find("cell_0_a1"));
        ui->click("layoutChip_3");
        ui->click("rememberChip");

        // Back to A from the rail's menu: its server is second, after B. Without a remembered
        // password the form is filled and waits for it.
        switchTo(1);
        QCOMPARE(ui->find("endpointInput")->property("text").toString(), siteA.baseUrl());
        QCOMPARE(ui->find("mailInput")->property("text").toString(), QStringLiteral("op@site"));
        ui->focusAndType("passwordInput", "pass-a");
        ui->press(Qt::Key_Return);
        QVERIFY(ui->waitFor("homeScreen"));
        ui->app().session().socket().disconnect();
        openLiveView();
        QVERIFY(ui->waitFor("cell_0_a1")); // A's remembered 1x1 layout with its cell
        QVERIFY(!ui->find("cell_1_empty"));

        QVERIFY(!anyRequestCarries(siteA, "tokB"));
        QVERIFY(!anyRequestCarries(siteB, "tokA"));
        QVERIFY(!anyRequestCarries(siteB, "pass-a"));
        QVERIFY(!anyRequestCarries(siteA, "pass-b"));
        ui->screenshot("server-switch-live-view");
    }

    void theSignInScreenListsTheServers() {
        ui->click("signOutButton");
        QVERIFY(ui->waitFor("knownServer_1"));
        // Most recently used first: A, then B, named by their host until renamed.
        QCOMPARE(KnownServers::load().size(), 2);
        QCOMPARE(KnownServers::load()[0].key(), KnownServer{siteA.baseUrl()}.key());
        ui->click("renameServer_1");
        ui->focusAndType("serverNameInput", "Depot");
        ui->click("renameServerAccept");
        QTRY_COMPARE_WITH_TIMEOUT(KnownServers::load()[1].name, QStringLiteral("Depot"),
                                  UiDriver::patienceMs);
        // From the keyboard: the list, Down to B, Enter fills the form with it.
        ui->find("knownServerList")->forceActiveFocus(Qt::TabFocusReason);
        ui->press(Qt::Key_Down);
        ui->press(Qt::Key_Return);
        QVERIFY(ui->waitForText("endpointInput", siteB.baseUrl()));
        QVERIFY(ui->find("passwordInput")->hasActiveFocus()); // waiting for the password
        ui->screenshot("server-switch-sign-in");
    }

    void rememberedPasswordSignsInAtOnce() {
        if (!storePresent)
            QSKIP("this bus has no secret store");
        QQuickItem *remember = ui->waitFor("rememberPassword");
        QTRY_VERIFY_WITH_TIMEOUT(remember->isEnabled(), UiDriver::patienceMs);
        remember->forceActiveFocus(Qt::TabFocusReason);
        ui->press(Qt::Key_Space);
        QVERIFY(remember->property("checked").toBool());
        ui->focusAndType("passwordInput", "pass-b");
        ui->press(Qt::Key_Return);
        QVERIFY(ui->waitFor("homeScreen"));
        ui->app().session().socket().disconnect();
        PasswordVault vault;
        const QString keyB = KnownServer{siteB.baseUrl()}.key();
        // Kept once the sign-in is through.
        QTRY_COMPARE_WITH_TIMEOUT(awaitTask(vault.read(keyB)), std::optional<QString>("pass-b"),
                                  UiDriver::patienceMs);
        QVERIFY(!preferencesFiles().contains("pass-b"));

        // To A and back to B: B signs in without a word typed.
        switchTo(1);
        ui->focusAndType("passwordInput", "pass-a");
        ui->press(Qt::Key_Return);
        QVERIFY(ui->waitFor("homeScreen"));
        ui->app().session().socket().disconnect();
        switchTo(1);
        QVERIFY(ui->waitFor("homeScreen"));
        ui->app().session().socket().disconnect();
        QCOMPARE(ui->app().session().api().base(), siteB.baseUrl());

        // A remembered password the server refuses is kept, and the operator types another.
        serve(siteB, "tokB", "new-pass", {"b1"});
        switchTo(1);
        ui->focusAndType("passwordInput", "pass-a");
        ui->press(Qt::Key_Return);
        QVERIFY(ui->waitFor("homeScreen"));
        switchTo(1);
        QVERIFY(ui->waitForText("errorText", "Wrong password."));
        QCOMPARE(ui->find("passwordInput")->property("text").toString(), QString());
        QCOMPARE(awaitTask(vault.read(keyB)), std::optional<QString>("pass-b"));

        // Removing the server (second: A was signed in to last) forgets its password.
        ui->click("removeServer_1");
        ui->click("removeServerAccept");
        QTRY_COMPARE_WITH_TIMEOUT(KnownServers::load().size(), 1, UiDriver::patienceMs);
        QCOMPARE(KnownServers::load()[0].key(), KnownServer{siteA.baseUrl()}.key());
        QTRY_COMPARE_WITH_TIMEOUT(awaitTask(vault.read(keyB)), std::nullopt, UiDriver::patienceMs);
    }

    void withoutAStoreTheOptionSaysWhy() {
        if (storePresent)
            QSKIP("this bus has a secret store");
        QQuickItem *remember = ui->waitFor("rememberPassword");
        const QString why = QStringLiteral("No secret store answers on this desktop");
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::queryAccessibleInterface(remember)
                                     ->text(QAccessible::Description)
                                     .startsWith(why),
                                 UiDriver::patienceMs);
        QVERIFY(!remember->isEnabled());
    }
};

KORVANE_UI_TEST_MAIN(TestServerSwitch)
#include "tst_server_switch.moc"
