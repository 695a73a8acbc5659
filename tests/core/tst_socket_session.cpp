// The socket's steps in the session: connect after sign-in and before notifying, close first on
// sign-out, dispose at the end; and a socket that fails leaves the sign-in alone.

#include "await.h"
#include "services/korvane_api.h"
#include "services/korvane_socket.h"
#include "services/session.h"
#include "socket_fixture.h"
#include "test_http_server.h"

#include <QSignalSpy>

// Signs a real Session in against a scripted socket server, or against a plain HTTP server that
// refuses the socket, and judges it by its log lines, its changed signal and what the server
// recorded. init() builds a new Session for each test row over the one logger, and cleanup()
// destroys it. Tests sign in through signIn(), which has finished the login when it returns. The
// socket's own traffic comes later through the event loop, so it is polled for with the QTRY
// macros or given a fixed wait when nothing may happen.
class TestSocketSession : public QObject {
    Q_OBJECT

    AppLogger logger;
    // Declared after the logger it refers to, so it is destroyed before it.
    std::unique_ptr<Session> session;

    void signIn(const QString &base) {
        awaitTask(session->login(base, QStringLiteral("a@b.c"), QStringLiteral("pw")));
    }
    [[nodiscard]] qsizetype linesStartingWith(const QString &start) const {
        return socketLogLinesStartingWith(logger, start);
    }

private Q_SLOTS:
    void init() {
        logger.clear();
        session = std::make_unique<Session>(logger);
        // Set before the test signs in, because the login itself starts the connection.
        session->socket().setOptions(fastSocketOptions());
    }
    void cleanup() {
        // The session goes first, so that lines written while it is torn down are searched for the
        // token too.
        session.reset();
        for (const QString &line : logLines(logger))
            QVERIFY2(!line.contains(QLatin1String(testToken)), qPrintable(line));
    }

    void signInConnectsBeforeNotifying_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("uid"); // "" for a user record without one
        QTest::newRow("user with uid") << "/socket.io"
                                       << "u1";
        QTest::newRow("user without uid") << "/socket.io"
                                          << "";
        QTest::newRow("server under a sub-path") << "/cams/socket.io"
                                                 << "u1";
    }
    void signInConnectsBeforeNotifying() {
        QFETCH(QString, path);
        QFETCH(QString, uid);
        SocketServerOptions options;
        options.path = path;
        options.signIn = signInJson(QString::fromLatin1(testToken), QStringLiteral("grp"), uid);
        SocketServer server(options);
        QVERIFY(server.start());

        QStringList linesWhenNotified;
        // The log is copied inside the handler, since afterwards the order could no longer be
        // seen. Were changed emitted before the socket's connect, the copy would lack the "Socket
        // connecting" line.
        connect(session.get(), &Session::changed, this, [&] {
            QVERIFY(session->socket().hasConnection());
            linesWhenNotified = logLines(logger);
        });
        signIn(server.baseUrl());
        QVERIFY(session->isLoggedIn());
        const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
        QCOMPARE(
            linesWhenNotified,
            QStringList({"POST " + server.baseUrl() + "?json=true (login)", "Login OK (ke=grp)",
                         "Socket connecting to " + origin + " (path: " + path + ")"}));

        QTRY_COMPARE(server.received("f").size(), 1);
        // Exactly one init is expected. The string from toStd() lives until the end of the full
        // expression, so its c_str() stays valid during the call.
        QCOMPARE(texts(server.received("f")),
                 texts({Json::array({initPayload(toStd(uid).c_str())})}));
        QCOMPARE(logLines(logger).last(), QStringLiteral("Socket connected — sending init"));
    }

    void failingSocketLeavesSignInAlone() {
        // A plain HTTP server: the sign-in and the API answer, the socket's upgrade is refused.
        TestHttpServer http;
        // The order matters: the exact sign-in target first, then the socket's prefix with a 404,
        // and an empty array for all else, which getMonitors() turns into an empty list.
        http.setHandler([](const RecordedRequest &request) {
            if (request.target == "/?json=true")
                return signInAnswer();
            if (request.path.startsWith("/socket.io/"))
                return ScriptedResponse::json("{}", 404);
            return ScriptedResponse::json("[]");
        });
        // Created before the sign-in, so the count of 1 below is the sign-in's own signal. It must
        // still be 1 after the socket's errors.
        QSignalSpy changed(session.get(), &Session::changed);
        signIn(http.baseUrl());
        QVERIFY(session->isLoggedIn());
        QCOMPARE(changed.size(), 1);
        // Two error lines show that the socket tried again after its first failure.
        QTRY_VERIFY(linesStartingWith("Socket error: ") >= 2);
        QVERIFY(awaitTask(session->api().getMonitors()).isEmpty());
        QVERIFY(session->isLoggedIn());
        QCOMPARE(changed.size(), 1);

        // Signing out ends the attempts.
        session->logout();
        // Counted right after the sign-out; a retry still pending would raise the number during
        // the 300 ms that follow.
        const qsizetype requests = http.requests().size();
        QTest::qWait(300);
        QCOMPARE(http.requests().size(), requests);
        // The socket never got through, so there is no disconnection to log, unlike in
        // signOutClosesTheSocketFirst().
        QCOMPARE(linesStartingWith("Socket disconnected"), 0);
        QCOMPARE(logLines(logger).last(), QStringLiteral("Logged out"));
    }

    void signOutClosesTheSocketFirst() {
        SocketServerOptions options;
        options.signIn = signInJson();
        SocketServer server(options);
        QVERIFY(server.start());
        signIn(server.baseUrl());
        // Waits for the init, so that the sign-out meets an established connection and not one
        // still being made.
        QTRY_COMPARE(server.received("f").size(), 1);

        QSignalSpy changed(session.get(), &Session::changed);
        session->logout();
        QCOMPARE(changed.size(), 1);
        QVERIFY(!session->isLoggedIn());
        QVERIFY(!session->socket().hasConnection());
        // The last two lines in order: with six lines logged, mid(4) gives those at 4 and 5.
        QCOMPARE(logLines(logger).mid(logLines(logger).size() - 2),
                 QStringList({"Socket disconnected", "Logged out"}));
        QTRY_COMPARE(server.reportsWith("disconnected").size(), 1);
        // Socket.IO gives this reason when the client says goodbye itself; a dropped transport is
        // reported differently.
        QCOMPARE(jsonText(server.reportsWith("disconnected").front().at("disconnected")),
                 QStringLiteral("client namespace disconnect"));
        QTest::qWait(300);
        // Still the one connection from the sign-in: a deliberate disconnect must not set off a
        // reconnect.
        QCOMPARE(server.reportsWith("connected").size(), 1);

        // A new sign-in connects again.
        signIn(server.baseUrl());
        // The server's record adds up over both sign-ins, hence 2, while only one client may
        // remain connected.
        QTRY_COMPARE(server.received("f").size(), 2);
        QTRY_COMPARE(server.clientCount(), 1);
    }

    void disposeClosesEvents() {
        SocketServerOptions options;
        options.signIn = signInJson();
        SocketServer server(options);
        QVERIFY(server.start());
        signIn(server.baseUrl());
        QTRY_COMPARE(server.received("f").size(), 1);
        QList<Json> published;
        connect(&session->socket(), &KorvaneSocket::events, this,
                [&](const Json &message) { published << message; });
        QSignalSpy changed(session.get(), &Session::changed);

        // After this, three things are tried that would have an effect on a live session: a server
        // event, a direct connect() and a sign-out. None may publish, notify or connect.
        session->dispose();
        QTRY_COMPARE(server.reportsWith("disconnected").size(), 1);
        server.emitToAll({{"f", {{"f", "late"}}}});
        session->socket().connect(QLatin1String(testToken), server.baseUrl(), QStringLiteral("grp"),
                                  QStringLiteral("u1"));
        session->logout();
        QTest::qWait(300);
        QVERIFY(published.isEmpty());
        QCOMPARE(changed.size(), 0);
        QVERIFY(!session->socket().hasConnection());
        // The one line is from the sign-in; the connect() after dispose() would have added a
        // second.
        QCOMPARE(linesStartingWith("Socket connecting"), 1);
        QCOMPARE(server.reportsWith("connected").size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSocketSession)
#include "tst_socket_session.moc"
