// The socket over https: a certificate nobody trusts only costs the socket (a clear error line),
// and once the certificate is trusted the socket connects like over http.

#include "await.h"
#include "services/korvane_socket.h"
#include "services/session.h"
#include "socket_fixture.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTemporaryDir>

// Signs in to a socket server over https, once with its certificate untrusted and once with it
// trusted. initTestCase() makes the key and certificate once, in a temporary directory, and
// httpsServer() hands both files to each test's server. Trust is switched through Qt's
// process-wide default TLS configuration, which a test must change before it signs in and which
// cleanup() puts back.
class TestSocketTls : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Copied when the test object is built, before a test can change the default.
    QSslConfiguration defaultTls = QSslConfiguration::defaultConfiguration();
    AppLogger logger;
    std::unique_ptr<Session> session;

    [[nodiscard]] QString file(const char *name) const { return dir.filePath(QLatin1String(name)); }
    [[nodiscard]] SocketServerOptions httpsServer() const {
        SocketServerOptions options;
        options.keyFile = file("key.pem");
        options.certFile = file("cert.pem");
        options.signIn = signInJson();
        // This scripted answer to the init leads to the "Socket authenticated" line that
        // trustedCertificateConnects() waits for.
        options.onInit = eventList({{"f", {{"f", "init_success"}}}});
        return options;
    }
    void signIn(const QString &base) {
        awaitTask(session->login(base, QStringLiteral("a@b.c"), QStringLiteral("pw")));
    }

private Q_SLOTS:
    void initTestCase() {
        // A fresh self-signed certificate for 127.0.0.1; no key is kept in the repository.
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        QVERIFY2(!openssl.isEmpty(), "the openssl command is missing: run scripts/bootstrap");
        QProcess make;
        // Error output joins standard output, so the failure message below can show it through
        // readAll().
        make.setProcessChannelMode(QProcess::MergedChannels);
        make.start(openssl, {"req", "-x509", "-newkey", "ec", "-pkeyopt",
                             "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
                             "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                             file("key.pem"), "-out", file("cert.pem")});
        QVERIFY(make.waitForFinished(30000));
        QVERIFY2(make.exitCode() == 0, make.readAll().constData());
    }
    void init() {
        logger.clear();
        session = std::make_unique<Session>(logger);
        session->socket().setOptions(fastSocketOptions());
    }
    void cleanup() {
        session.reset();
        // The default holds for the whole process; left in place, the added certificate would
        // still be trusted in a test run later.
        QSslConfiguration::setDefaultConfiguration(defaultTls);
    }

    void untrustedCertificateOnlyCostsTheSocket() {
        SocketServer server(httpsServer());
        QVERIFY(server.start());
        // The HTTP side is told to accept this certificate, so that only the socket meets it
        // untrusted.
        auto *network = session->findChild<QNetworkAccessManager *>();
        // findChild() gives null when there is no such child, and the connect below needs the
        // object.
        QVERIFY(network);
        // Connected before the sign-in, because ignoreSslErrors() has to be called while the reply
        // is reporting its errors.
        connect(network, &QNetworkAccessManager::sslErrors, this,
                [](QNetworkReply *reply) { reply->ignoreSslErrors(); });

        signIn(server.baseUrl());
        QVERIFY(session->isLoggedIn());
        // The checks below read up to index 3, which takes four lines; the fifth means that
        // logging went on after the first error.
        QTRY_VERIFY(logger.count() >= 5);
        const QStringList lines = logLines(logger);
        QCOMPARE(lines.at(2), QStringLiteral("Socket connecting to https://127.0.0.1:%1 (path: "
                                             "/socket.io)")
                                  .arg(server.port()));
        QVERIFY2(lines.at(3).startsWith(QLatin1String("Socket error: ")) &&
                     lines.at(3).contains(QLatin1String("self-signed"), Qt::CaseInsensitive),
                 qPrintable(lines.at(3)));
        // Checked on both sides: the client logged no connection and the server received no init.
        QVERIFY(!lines.contains(QStringLiteral("Socket connected — sending init")));
        QVERIFY(server.received("f").isEmpty());
        QVERIFY(session->isLoggedIn());
    }

    void trustedCertificateConnects() {
        // A changed copy takes effect only through setDefaultConfiguration(). The session exists
        // by now, so the test relies on the login and the socket using the default as it is when
        // they connect.
        QSslConfiguration tls = defaultTls;
        tls.addCaCertificates(file("cert.pem"));
        QSslConfiguration::setDefaultConfiguration(tls);
        SocketServer server(httpsServer());
        QVERIFY(server.start());

        signIn(server.baseUrl());
        // Reached only after the TLS handshake, the init and the server's init_success answer.
        QTRY_COMPARE(logLines(logger).last(), QStringLiteral("Socket authenticated (ke=grp)"));
        QCOMPARE(texts(server.received("f")), texts({Json::array({initPayload("u1")})}));
    }
};

QTEST_GUILESS_MAIN(TestSocketTls)
#include "tst_socket_tls.moc"
