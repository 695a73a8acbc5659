// The socket over https is judged by the same certificate trust as the API: a pinned certificate
// or one the system trusts connects; another certificate on the same address is refused in the
// handshake, before the WebSocket upgrade (whose init would carry the token), and said once.

#include "await.h"
#include "services/certificate_refused.h"
#include "services/korvane_socket.h"
#include "socket_fixture.h"
#include "tls_fixture.h"

class TestSocketTls : public TlsTest {
    Q_OBJECT

    [[nodiscard]] static SocketServerOptions httpsServer(const TestCertificates::Files &files) {
        SocketServerOptions options;
        options.keyFile = files.keyFile;
        options.certFile = files.certFile;
        options.signIn = signInJson();
        options.onInit = eventList({{"f", {{"f", "init_success"}}}});
        return options;
    }
    QCoro::Task<void> signIn(const SocketServer &server) {
        session->socket().setOptions(fastSocketOptions());
        return session->login(server.baseUrl(), QStringLiteral("a@b.c"), QStringLiteral("pw"));
    }
    // The operator trusts the certificate the sign-in met, and signs in.
    void trustAndSignIn(const SocketServer &server) {
        try {
            awaitTask(signIn(server));
        } catch (const CertificateRefused &refused) {
            session->trust().trust(refused.review());
        }
        awaitTask(signIn(server));
    }
    void waitForAuthentication(const SocketServer &server) {
        QTRY_COMPARE(logLines(logger).last(), QStringLiteral("Socket authenticated (ke=grp)"));
        QCOMPARE(texts(server.received("f")), texts({Json::array({initPayload("u1")})}));
    }

private Q_SLOTS:

    void pinnedCertificateConnects() {
        SocketServer server(httpsServer(certificates->selfSigned("pinned")));
        QVERIFY(server.start());
        trustAndSignIn(server);
        waitForAuthentication(server);
    }

    void systemTrustedCertificateConnects() {
        certificates->trustAuthority();
        SocketServer server(httpsServer(certificates->issued("trusted")));
        QVERIFY(server.start());
        awaitTask(signIn(server));
        waitForAuthentication(server);
    }

    void impostorOnTheSameAddressGetsNothing() {
        const auto trusted = certificates->selfSigned("trusted");
        SocketServer server(httpsServer(trusted));
        QVERIFY(server.start());
        trustAndSignIn(server);
        waitForAuthentication(server);

        const auto other = certificates->selfSigned("impostor");
        SocketServer impostor(httpsServer(other));
        const quint16 port = server.port();
        server.kill();
        QSignalSpy announced(session.get(), &Session::certificateRefused);
        logger.clear();
        QVERIFY(impostor.start(port));
        // Several attempts, each refused in the handshake.
        QTRY_VERIFY(socketLogLinesStartingWith(logger, QStringLiteral("Socket error: ")) >= 3);
        QCOMPARE(impostor.clientCount(), 0);
        QVERIFY(impostor.reportsWith("connected").isEmpty());
        QVERIFY(impostor.received("f").isEmpty());
        QCOMPARE(announced.size(), 1);
        const QString message = announced.at(0).at(0).toString();
        QVERIFY(message.contains(fingerprintOf(trusted.certificate())));
        QVERIFY(message.contains(fingerprintOf(other.certificate())));
        QVERIFY(session->isLoggedIn());
    }
};

QTEST_GUILESS_MAIN(TestSocketTls)
#include "tst_socket_tls.moc"
