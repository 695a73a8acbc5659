#pragma once

#include "accessibility_check.h"
#include "await.h"
#include "demo_server_process.h"
#include "services/app_logger.h"
#include "services/korvane_api.h"
#include "ui_driver.h"

#include <QNetworkAccessManager>
#include <QTest>
#include <chrono>
#include <optional>

// What the administration screen tests against the demo server start from: the server, the app
// signed in to it in a real window, and a client of the test's own that reads and seeds what the
// server stores.
class DemoAdminSession {
protected:
    std::optional<DemoServerProcess> server;
    std::optional<UiDriver> ui;
    AppLogger logger;
    QNetworkAccessManager network;
    std::optional<KorvaneApi> api;

    void startSignedIn(int cameras) {
        using namespace std::chrono_literals;
        server.emplace(cameras);
        QVERIFY2(server->start(), qPrintable(server->error()));
        api.emplace(logger, network);
        api->setTimeoutUnit(100ms);
        awaitTask(api->login(server->baseUrl(), server->mail(), server->password()));
        ui.emplace();
        ui->resize(1280, 900);
        QVERIFY(ui->signIn(server->baseUrl(), server->mail(), server->password()));
    }

    // Focuses a control, which scrolls its form to it, and presses a key on it.
    void activate(const QString &objectName, Qt::Key key = Qt::Key_Space) {
        QQuickItem *item = ui->waitFor(objectName);
        QVERIFY2(item, qPrintable(objectName));
        item->forceActiveFocus(Qt::TabFocusReason);
        ui->press(key);
    }

    void checkAccessibility() {
        const QStringList problems = accessibilityProblems(ui->visibleItems());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};
