// KorvaneSocket against the real socket.io server: the init, the "f" messages, the heartbeat,
// reconnection, and what a disconnect stops.

#include "services/certificate_trust.h"
#include "services/korvane_socket.h"
#include "socket_fixture.h"
#include "test_data.h"
#include "test_http_server.h"

#include <QRegularExpression>
#include <QTcpServer>

namespace {

// Logged once for each connection that comes up, so the tests count lines starting with it to
// count connections.
const QString connectedLine = QStringLiteral("Socket connected — sending init");

// The payload of an "f" event has its own "f" key, which holds the kind. The number n tells
// messages of one kind apart, so order and loss show when lists are compared.
Json message(const char *kind, int n) {
    return {{"f", kind}, {"n", n}};
}

} // namespace

class TestSocket : public QObject {
    Q_OBJECT

    AppLogger logger;
    // Declared before the socket, like the logger: both go into its constructor, and members are
    // destroyed in reverse order, so the socket goes first.
    CertificateTrust trust;
    std::unique_ptr<KorvaneSocket> socket;
    // The payloads of the events signal in order of arrival, filled by the connection made in
    // init().
    QList<Json> published;

    // A server that pings every 100 ms and waits 100 ms for the answer.
    static SocketServerOptions quickPings() {
        SocketServerOptions options;
        options.pingInterval = 100;
        options.pingTimeout = 100;
        return options;
    }

    // The group and user are fixed because the expectations rest on them: "ke=grp" in the
    // authenticated line and initPayload("u1") in what the server receives.
    void connectTo(const QString &base) {
        socket->connect(QLatin1String(testToken), base, QStringLiteral("grp"),
                        QStringLiteral("u1"));
    }
    [[nodiscard]] qsizetype linesStartingWith(const QString &start) const {
        return socketLogLinesStartingWith(logger, start);
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so the line and message
    // counts below start from zero with a new socket.
    void init() {
        logger.clear();
        published.clear();
        socket = std::make_unique<KorvaneSocket>(logger, trust);
        socket->setOptions(fastSocketOptions());
        // Sender and receiver share a thread, so this slot runs directly inside the emission. It
        // is also connected first, and Qt calls slots in connection order: a message is in
        // published before a slot added by a test sees it.
        connect(socket.get(), &KorvaneSocket::events, this,
                [this](const Json &message) { published << message; });
    }
    // Runs after each test and data row, failed ones too. The socket is destroyed first so that
    // anything it logs on the way out is also searched for the token.
    void cleanup() {
        socket.reset();
        for (const QString &line : logLines(logger))
            QVERIFY2(!line.contains(QLatin1String(testToken)), qPrintable(line));
    }

    void initAndMessages_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("server at the root") << "/socket.io";
        QTest::newRow("server under a sub-path") << "/cams/nvr/socket.io";
    }
    void initAndMessages() {
        QFETCH(QString, path);
        SocketServerOptions options;
        options.path = path;
        const Json monitorStatus = {{"f", "monitor_status"}, {"mid", "m1"}, {"z", 1}, {"a", 2}};
        // Of these eight events four are published. A string, an array and null are dropped
        // because the payload is not an object, and "other" because of its event name; a second
        // argument is ignored. The unwanted ones come before the last wanted one, so they have
        // been handled by the time the fourth message is in.
        options.onInit = eventList({{"f", {{"f", "init_success"}}},
                                    {"f", "plain text"},
                                    {"f", {1, 2}},
                                    {"f", nullptr},
                                    {"other", {{"f", "not ours"}}},
                                    {"f", monitorStatus},
                                    {"f", message("detector_trigger", 1), "second argument"},
                                    {"f", message("detector_trigger", 2)}});
        SocketServer server(options);
        QVERIFY(server.start());
        // A listener on a queued connection sees the same messages in the same order.
        QList<Json> queued;
        connect(
            socket.get(), &KorvaneSocket::events, this,
            [&](const Json &message) { queued << message; }, Qt::QueuedConnection);

        // Waiting for the queued copies is enough for both lists: each is posted by the same
        // emission that has already filled published.
        connectTo(server.baseUrl());
        QTRY_COMPARE(queued.size(), 4);

        QCOMPARE(texts(server.received("f")), texts({Json::array({initPayload("u1")})}));
        QVERIFY(server.reportsWith("event").front().at("ack") == true);
        const QList<Json> expected{{{"f", "init_success"}},
                                   monitorStatus,
                                   message("detector_trigger", 1),
                                   message("detector_trigger", 2)};
        QCOMPARE(texts(published), texts(expected));
        QCOMPARE(texts(queued), texts(expected));
        const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
        QVERIFY(connectedLine.contains(QChar(0x2014))); // an em dash, whatever the source encoding
        // The whole log is compared, so this also checks that the four unwanted events are dropped
        // without a line.
        QCOMPARE(logLines(logger),
                 QStringList({"Socket connecting to " + origin + " (path: " + path + ")",
                              connectedLine, "Socket authenticated (ke=grp)"}));
    }

    // Events arrive in order, so once "after" is published the deep message has already been dealt
    // with. That "after" arrives at all shows that one unreadable message does not cost the
    // connection.
    void messageNestedTooDeeplyIsDroppedWithOneLine() {
        const QByteArray deep = deeplyNestedJson(maxJsonDepth + 50);
        SocketServerOptions options;
        options.onInit = eventList(
            {{"f", {{"f", "deep"}, {"x", Json::parse(deep)}}}, {"f", message("after", 1)}});
        SocketServer server(options);
        QVERIFY(server.start());
        connectTo(server.baseUrl());
        QTRY_COMPARE(published.size(), 1);
        QCOMPARE(texts(published), texts({message("after", 1)}));
        QCOMPARE(linesStartingWith("Socket message dropped: it could not be read"), 1);
        QVERIFY(socket->hasConnection());
    }

    void heartbeatKeepsTheLinkUp() {
        SocketServer server(quickPings());
        QVERIFY(server.start());
        connectTo(server.baseUrl());
        QTRY_COMPARE(server.received("f").size(), 1);

        // Ten ping intervals: a client that missed a pong would be dropped after two.
        QTest::qWait(1000);
        server.emitToAll({{"f", message("still_here", 1)}});
        QTRY_COMPARE(published.size(), 1);
        // Checked on the server's side as well, since a quick drop and reconnection could still
        // let the message through.
        QCOMPARE(server.reportsWith("connected").size(), 1);
        QVERIFY(server.reportsWith("disconnected").isEmpty());
        QCOMPARE(linesStartingWith("Socket disconnected"), 0);
    }

    void silentServerCountsAsDeadAndReconnects() {
        SocketServer server(quickPings());
        QVERIFY(server.start());
        connectTo(server.baseUrl());
        QTRY_COMPARE(linesStartingWith(connectedLine), 1);

        // Frozen, the server keeps the connection open but sends no ping: after the interval
        // plus the time-out the client gives up on it and tries again.
        server.pause();
        QTRY_COMPARE(linesStartingWith("Socket disconnected"), 1);
        server.resume();
        QTRY_COMPARE(linesStartingWith(connectedLine), 2);
        // The server process lives on through the pause, so its record still holds the first init;
        // the second entry is the one sent after reconnecting.
        QTRY_COMPARE(server.received("f").size(), 2);
        QCOMPARE(toJsonText(server.received("f").last()),
                 toJsonText(Json::array({initPayload("u1")})));
        server.emitToAll({{"f", message("after", 1)}});
        QTRY_COMPARE(texts(published), texts({message("after", 1)}));
    }

    void serverRestartLeadsToReconnectionAndNewInit() {
        SocketServerOptions options;
        options.onInit = eventList({{"f", {{"f", "init_success"}}}});
        SocketServer server(options);
        QVERIFY(server.start());
        connectTo(server.baseUrl());
        QTRY_COMPARE(linesStartingWith("Socket authenticated"), 1);

        // The restarted server has to take the same port, because the client keeps trying the
        // address it was given.
        const quint16 port = server.port();
        server.kill();
        QTRY_COMPARE(linesStartingWith("Socket disconnected"), 1);
        QTRY_VERIFY(linesStartingWith("Socket error: ") >= 2); // refused, again and again
        QVERIFY(server.start(port));
        QTRY_COMPARE(linesStartingWith("Socket authenticated"), 2);
        // One init here, not two as after a pause: the check counts on the record starting empty
        // with the restarted server.
        QCOMPARE(texts(server.received("f")), texts({Json::array({initPayload("u1")})}));
        // The connecting line belongs to a call of connect(), not to an attempt, so retries add
        // none. The init_success messages do come twice, one for each init.
        QCOMPARE(linesStartingWith("Socket connecting"), 1);
        QCOMPARE(linesStartingWith(connectedLine), 2);
        QCOMPARE(published.size(), 2);
    }

    void outageErrorsAreThinnedOut_data() {
        QTest::addColumn<int>("intervalMs");
        QTest::newRow("a minute") << 60000;
        QTest::newRow("300 ms") << 300;
    }
    // A server that goes away for many attempts: the first error is logged, then at most one
    // line per interval that counts the attempts left out, and one line when it is back.
    void outageErrorsAreThinnedOut() {
        QFETCH(int, intervalMs);
        // Replaces the options set in init(), before the first connection is made.
        SocketOptions options = fastSocketOptions();
        options.errorLogInterval = std::chrono::milliseconds(intervalMs);
        socket->setOptions(options);
        SocketServer server;
        QVERIFY(server.start());
        connectTo(server.baseUrl());
        QTRY_COMPARE(linesStartingWith(connectedLine), 1);

        // While down, the port takes every attempt and closes it at once.
        const quint16 port = server.port();
        server.kill();
        QTcpServer closing;
        int attempts = 0;
        connect(&closing, &QTcpServer::newConnection, this, [&] {
            // One newConnection signal may stand for several waiting sockets, so the loop empties
            // the queue. The sockets are children of the listener; deleteLater() frees them before
            // it goes.
            while (QTcpSocket *attempt = closing.nextPendingConnection()) {
                ++attempts;
                attempt->abort();
                attempt->deleteLater();
            }
        });
        // The port may not be free the moment the server is killed, so listen() is tried until it
        // works. The macro evaluates its condition repeatedly, and isListening() keeps it from
        // calling listen() again on a bound listener.
        QTRY_VERIFY(closing.isListening() || closing.listen(QHostAddress::LocalHost, port));
        // A lower bound on the failures: attempts refused before the listener was up are not
        // counted here.
        QTRY_VERIFY_WITH_TIMEOUT(attempts >= 12, 10000);
        // Gives the port back, or the server could not start on it.
        closing.close();
        QVERIFY(server.start(port));
        QTRY_COMPARE(linesStartingWith(connectedLine), 2);

        QList<AppLogRecord> errors;
        // Prepending reverses the order of the records, as the gap check below needs the errors
        // oldest first.
        for (const AppLogRecord &record : logger.records())
            if (record.message.startsWith(QLatin1String("Socket error: ")))
                errors.prepend(record);
        // The outage is far shorter than a minute, so only its first error may be logged.
        if (intervalMs == 60000) {
            QCOMPARE(errors.size(), 1);
        } else {
            QVERIFY(errors.size() < attempts);
            // The clock of the records counts in whole milliseconds.
            for (qsizetype i = 1; i < errors.size(); ++i)
                QVERIFY(errors.at(i - 1).time.msecsTo(errors.at(i).time) >= intervalMs - 1);
        }
        // Each line counts the attempts it stands for; the line at reconnection counts them all.
        static const QRegularExpression left(QStringLiteral(" \\((\\d+) more failed attempts"));
        // A line without a count captures an empty string, which toInt() turns into 0, so it
        // stands for one attempt. A line with "3 more failed attempts" stands for 1 + 3 = 4.
        int reported = 0;
        for (const AppLogRecord &record : errors)
            reported += 1 + left.match(record.message).captured(1).toInt();
        const QStringList back = logLines(logger).filter(QStringLiteral("Socket reconnected"));
        QCOMPARE(back.size(), 1);
        static const QRegularExpression total(
            QStringLiteral("^Socket reconnected after (\\d+) failed attempts$"));
        const int failed = total.match(back.first()).captured(1).toInt();
        // The total may exceed both numbers: attempts can fail before the listener is up, and
        // those after the last error line appear only in the total. A line that did not match
        // would give 0 and fail against the 12 or more attempts.
        QVERIFY2(failed >= attempts && failed >= reported, qPrintable(back.first()));
    }

    void droppedTransportReconnects() {
        SocketServer server;
        QVERIFY(server.start());
        connectTo(server.baseUrl());
        QTRY_COMPARE(server.received("f").size(), 1);
        server.command({{"drop", true}});
        QTRY_COMPARE(server.received("f").size(), 2);
        QCOMPARE(linesStartingWith("Socket disconnected"), 1);
        // The dropped client must be gone, not merely joined by a new one.
        QCOMPARE(server.clientCount(), 1);
    }

    // The second call comes before the event loop has run, so it replaces a connection that is
    // still being made. Two connecting lines but one connected line and one init show that the
    // first did not come up.
    void connectTwiceLeavesOneConnection() {
        SocketServer server;
        QVERIFY(server.start());
        connectTo(server.baseUrl());
        connectTo(server.baseUrl());
        QTRY_COMPARE(server.received("f").size(), 1);
        QTRY_COMPARE(server.clientCount(), 1);
        server.emitToAll({{"f", message("once", 1)}});
        QTRY_COMPARE(published.size(), 1);
        // Leaves time for a duplicate from a second connection to show.
        QTest::qWait(200);
        QCOMPARE(published.size(), 1);
        QCOMPARE(linesStartingWith("Socket connecting"), 2);
        QCOMPARE(linesStartingWith(connectedLine), 1);

        // Again once the first connection is up: it is closed, and only the new one stays.
        connectTo(server.baseUrl());
        QTRY_COMPARE(server.received("f").size(), 2);
        QTRY_COMPARE(server.clientCount(), 1);
        // The socket.io server gives this reason when the client says goodbye with a disconnect
        // packet; a transport that was just cut is reported differently.
        QCOMPARE(jsonText(server.reportsWith("disconnected").front().at("disconnected")),
                 QStringLiteral("client namespace disconnect"));
    }

    void nothingArrivesAfterDisconnect() {
        SocketServerOptions options;
        options.onInit = eventList(
            {{"f", message("burst", 1)}, {"f", message("burst", 2)}, {"f", message("burst", 3)}});
        SocketServer server(options);
        // The recording slot from init() runs first, so the first message is published before this
        // one disconnects. The other two must be discarded although they have already arrived, and
        // the socket has to bear disconnect() from inside its own signal.
        QVERIFY(server.start());
        // A listener that disconnects on the first message of a burst that arrived at once.
        connect(socket.get(), &KorvaneSocket::events, this, [this] { socket->disconnect(); });
        connectTo(server.baseUrl());
        QTRY_COMPARE(server.reportsWith("disconnected").size(), 1);
        QCOMPARE(texts(published), texts({message("burst", 1)}));
        QCOMPARE(jsonText(server.reportsWith("disconnected").front().at("disconnected")),
                 QStringLiteral("client namespace disconnect"));
        QCOMPARE(logLines(logger).last(), QStringLiteral("Socket disconnected"));
        QVERIFY(!socket->hasConnection());

        server.emitToAll({{"f", message("late", 1)}});
        QTest::qWait(300);
        QCOMPARE(published.size(), 1);
        QCOMPARE(server.reportsWith("connected").size(), 1); // no reconnection either
        socket->disconnect();                                // again: nothing to do
        QCOMPARE(linesStartingWith("Socket disconnected"), 1);
    }

    void serverEndingTheConnectionIsFinal() {
        // As with the official client: a server that ends the namespace connection is not
        // called again.
        SocketServer server;
        QVERIFY(server.start());
        connectTo(server.baseUrl());
        QTRY_COMPARE(server.received("f").size(), 1);
        server.command({{"disconnect", true}});
        QTRY_COMPARE(linesStartingWith("Socket disconnected"), 1);
        // Gives a retry time to show; the connected count below would then be 2.
        QTest::qWait(300);
        QCOMPARE(server.reportsWith("connected").size(), 1);
        QCOMPARE(server.clientCount(), 0);
    }

    void refusedConnectionIsFinal() {
        // As with the official client: a refusal of the namespace connection is not retried.
        SocketServerOptions options;
        options.refusal = QStringLiteral("Not authorized");
        SocketServer server(options);
        QVERIFY(server.start());
        connectTo(server.baseUrl());
        QTRY_COMPARE(logLines(logger).last(), QStringLiteral("Socket error: Not authorized"));
        QTest::qWait(300);
        QCOMPARE(linesStartingWith("Socket error: "), 1);
        // The refusal comes over a WebSocket that is already open, so the connected line must wait
        // for the namespace connection and not for the transport.
        QCOMPARE(linesStartingWith(connectedLine), 0);
        QCOMPARE(server.clientCount(), 0);
    }

    void failuresOnlyLog_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error"); // pattern of the first error line
        QTest::newRow("nothing listening") << "nothing listening"
                                           << "Connection refused";
        // The server drops an upgrade to a path it does not serve after a second, about when
        // the attempt times out.
        QTest::newRow("wrong path") << "wrong path"
                                    << "closed|timed out";
        QTest::newRow("refused upgrade") << "refused upgrade"
                                         << "404";
    }
    void failuresOnlyLog() {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        // The client asks for /socket.io, which this path does not match. The server is started
        // only for the "wrong path" row.
        SocketServerOptions options;
        options.path = QStringLiteral("/elsewhere/socket.io");
        SocketServer server(options);
        TestHttpServer plainHttp;
        plainHttp.respond(ScriptedResponse::json("{}", 404));
        QString base;
        if (kind == QLatin1String("nothing listening")) {
            // Port 0 lets the system pick a free port. The probe closes at the end of this block,
            // which leaves an address where nothing listens.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            base = QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort());
        } else if (kind == QLatin1String("wrong path")) {
            QVERIFY(server.start());
            base = QStringLiteral("http://127.0.0.1:%1/").arg(server.port());
        } else {
            base = plainHttp.baseUrl();
        }

        connectTo(base);
        // Errors only, and attempts that go on.
        QTRY_VERIFY(linesStartingWith("Socket error: ") >= 3);
        QCOMPARE(linesStartingWith("Socket connecting"), 1);
        QCOMPARE(linesStartingWith(connectedLine), 0);
        QVERIFY(published.isEmpty());
        for (const AppLogRecord &record : logger.records())
            QCOMPARE(record.level, record.message.startsWith("Socket error: ") ? AppLogLevel::Error
                                                                               : AppLogLevel::Info);
        const QString firstError = logLines(logger).at(1);
        QVERIFY2(firstError.contains(QRegularExpression(error)), qPrintable(firstError));
        if (kind == QLatin1String("refused upgrade")) {
            const RecordedRequest request = plainHttp.requests().first();
            // The first request is already the WebSocket upgrade: the client does not start with
            // HTTP long polling and upgrade later, as socket.io clients commonly do. EIO=4 is the
            // Engine.IO protocol version.
            QCOMPARE(request.target, QByteArray("/socket.io/?EIO=4&transport=websocket"));
            QCOMPARE(request.header("upgrade").toLower(), QByteArray("websocket"));
        }
    }
};

// Creates a QCoreApplication, whose event loop the sockets and timers need, without a display.
QTEST_GUILESS_MAIN(TestSocket)
#include "tst_socket.moc"
