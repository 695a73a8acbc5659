// Certificate trust on the API: a certificate the system does not trust stops the sign-in in the
// TLS handshake, before the password is sent; a pinned one is accepted on later sign-ins and
// after a restart; another certificate at a pinned endpoint is refused and named.

#include "app/trusted_network_factory.h"
#include "await.h"
#include "services/certificate_refused.h"
#include "services/korvane_api.h"
#include "sign_in_answer.h"
#include "test_http_server.h"
#include "tls_fixture.h"

namespace {

// The review carried by a sign-in refused in the handshake; nullopt when it was not refused.
std::optional<CertificateReview> refusalOf(QCoro::Task<void> &&task) {
    // A sign-in that succeeds and one that fails for another known reason both come out as
    // nullopt, so a test that must tell them apart also checks isLoggedIn() or the server's
    // requests.
    try {
        awaitTask(std::move(task));
    } catch (const CertificateRefused &e) {
        return e.review();
    } catch (const KorvaneException &) {
    }
    return std::nullopt;
}

} // namespace

// Each test builds its own server on a fresh session from the inherited init(), which also empties
// the stored pins. A pin can therefore only come from a trust() call in the same test, while the
// certificates are shared by the whole run.
class TestCertificateTrust : public TlsTest {
    Q_OBJECT

    QCoro::Task<void> signIn(const TestHttpServer &server) {
        // Goes through whatever session is current, so a test that replaces the session can call
        // this again and sign in as the next run would. The task must still be awaited by the
        // caller, through awaitTask, refusalOf or failureOf.
        return session->login(server.baseUrl(), QStringLiteral("a@b.c"), QStringLiteral("pw"));
    }
    // Signs in to a server that presents `files`; the server answers every request with a
    // sign-in answer.
    void trustAndSignIn(TestHttpServer &server, const TestCertificates::Files &files) {
        // The first attempt has to be refused, since the refusal supplies the review that trust()
        // pins; the second then passes on that pin. A failed check returns from this helper only,
        // so callers look at currentTestFailed() before going on.
        const auto review = refusalOf(signIn(server));
        QVERIFY(review);
        QCOMPARE(review->fingerprint, fingerprintOf(files.certificate()));
        session->trust().trust(*review);
        awaitTask(signIn(server));
        QVERIFY(session->isLoggedIn());
    }

private Q_SLOTS:

    void endpointsOfPins_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("default port, case") << "HTTPS://Cam.Example.COM/nvr/"
                                            << "https://cam.example.com:443";
        QTest::newRow("own port") << "https://10.0.0.5:8443/"
                                  << "https://10.0.0.5:8443";
        // wss gives the same endpoint as https, so one pin covers both the API and the socket of a
        // host.
        QTest::newRow("socket") << "wss://cam.example.com/socket.io"
                                << "https://cam.example.com:443";
        QTest::newRow("IPv6") << "https://[::1]:9000/"
                              << "https://[::1]:9000";
        QTest::newRow("http") << "http://cam.example.com/"
                              << "http://cam.example.com:80";
    }
    void endpointsOfPins() {
        QFETCH(QString, address);
        QFETCH(QString, endpoint);
        QCOMPARE(tlsEndpoint(QUrl(address)), endpoint);
    }

    void firstContactSendsNothing() {
        const auto files = certificates->selfSigned("first");
        TestHttpServer server(files.serverConfiguration());
        server.respond(signInAnswer());

        const auto review = refusalOf(signIn(server));
        QVERIFY(review);
        // The server has an answer ready, so a password sent despite the refusal would show up
        // here as a recorded request.
        QVERIFY(server.requests().isEmpty());
        QVERIFY(!session->isLoggedIn());
        QCOMPARE(review->endpoint, QStringLiteral("https://127.0.0.1:%1").arg(server.port()));
        QCOMPARE(review->fingerprint, fingerprintOf(files.certificate()));
        // 32 bytes of two digits each, with a separator between neighbours: 64 + 31 = 95
        // characters.
        QCOMPARE(review->fingerprint.size(), 32 * 3 - 1);
        QCOMPARE(review->subject, QStringLiteral("127.0.0.1"));
        QCOMPARE(review->issuer, QStringLiteral("127.0.0.1"));
        QCOMPARE(review->validUntil, files.certificate().expiryDate());
        QCOMPARE(review->reasons, QStringList{"self-signed"});
        QVERIFY(!review->changed());
        // A second attempt is refused just like the first, which shows that a refusal by itself
        // pins nothing; the two checks on the pins below confirm it for the session and for the
        // preferences.
        QCOMPARE(failureOf(signIn(server)),
                 QStringLiteral("The certificate of https://127.0.0.1:%1 is not trusted "
                                "(self-signed). Nothing was sent.")
                     .arg(server.port()));
        QVERIFY(server.requests().isEmpty());
        QCOMPARE(session->trust().pinFor(review->endpoint), QString());
        QVERIFY(Preferences::textList(Preferences::trustedCertificatesKey).isEmpty());
    }

    void trustedCertificateIsKeptAcrossARestart() {
        const auto files = certificates->selfSigned("kept");
        TestHttpServer server(files.serverConfiguration());
        server.respond(signInAnswer());
        trustAndSignIn(server, files);
        if (QTest::currentTestFailed())
            return;
        // Two sign-ins were tried in trustAndSignIn, but the refused one ended in the handshake,
        // so only the second was recorded.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.lastRequest().formFields().value(1).second, QStringLiteral("pw"));

        // The new session has seen no trust() call, so the sign-in below can pass only if the pin
        // was kept outside the old session.
        session = std::make_unique<Session>(logger); // the next run
        awaitTask(signIn(server));
        QVERIFY(session->isLoggedIn());
        QCOMPARE(session->trust().pinFor(tlsEndpoint(QUrl(server.baseUrl()))),
                 fingerprintOf(files.certificate()));
    }

    void changedCertificateIsRefusedOnceAnnounced() {
        const auto trusted = certificates->selfSigned("trusted");
        TestHttpServer server(trusted.serverConfiguration());
        server.respond(signInAnswer());
        trustAndSignIn(server, trusted);
        if (QTest::currentTestFailed())
            return;
        server.clearRequests();

        const auto impostor = certificates->selfSigned("impostor");
        // Same server and port, hence the same endpoint as the pin; only the certificate differs.
        server.setTls(impostor.serverConfiguration());
        // Must be in place before the first refused call, or the single announcement would be
        // missed.
        QSignalSpy announced(session.get(), &Session::certificateRefused);
        // Each of the three calls must fail with the reason, though the user is told only once.
        for (int i = 0; i < 3; ++i) {
            const auto failure = failureOf(session->api().getMonitors());
            QVERIFY(failure);
            QVERIFY2(failure->startsWith(QLatin1String("Request failed: The server's "
                                                       "certificate has changed")),
                     qPrintable(*failure));
        }
        QVERIFY(server.requests().isEmpty());
        // Waits for the signal in case it arrives through the event loop. The later
        // processEvents() gives a surplus announcement the chance to arrive before the count is
        // checked again.
        QTRY_COMPARE(announced.size(), 1);
        const QString message = announced.at(0).at(0).toString();
        QVERIFY(message.contains(fingerprintOf(trusted.certificate())));
        QVERIFY(message.contains(fingerprintOf(impostor.certificate())));
        QCoreApplication::processEvents();
        QCOMPARE(announced.size(), 1);

        // Logging out does not drop the pin: the next sign-in is still measured against it, and
        // its review names both the pinned and the presented certificate.
        session->logout();
        const auto review = refusalOf(signIn(server));
        QVERIFY(review);
        QVERIFY(review->changed());
        QCOMPARE(review->previousFingerprint, fingerprintOf(trusted.certificate()));
        QCOMPARE(review->fingerprint, fingerprintOf(impostor.certificate()));
        QVERIFY(server.requests().isEmpty());
    }

    // What the QML engine loads (snapshots, stills) goes through managers judged the same way,
    // which keep no cookie.
    void imagesAreJudgedLikeTheApi() {
        const auto files = certificates->selfSigned("images");
        TestHttpServer server(files.serverConfiguration());
        ScriptedResponse image = ScriptedResponse::text("png", "image/png");
        image.headers = {{"Set-Cookie", "tracker=1"}};
        server.respond(image);
        // The factory is given the session's own trust object, so the pin set further down takes
        // effect for a manager created before it.
        TrustedNetworkFactory factory(session->trust());
        // With no parent passed, the unique_ptr is the manager's only owner.
        std::unique_ptr<QNetworkAccessManager> network(factory.create(nullptr));
        const QUrl url(server.baseUrl() + "T0KEN/icon/grp/m1");

        const auto refused = get(*network, url);
        QCOMPARE(refused->error(), QNetworkReply::SslHandshakeFailedError);
        QVERIFY(server.requests().isEmpty());

        // A plain reply throws nothing, so the review is read from the failed reply itself.
        session->trust().trust(*CertificateTrust::refusalOf(*refused));
        // Two rounds are needed for the cookie check: the first answer offers the cookie, and only
        // a later request could send it back.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(get(*network, url)->readAll(), QByteArray("png"));
        QCOMPARE(server.requests().size(), 2);
        QVERIFY(!server.lastRequest().hasHeader("cookie"));
    }

    // All three rows are signed by an authority the test makes trusted, so a refusal comes from
    // the expiry or the host name, not from an unknown issuer.
    void authorityCertificates_data() {
        QTest::addColumn<QString>("altName");
        QTest::addColumn<int>("days");
        QTest::addColumn<QStringList>("reasons"); // empty: trusted without a question
        QTest::newRow("valid") << "IP:127.0.0.1" << 2 << QStringList();
        QTest::newRow("expired") << "IP:127.0.0.1" << -1 << QStringList{"expired"};
        QTest::newRow("another host")
            << "DNS:cams.example.com" << 2 << QStringList{"issued for another host name"};
    }
    void authorityCertificates() {
        QFETCH(QString, altName);
        QFETCH(int, days);
        QFETCH(QStringList, reasons);
        // Repeated for every row, because cleanup() withdraws the trust after each one.
        certificates->trustAuthority();
        const auto files = certificates->issued(QTest::currentDataTag(), altName, days);
        QVERIFY2(certificates->error().isEmpty(), qPrintable(certificates->error()));
        TestHttpServer server(files.serverConfiguration());
        server.respond(signInAnswer());

        const auto review = refusalOf(signIn(server));
        // No refusal counts as an empty list, so one comparison serves all rows. "valid" then
        // expects 1 request and a signed-in session; the other two expect 0 requests and no
        // sign-in.
        QCOMPARE(review ? review->reasons : QStringList(), reasons);
        QCOMPARE(server.requests().size(), reasons.isEmpty() ? 1 : 0);
        QCOMPARE(session->isLoggedIn(), reasons.isEmpty());
        if (review)
            QCOMPARE(review->issuer, QStringLiteral("Korvane Test Authority"));
    }
};

QTEST_GUILESS_MAIN(TestCertificateTrust)
#include "tst_certificate_trust.moc"
