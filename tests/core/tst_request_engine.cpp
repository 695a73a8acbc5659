#include "await.h"
#include "log_lines.h"
#include "services/app_logger.h"
#include "services/korvane_api.h"
#include "services/session.h"
#include "sign_in_answer.h"
#include "test_http_server.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using Mode = ScriptedResponse::Mode;

namespace {

// Exposes the form POST engine that every write operation goes through.
class EngineApi : public KorvaneApi {
public:
    using KorvaneApi::KorvaneApi;
    using KorvaneApi::postForm;
};

ScriptedResponse withMode(Mode mode, int delayMs = 0) {
    ScriptedResponse response = ScriptedResponse::json(QByteArrayLiteral(R"({"ok":true})"));
    response.mode = mode;
    response.delayMs = delayMs;
    return response;
}

} // namespace

class TestRequestEngine : public QObject {
    Q_OBJECT

    TestHttpServer server;
    QNetworkAccessManager network;
    AppLogger logger;
    std::unique_ptr<EngineApi> api;

    void signIn() {
        server.respond(signInAnswer());
        awaitTask(api->login(server.baseUrl(), QStringLiteral("a@b.c"), QStringLiteral("pw")));
        QVERIFY(api->isAuthenticated());
        server.reset();
        logger.clear();
    }

private Q_SLOTS:
    void init() {
        server.reset();
        logger.clear();
        api = std::make_unique<EngineApi>(logger, network);
        api->setTimeoutUnit(10ms); // a 20 s time-out lasts 200 ms
    }

    void normalizeBase_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("base");
        QTest::newRow("blank") << "   "
                               << "";
        QTest::newRow("host and port") << " 192.168.1.20:8080 "
                                       << "http://192.168.1.20:8080/";
        QTest::newRow("https with slash") << "https://cams.example.org/"
                                          << "https://cams.example.org/";
        QTest::newRow("mixed-case scheme") << "HTTP://Host:80"
                                           << "HTTP://Host:80/";
    }
    void normalizeBase() {
        QFETCH(QString, typed);
        QFETCH(QString, base);
        QCOMPARE(KorvaneApi::normalizeBase(typed), base);
    }

    void signInRequestIsExact() {
        server.respond(signInAnswer());
        awaitTask(
            api->login(server.baseUrl(), QStringLiteral(" a@b.c "), QStringLiteral(" p&w= ")));
        const RecordedRequest request = server.lastRequest();
        QCOMPARE(request.method, QByteArrayLiteral("POST"));
        QCOMPARE(request.target, QByteArrayLiteral("/?json=true"));
        QCOMPARE(request.header("content-type"),
                 QByteArrayLiteral("application/x-www-form-urlencoded"));
        const QList<QPair<QString, QString>> expected{
            {"mail", " a@b.c "}, {"pass", " p&w= "}, {"machineID", "KorvaneClient"}};
        QCOMPARE(request.formFields(), expected);
        QCOMPARE(logLines(logger), QStringList({"POST " + server.baseUrl() + "?json=true (login)",
                                                "Login OK (ke=grp)"}));
        QCOMPARE(*api->uid(), QStringLiteral("u1"));
    }

    void signInFailures_data() {
        QTest::addColumn<ScriptedResponse>("response");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("logLine");
        auto json = [](const char *body) { return ScriptedResponse::json(QByteArray(body)); };
        QTest::newRow("201") << ScriptedResponse::json("{\"ok\":true}", 201)
                             << "Server returned HTTP 201."
                             << "Login HTTP 201";
        QTest::newRow("204") << ScriptedResponse::json("", 204) << "Server returned HTTP 204."
                             << "Login HTTP 204";
        QTest::newRow("500") << ScriptedResponse::json("{}", 500) << "Server returned HTTP 500."
                             << "Login HTTP 500";
        QTest::newRow("html page")
            << ScriptedResponse::text("<html><body>hi</body></html>", "text/html")
            << "Unexpected response (not JSON). Check the URL."
            << "";
        QTest::newRow("json but not an object")
            << json("[1]") << "Unexpected response (not JSON). Check the URL."
            << "";
        QTest::newRow("ok as text")
            << json(R"({"ok":"true","auth_token":"t","ke":"k"})") << "Invalid credentials"
            << "Login failed: Invalid credentials";
        QTest::newRow("server msg")
            << json(R"({"ok":false,"msg":"Wrong password"})") << "Wrong password"
            << "Login failed: Wrong password";
        QTest::newRow("no token") << json(R"({"ok":true,"$user":{"ke":"grp"}})")
                                  << "Login succeeded but no API key was returned."
                                  << "";
        QTest::newRow("blank token") << json(R"({"ok":true,"$user":{"ke":"grp","auth_token":""}})")
                                     << "Login succeeded but no API key was returned."
                                     << "";
    }
    void signInFailures() {
        QFETCH(ScriptedResponse, response);
        QFETCH(QString, message);
        QFETCH(QString, logLine);
        server.respond(response);
        QCOMPARE(failureOf(api->login(server.baseUrl(), "m", "p")), message);
        QVERIFY(!api->isAuthenticated());
        QCOMPARE(api->base(), server.baseUrl());
        const QStringList lines = logLines(logger);
        QCOMPARE(lines.size(), logLine.isEmpty() ? 1 : 2);
        if (!logLine.isEmpty())
            QCOMPARE(lines.last(), logLine);
    }

    void signInWithTokenAtTopLevel() {
        server.respond(ScriptedResponse::json(R"({"ok":true,"auth_token":"t1","ke":"k1"})"));
        awaitTask(api->login(server.baseUrl(), "m", "p"));
        QCOMPARE(*api->authToken(), QStringLiteral("t1"));
        QCOMPARE(*api->ke(), QStringLiteral("k1"));
        QVERIFY(api->user().empty());
        QVERIFY(!api->uid());
    }

    void signInRefusedBeforeSending_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("message");
        const QString port = QString::number(server.port());
        const QString credentials =
            QStringLiteral("Remove the user name and password from the server endpoint; sign in "
                           "with the e-mail and password fields instead.");
        QTest::newRow("blank") << "  "
                               << "Please enter a server endpoint.";
        QTest::newRow("user and password")
            << "http://admin:s3cret@127.0.0.1:" + port << credentials;
        QTest::newRow("user only, no scheme") << "s3cret@127.0.0.1:" + port << credentials;
    }
    void signInRefusedBeforeSending() {
        QFETCH(QString, endpoint);
        QFETCH(QString, message);
        QCOMPARE(failureOf(api->login(endpoint, "m", "p")), message);
        QVERIFY(server.requests().isEmpty());
        QCOMPARE(logger.count(), 0);
        QVERIFY(!api->base().contains(QLatin1String("s3cret")));
    }

    void unreachableAndTimedOut() {
        {
            // A port that was just free: nothing listens there.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            const quint16 port = probe.serverPort();
            probe.close();
            const auto message =
                failureOf(api->login(QStringLiteral("127.0.0.1:%1").arg(port), "m", "p"));
            QVERIFY(message && message->startsWith("Could not reach server: "));
            QVERIFY(logLines(logger).last().startsWith("Login network error: "));
        }
        server.respond(withMode(Mode::NoAnswer));
        const auto timedOut = failureOf(api->login(server.baseUrl(), "m", "p"));
        QVERIFY(timedOut && timedOut->startsWith("Could not reach server: "));
    }

    void getJson() {
        signIn();
        server.respond(ScriptedResponse::json(R"({"b":1,"a":[2]})"));
        const Json plain = awaitTask(api->getJson(QStringLiteral("monitor/grp")));
        QCOMPARE(plain.dump(), std::string(R"({"b":1,"a":[2]})"));
        QCOMPARE(server.lastRequest().target, QByteArray("/T0KEN-7f3a9c/monitor/grp"));
        QVERIFY(!server.lastRequest().hasQuery);

        awaitTask(api->getJson(QStringLiteral("videos/grp/m1"),
                               {{"start", "2024-03-05T00:00:00"}, {"end", "a b&c"}}));
        QCOMPARE(
            server.lastRequest().target,
            QByteArray("/T0KEN-7f3a9c/videos/grp/m1?start=2024-03-05T00%3A00%3A00&end=a%20b%26c"));
        awaitTask(api->getJson(QStringLiteral("x/grp"), {}));
        QVERIFY(!server.lastRequest().hasQuery);

        QCOMPARE(logLines(logger),
                 QStringList({"GET " + server.baseUrl() + "monitor/grp",
                              "GET " + server.baseUrl() +
                                  "videos/grp/m1?start=2024-03-05T00%3A00%3A00&end=a%20b%26c",
                              "GET " + server.baseUrl() + "x/grp"}));

        server.respond(ScriptedResponse::json("\"just text\""));
        QCOMPARE(awaitTask(api->getJson("s/grp")).get<std::string>(), std::string("just text"));
    }

    void getJsonFailures_data() {
        QTest::addColumn<ScriptedResponse>("response");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("500") << ScriptedResponse::json("{}", 500) << "HTTP 500 for logs/grp"
                             << "GET logs/grp -> HTTP 500";
        QTest::newRow("204") << ScriptedResponse::json("", 204) << "HTTP 204 for logs/grp"
                             << "GET logs/grp -> HTTP 204";
        QTest::newRow("not json") << ScriptedResponse::text("<html>", "text/html")
                                  << "Bad JSON from logs/grp"
                                  << "";
        QTest::newRow("time-out") << withMode(Mode::NoAnswer) << "Request failed: "
                                  << "GET logs/grp failed: ";
        QTest::newRow("cut mid-body") << withMode(Mode::CloseMidBody) << "Request failed: "
                                      << "GET logs/grp failed: ";
    }
    void getJsonFailures() {
        QFETCH(ScriptedResponse, response);
        QFETCH(QString, message);
        QFETCH(QString, logLine);
        signIn();
        response.body = QByteArray(200, ' ').prepend("{\"ok\":true,\"pad\":\"") + "\"}";
        if (response.status != 200 || response.contentType == "text/html")
            response.body = "<html>";
        server.respond(response);
        const auto failure = failureOf(api->getJson(QStringLiteral("logs/grp")));
        QVERIFY(failure);
        QVERIFY2(failure->startsWith(message), qPrintable(*failure));
        const QStringList lines = logLines(logger);
        if (logLine.isEmpty())
            QCOMPARE(lines.size(), 1);
        else
            QVERIFY2(lines.last().startsWith(logLine), qPrintable(lines.last()));
    }

    void formPostRules_data() {
        QTest::addColumn<int>("rule");
        QTest::addColumn<ScriptedResponse>("response");
        QTest::addColumn<QString>("failure"); // "" for success
        const int strict = int(AnswerRule::Strict), tolerant = int(AnswerRule::Tolerant),
                  data = int(AnswerRule::Data);
        auto json = [](const char *body) { return ScriptedResponse::json(QByteArray(body)); };
        const auto html = ScriptedResponse::text("<p>", "text/html");

        QTest::newRow("strict ok") << strict << json(R"({"ok":true})") << "";
        QTest::newRow("strict ok false with msg")
            << strict << json(R"({"ok":false,"msg":"No"})") << "No";
        QTest::newRow("strict ok false no msg") << strict << json(R"({"ok":false})") << "Rejected";
        QTest::newRow("strict ok as text") << strict << json(R"({"ok":"true"})") << "Rejected";
        QTest::newRow("strict no ok") << strict << json(R"({"msg":"Why"})") << "Why";
        QTest::newRow("strict not json") << strict << html << "Bad answer";
        QTest::newRow("strict array") << strict << json("[]") << "Bad answer";
        QTest::newRow("strict 201")
            << strict << ScriptedResponse::json("{\"ok\":true}", 201) << "HTTP 201 while testing.";
        QTest::newRow("strict 500")
            << strict << ScriptedResponse::json("{}", 500) << "HTTP 500 while testing.";
        QTest::newRow("strict time-out") << strict << withMode(Mode::NoAnswer) << "Broke: ";

        QTest::newRow("tolerant empty body")
            << tolerant << ScriptedResponse::text("", "text/plain") << "";
        QTest::newRow("tolerant not json") << tolerant << html << "";
        QTest::newRow("tolerant array") << tolerant << json("[1]") << "";
        QTest::newRow("tolerant no ok") << tolerant << json("{}") << "";
        QTest::newRow("tolerant ok false") << tolerant << json(R"({"ok":false})") << "Rejected";
        QTest::newRow("tolerant ok false msg")
            << tolerant << json(R"({"ok":false,"msg":7})") << "7";
        QTest::newRow("tolerant 204")
            << tolerant << ScriptedResponse::json("", 204) << "HTTP 204 while testing.";

        QTest::newRow("data object") << data << json(R"({"ok":false,"responses":{}})") << "";
        QTest::newRow("data not json") << data << html << "Bad answer";
        QTest::newRow("data cut mid-body") << data << withMode(Mode::CloseMidBody) << "Broke: ";
    }
    void formPostRules() {
        QFETCH(int, rule);
        QFETCH(ScriptedResponse, response);
        QFETCH(QString, failure);
        signIn();
        if (response.mode == Mode::CloseMidBody)
            response.body = QByteArray(4000, ' ').prepend("{\"pad\":\"") + "\"}";
        server.respond(response);

        FormPost post;
        post.address = api->apiBase() + QStringLiteral("thing/grp");
        post.fields = {{"data", R"({"b":1,"a":2})"}, {"extra", "x y"}};
        post.requestLog = QStringLiteral("POST thing/grp");
        post.failureLog = QStringLiteral("test failed");
        post.failurePrefix = QStringLiteral("Broke");
        post.statusSuffix = QStringLiteral(" while testing.");
        post.rule = AnswerRule(rule);
        post.badAnswerMessage = QStringLiteral("Bad answer");
        post.defaultRejection = QStringLiteral("Rejected");

        const auto message = failureOf(api->postForm(post));
        if (failure.isEmpty())
            QVERIFY2(!message, qPrintable(message.value_or(QString())));
        else
            QVERIFY2(message && message->startsWith(failure),
                     qPrintable(message.value_or("<none>")));

        const RecordedRequest request = server.lastRequest();
        QCOMPARE(request.target, QByteArray("/T0KEN-7f3a9c/thing/grp"));
        QCOMPARE(request.formFields(),
                 (QList<QPair<QString, QString>>{{"data", R"({"b":1,"a":2})"}, {"extra", "x y"}}));
        const QStringList lines = logLines(logger);
        QCOMPARE(lines.first(), QStringLiteral("POST thing/grp"));
        const bool networkFailure = failure.startsWith("Broke");
        QCOMPARE(lines.size(), networkFailure ? 2 : 1);
        if (networkFailure)
            QVERIFY(lines.last().startsWith("test failed: "));
    }

    void formPostTimeoutIsPerOperation() {
        signIn();
        ScriptedResponse slow = ScriptedResponse::json(R"({"ok":true})");
        slow.delayMs = 450; // between a 20 s and a 60 s time-out at 10 ms per second
        server.respond(slow);
        FormPost post;
        post.address = api->apiBase() + QStringLiteral("slow/grp");
        post.timeoutSeconds = 20;
        QVERIFY(failureOf(api->postForm(post)));
        post.timeoutSeconds = 60;
        QVERIFY(!failureOf(api->postForm(post)));
    }

    void noRequestCarriesCredentialsOutsideThePath() {
        signIn();
        server.respond(ScriptedResponse::json(R"({"ok":true})"));
        awaitTask(api->getJson(QStringLiteral("monitor/grp"), {{"q", "1"}}));
        FormPost post;
        post.address = api->apiBase() + QStringLiteral("w/grp");
        awaitTask(api->postForm(post));
        for (const RecordedRequest &request : server.requests()) {
            QVERIFY(!request.hasHeader("authorization"));
            QVERIFY(!request.hasHeader("cookie"));
            QVERIFY(!request.query.contains(testToken));
            QVERIFY(!request.body.contains(testToken));
        }
    }

    void tokenAndGroupKeyAreSingleSegments() {
        server.respond(signInAnswer(QStringLiteral("a/b?"), QStringLiteral("k#1")));
        awaitTask(api->login(server.baseUrl(), "m", "p"));
        server.respond(ScriptedResponse::json("[]"));
        awaitTask(api->getJson(QStringLiteral("monitor/") + api->keSegment()));
        QCOMPARE(server.lastRequest().target, QByteArray("/a%2Fb%3F/monitor/k%231"));
        QCOMPARE(logLines(logger).last(), "GET " + server.baseUrl() + "monitor/k%231");
    }

    void logoutAndSession() {
        Session session(logger);
        session.api().setTimeoutUnit(10ms);
        QSignalSpy changed(&session, &Session::changed);
        server.respond(ScriptedResponse::json(R"({"ok":false})"));
        QVERIFY(failureOf(session.login(server.baseUrl(), "m", "p")));
        QCOMPARE(changed.size(), 0);

        server.respond(signInAnswer());
        awaitTask(session.login(server.baseUrl(), "m", "p"));
        QCOMPARE(changed.size(), 1);
        QVERIFY(session.isLoggedIn());
        session.logout();
        QCOMPARE(changed.size(), 2);
        QVERIFY(!session.isLoggedIn());
        QCOMPARE(session.api().base(), server.baseUrl());
        QVERIFY(session.api().user().empty());
        QCOMPARE(logLines(logger).last(), QStringLiteral("Logged out"));
    }

    // A player that could not play an address has the session ask for it again: only a 401
    // for the current sign-in's token ends the sign-in; a player left from an earlier sign-in
    // sends nothing.
    void mediaRecheckEndsOnlyTheCurrentSignIn_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("signsOut");
        const QString current = QString::fromLatin1(testToken);
        QTest::newRow("401") << 401 << current << true;
        QTest::newRow("403") << 403 << current << false;
        QTest::newRow("404") << 404 << current << false;
        QTest::newRow("200") << 200 << current << false;
        QTest::newRow("401, earlier token") << 401 << QStringLiteral("OLD-T0KEN") << false;
    }
    void mediaRecheckEndsOnlyTheCurrentSignIn() {
        QFETCH(int, status);
        QFETCH(QString, token);
        QFETCH(bool, signsOut);
        Session session(logger);
        server.respond(signInAnswer());
        awaitTask(session.login(server.baseUrl(), "m", "p"));
        QSignalSpy finished(&session.network(), &QNetworkAccessManager::finished);
        server.respond(ScriptedResponse::text("Not Authorized", "text/plain", status));
        server.route("/" + QByteArray(testToken) + "/flv/grp/ok/s.flv",
                     ScriptedResponse::text("", "video/x-flv", 404));
        session.recheckMedia(server.baseUrl() + token + QStringLiteral("/hls/grp/m1/s.m3u8"));
        // A second recheck that never signs out, to know when the first would have counted.
        session.recheckMedia(server.baseUrl() + testToken + QStringLiteral("/flv/grp/ok/s.flv"));
        const int sent = token == QLatin1String(testToken) ? 2 : 1;
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), sent, 30000);
        QCoreApplication::processEvents(); // the sign-out follows from the event loop
        const auto media = std::count_if(
            server.requests().cbegin(), server.requests().cend(),
            [](const RecordedRequest &request) { return request.path.contains("/grp/"); });
        QCOMPARE(media, sent);
        QCOMPARE(session.isLoggedIn(), !signsOut);
        QCOMPARE(session.endNotice().isEmpty(), !signsOut);
    }

    void cookiesAreNeitherKeptNorSent() {
        Session session(logger);
        const qsizetype before = server.requests().size();
        ScriptedResponse answer = signInAnswer();
        answer.headers.append({QByteArray("Set-Cookie"), QByteArray("sid=abc; Path=/")});
        server.respond(answer);
        awaitTask(session.login(server.baseUrl(), "m", "p"));
        server.respond(ScriptedResponse::json("[]"));
        awaitTask(session.api().getJson(QStringLiteral("monitor/grp")));
        session.logout();
        server.respond(answer);
        awaitTask(session.login(server.baseUrl(), "m", "p"));
        for (const RecordedRequest &request : server.requests())
            QVERIFY2(!request.hasHeader("cookie"), request.header("cookie").constData());
        QVERIFY(server.requests().size() >= before + 3);
    }

    void noLogLineHoldsTheToken() {
        signIn();
        server.respond(ScriptedResponse::json("{}", 500));
        (void)failureOf(api->getJson(QStringLiteral("a/grp"), {{"x", "y"}}));
        server.respond(withMode(Mode::NoAnswer));
        (void)failureOf(api->getJson(QStringLiteral("b/grp")));
        FormPost post;
        post.address = api->apiBase() + QStringLiteral("c/grp");
        post.requestLog = QStringLiteral("POST c/grp");
        post.failureLog = QStringLiteral("c failed");
        (void)failureOf(api->postForm(post));
        QVERIFY(logger.count() >= 5);
        for (const QString &line : logLines(logger))
            QVERIFY2(!line.contains(QLatin1String(testToken)), qPrintable(line));
    }
};

QTEST_GUILESS_MAIN(TestRequestEngine)
#include "tst_request_engine.moc"
