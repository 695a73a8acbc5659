// A sign-in the server no longer knows: after the demo server restarts without its sessions, the
// next request ends the sign-in and the sign-in screen says why.

#include "demo_server_process.h"
#include "services/app_logger.h"
#include "services/session.h"
#include "ui_driver.h"

#include <QTest>
#include <optional>

class TestSessionExpiry : public QObject {
    Q_OBJECT

    std::optional<DemoServerProcess> server;
    std::optional<UiDriver> ui;

    [[nodiscard]] QStringList logLines() {
        QStringList lines;
        for (const AppLogRecord &record : ui->app().logger().records())
            lines.prepend(record.message);
        return lines;
    }

private Q_SLOTS:
    void initTestCase() {
        server.emplace(1);
        QVERIFY2(server->start(), qPrintable(server->error()));
        ui.emplace();
        ui->resize(1100, 760);
    }

    void restartedServerSignsOut() {
        QVERIFY(ui->signIn(server->baseUrl(), server->mail(), server->password()));
        QVERIFY(ui->waitFor("monitorCard_front_door"));

        QVERIFY2(server->restart(DemoServerProcess::Sessions::Forgotten),
                 qPrintable(server->error()));
        // The Logs destination asks for the server's log with a token the server has forgotten.
        ui->click("rail_Logs");

        QVERIFY(ui->waitFor("loginScreen", 20000));
        QVERIFY(
            ui->waitForText("errorText", QStringLiteral("Session expired. Please sign in again.")));
        QCOMPARE(UiDriver::textOf(ui->find("endpointInput")), server->baseUrl());
        QCOMPARE(UiDriver::textOf(ui->find("mailInput")), server->mail());
        QCOMPARE(UiDriver::textOf(ui->find("passwordInput")), QString());
        const QStringList lines = logLines();
        QCOMPARE(lines.filter(QStringLiteral("Session expired")),
                 QStringList(QStringLiteral("Session expired (HTTP 401); signing out")));
        const qsizetype expired =
            lines.indexOf(QStringLiteral("Session expired (HTTP 401); signing out"));
        QCOMPARE(lines.indexOf(QStringLiteral("Logged out"), expired), expired + 1);
        ui->screenshot(QStringLiteral("session-expired"));

        // Signing in again works and the notice is gone for good.
        ui->focusAndType(QStringLiteral("passwordInput"), server->password());
        ui->press(Qt::Key_Return);
        QVERIFY(ui->waitFor("homeScreen"));
        ui->app().session().logout();
        QVERIFY(ui->waitFor("loginScreen"));
        QVERIFY(!ui->find("errorBox"));
    }
};

KORVANE_UI_TEST_MAIN(TestSessionExpiry)
#include "tst_session_expiry.moc"
