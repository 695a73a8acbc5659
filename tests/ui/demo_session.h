#pragma once

#include "accessibility_check.h"
#include "await.h"
#include "demo_server_process.h"
#include "services/app_logger.h"
#include "services/korvane_api.h"
#include "ui_driver.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSize>
#include <QTest>
#include <chrono>
#include <optional>

// What the UI tests against the demo server start from: the server, the app signed in to it in
// a real window, and a client of the test's own that reads and seeds what the server stores.
class DemoSession {
protected:
    struct Options {
        int cameras = 3;
        QSize window{1280, 900};
        bool testControl = false; // the server takes injected faults at __test/faults
    };

    std::optional<DemoServerProcess> server;
    std::optional<UiDriver> ui;
    AppLogger logger;
    QNetworkAccessManager network;
    std::optional<KorvaneApi> api;

    // On failure the calling test has failed: check QTest::currentTestFailed() after it.
    void startSignedIn() { startSignedIn(Options{}); }
    void startSignedIn(const Options &options) {
        using namespace std::chrono_literals;
        server.emplace(options.cameras, options.testControl);
        QVERIFY2(server->start(), qPrintable(server->error()));
        api.emplace(logger, network);
        api->setTimeoutUnit(100ms);
        awaitTask(api->login(server->baseUrl(), server->mail(), server->password()));
        ui.emplace();
        ui->resize(options.window.width(), options.window.height());
        QVERIFY(ui->signIn(server->baseUrl(), server->mail(), server->password()));
    }

    // Focuses a control, which scrolls its form to it, and presses a key on it.
    void activate(const QString &objectName, Qt::Key key = Qt::Key_Space) {
        QQuickItem *item = ui->waitFor(objectName);
        QVERIFY2(item, qPrintable(objectName));
        item->forceActiveFocus(Qt::TabFocusReason);
        ui->press(key);
    }

    // Adds a fault to the server's test control (Options::testControl), given as JSON text:
    // {"path": ..., "status" or "delayMs" ..., "times": ...}.
    void addFault(const QString &fault) {
        QNetworkRequest request(QUrl(server->baseUrl() + "__test/faults"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply *reply = network.post(request, fault.toUtf8());
        QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, 5000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        reply->deleteLater();
    }

    void checkAccessibility() {
        const QStringList problems = accessibilityProblems(ui->visibleItems());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};
