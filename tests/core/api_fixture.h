#pragma once

// Shared by the operation tests: a client signed in to the loopback server, its log lines, and
// a probe that finds each operation's time-out.

#include "await.h"
#include "log_lines.h"
#include "services/app_logger.h"
#include "services/korvane_api.h"
#include "sign_in_answer.h"
#include "support/json_text.h"
#include "test_http_server.h"

#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>

// A secret that must never reach a log line, like the session token.
inline constexpr auto testKeyCode = "K3Y-C0DE-55aa";

// Signs the client in with the token and group key "grp", then forgets the sign-in traffic.
inline void signIn(KorvaneApi &api, TestHttpServer &server, AppLogger &logger,
                   const QString &token = QLatin1String(testToken)) {
    server.reset();
    server.respond(signInAnswer(token));
    awaitTask(api.login(server.baseUrl(), QStringLiteral("a@b.c"), QStringLiteral("pw")));
    server.reset();
    logger.clear();
}

// Fails the current test when a log line holds the token or an API key code.
inline void verifyNoSecretLogged(const AppLogger &logger) {
    for (const QString &line : logLines(logger)) {
        QVERIFY2(!line.contains(QLatin1String(testToken)), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1String(testKeyCode)), qPrintable(line));
    }
}

// The ground of each operation test: a loopback server and a client signed in to it before every
// test, and after every test a check that no log line holds a secret.
class SignedInApiTest : public QObject {
    Q_OBJECT
protected:
    TestHttpServer server;
    QNetworkAccessManager network;
    AppLogger logger;
    std::unique_ptr<KorvaneApi> api;

private Q_SLOTS:
    void init() {
        using namespace std::chrono_literals;
        api = std::make_unique<KorvaneApi>(logger, network);
        api->setTimeoutUnit(10ms);
        signIn(*api, server, logger);
    }
    void cleanup() { verifyNoSecretLogged(logger); }
};

// The failure text of a request whose time-out passed.
inline const QString timedOut = QStringLiteral("the server did not answer in time");

// A server that reads the request and never answers.
inline ScriptedResponse noAnswer() {
    ScriptedResponse response;
    response.mode = ScriptedResponse::Mode::NoAnswer;
    return response;
}

// One operation and the time-out it must have, in seconds.
struct TimedCall {
    const char *name;
    int seconds;
    std::function<QCoro::Task<void>(KorvaneApi &)> call;
};

// Runs every call twice at once, on clients of their own (so that no request waits for a free
// connection): answered a few seconds before its time-out, which must succeed, and a few
// seconds after, which must fail as timed out. Returns what did not behave so.
inline QStringList timeOutMismatches(TestHttpServer &server, const QList<TimedCall> &calls) {
    using namespace std::chrono_literals;
    constexpr int unitMs = 50;
    constexpr int marginSeconds = 4;
    // The token of each client says how late its answers come.
    server.reset();
    server.setHandler([](const RecordedRequest &request) {
        if (request.target == "/?json=true")
            return signInAnswer(request.formFields().value(0).second);
        static const QRegularExpression delayToken(QStringLiteral("/late-(\\d+)(/|$)"));
        ScriptedResponse response = ScriptedResponse::json(R"({"ok":true})");
        response.delayMs = delayToken.match(QString::fromLatin1(request.path)).captured(1).toInt();
        return response;
    });

    struct Probe {
        const TimedCall *call;
        bool late;
        std::unique_ptr<QNetworkAccessManager> network;
        std::unique_ptr<KorvaneApi> api;
        std::optional<QCoro::Task<void>> task;
    };
    AppLogger logger;
    std::vector<Probe> probes;
    for (const TimedCall &call : calls) {
        for (const bool late : {false, true}) {
            Probe probe{&call, late, std::make_unique<QNetworkAccessManager>(), nullptr, {}};
            probe.api = std::make_unique<KorvaneApi>(logger, *probe.network);
            probe.api->setTimeoutUnit(std::chrono::milliseconds(unitMs));
            const int delay = (call.seconds + (late ? marginSeconds : -marginSeconds)) * unitMs;
            awaitTask(probe.api->login(server.baseUrl(), QStringLiteral("late-%1").arg(delay),
                                       QStringLiteral("pw")));
            probes.push_back(std::move(probe));
        }
    }
    for (Probe &probe : probes)
        probe.task.emplace(probe.call->call(*probe.api));

    QStringList mismatches;
    for (Probe &probe : probes) {
        const auto failure = failureOf(std::move(*probe.task));
        const bool late = failure && failure->endsWith(timedOut);
        if (late != probe.late)
            mismatches << QStringLiteral("%1 (%2): %3")
                              .arg(QLatin1String(probe.call->name),
                                   probe.late ? QStringLiteral("answered late")
                                              : QStringLiteral("answered in time"),
                                   failure.value_or(QStringLiteral("succeeded")));
    }
    server.reset();
    return mismatches;
}
