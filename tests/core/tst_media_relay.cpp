// The media relay: the player's https requests go through the app's own network layer, judged by
// the certificate trust, with ranges and the headers a player needs; a refused server gets no
// request and, while its refusal holds, not even a handshake.

#include "services/media_relay.h"
#include "services/relay_request.h"
#include "test_http_server.h"
#include "tls_fixture.h"

#include <QRegularExpression>

namespace {

// Given to readRelayRequest and relayPath directly. The rows and expected paths below repeat it as
// plain text, so a change here has to be made there too; the session's own relay does not take it.
constexpr auto secret = "5ec2e7";

// A reply that got no HTTP answer has no status attribute, and toInt() turns that into 0, which no
// expected status here equals.
int statusOf(const QNetworkReply &reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

// Works on two levels. The first tests call readRelayRequest and relayPath as plain functions on
// texts; the later ones send requests from `player` through the session's relay to a
// TestHttpServer, whose counts of requests and handshakes show what got through.
class TestMediaRelay : public TlsTest {
    Q_OBJECT

    QNetworkAccessManager player; // stands for mpv: plain http to the relay

    // A server presenting a certificate the operator trusted.
    std::unique_ptr<TestHttpServer> trustedServer(const QString &name) {
        // The trust is recorded for the server's address together with its certificate, so the
        // server has to exist before it can be trusted. The caller owns the server and has to keep
        // it as long as requests are made.
        const auto files = certificates->selfSigned(name);
        auto server = std::make_unique<TestHttpServer>(files.serverConfiguration());
        session->trust().trust(
            CertificateReview::of(QUrl(server->baseUrl()), files.certificate(), {}, {}));
        return server;
    }

private Q_SLOTS:

    void requestsAreRead_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("upstream");
        QTest::addColumn<QByteArray>("range");
        // Ends after the last header without the blank line that closes a request:
        // readRelayRequest is given the head alone.
        const QByteArray tail = " HTTP/1.1\r\nHost: 127.0.0.1\r\nRange: bytes=10-\r\n";
        // Status 0 stands for "not refused"; upstream is filled in that case.
        QTest::newRow("fetched") << "GET /5ec2e7/cam.example.com:8443/T/hls/g/m/s.m3u8?x=1" + tail
                                 << 0 << "https://cam.example.com:8443/T/hls/g/m/s.m3u8?x=1"
                                 << QByteArray("bytes=10-");
        // The brackets keep the colons of the address apart from the one before the port. This
        // head has no Range line, so the range stays empty.
        QTest::newRow("IPv6") << QByteArray("GET /5ec2e7/[::1]:443/T/v.mp4 HTTP/1.1\r\n") << 0
                              << "https://[::1]:443/T/v.mp4" << QByteArray();
        // One digit off is answered like a missing secret, with 404. The tail carries a range, yet
        // a refused request gives back neither range nor address.
        QTest::newRow("another secret")
            << "GET /5ec2e8/cam.example.com:443/T/v.mp4" + tail << 404 << QString() << QByteArray();
        QTest::newRow("no secret")
            << "GET /cam.example.com:443/T/v.mp4" + tail << 404 << QString() << QByteArray();
        QTest::newRow("not GET") << "POST /5ec2e7/cam.example.com:443/T/v.mp4" + tail << 405
                                 << QString() << QByteArray();
        QTest::newRow("user info") << "GET /5ec2e7/u:p@cam.example.com:443/T/v.mp4" + tail << 404
                                   << QString() << QByteArray();
        // The port has to be written even if it is 443, the default for https; relayPath adds it
        // for this reason.
        QTest::newRow("no port") << "GET /5ec2e7/cam.example.com/T/v.mp4" + tail << 404 << QString()
                                 << QByteArray();
        QTest::newRow("no path") << "GET /5ec2e7/cam.example.com:443" + tail << 404 << QString()
                                 << QByteArray();
        // 400 is for text that is no request line at all, while the 404 and 405 rows are
        // well-formed requests that are turned down.
        QTest::newRow("garbage") << QByteArray("hello\r\n") << 400 << QString() << QByteArray();
    }
    void requestsAreRead() {
        QFETCH(QByteArray, head);
        QFETCH(int, status);
        QFETCH(QString, upstream);
        QFETCH(QByteArray, range);
        const RelayRequest request = readRelayRequest(head, secret);
        QCOMPARE(request.refusalStatus, status);
        QCOMPARE(request.upstream.toString(), upstream);
        QCOMPARE(request.range, range);
    }

    void addressesStandForTheirHttpsAddress() {
        const QUrl address("https://Cam.Example.com/T%2F1/hls/g/m/s.m3u8?a=b#frag");
        const QByteArray path = relayPath(address, secret);
        // QUrl has put the host in lower case, the default port is written out, and the fragment
        // is dropped, as it is not part of an HTTP request. %2F stays encoded: decoded, it would
        // split one path segment into two.
        QCOMPARE(path, QByteArray("/5ec2e7/cam.example.com:443/T%2F1/hls/g/m/s.m3u8?a=b"));
        const RelayRequest request = readRelayRequest("GET " + path + " HTTP/1.1\r\n", secret);
        QCOMPARE(request.upstream.toString(),
                 QStringLiteral("https://cam.example.com:443/T%2F1/hls/g/m/s.m3u8?a=b"));
    }

    void plainHttpIsPlayedDirectly() {
        const QString address = "http://10.0.0.5:8080/T/mp4/g/m/s.mp4";
        QCOMPARE(session->mediaRelay().route(address), address);
    }

    void relayedAnswersKeepWhatPlayersNeed() {
        auto server = trustedServer("media");
        // Bytes 4 to 8 count both ends, so the body has five characters and the Content-Length
        // further down is 5.
        ScriptedResponse part = ScriptedResponse::text("45678", "video/mp4", 206);
        part.headers = {{"Content-Range", "bytes 4-8/100"},
                        {"Accept-Ranges", "bytes"},
                        {"Set-Cookie", "kept=no"}};
        server->route("/T/videos/g/m/clip.mp4", part);
        server->route("/T/hls/g/m/7.ts", ScriptedResponse::text("segment", "video/mp2t"));

        // baseUrl() ends in a slash, so paths are added to it without one.
        const QString relayed =
            session->mediaRelay().route(server->baseUrl() + "T/videos/g/m/clip.mp4");
        QVERIFY(relayed.startsWith("http://127.0.0.1:"));
        QVERIFY(!relayed.contains("https"));
        const auto reply = get(player, QUrl(relayed), "bytes=4-8");
        QCOMPARE(statusOf(*reply), 206);
        QCOMPARE(reply->readAll(), QByteArray("45678"));
        QCOMPARE(reply->rawHeader("Content-Range"), QByteArray("bytes 4-8/100"));
        QCOMPARE(reply->rawHeader("Content-Length"), QByteArray("5"));
        QCOMPARE(reply->rawHeader("Accept-Ranges"), QByteArray("bytes"));
        QCOMPARE(reply->rawHeader("Content-Type"), QByteArray("video/mp4"));
        QVERIFY(!reply->hasRawHeader("Set-Cookie"));
        // The player's range has to reach the server unchanged; without it the server would be
        // asked for the whole clip.
        QCOMPARE(server->lastRequest().header("range"), QByteArray("bytes=4-8"));

        // A playlist's relative addresses resolve through the relay.
        const QUrl playlist(session->mediaRelay().route(server->baseUrl() + "T/hls/g/m/s.m3u8"));
        // Resolving "7.ts" replaces just the last part of the relayed address, so the relay's
        // port, the secret and the server in the path are kept.
        const auto segment = get(player, playlist.resolved(QUrl("7.ts")));
        QCOMPARE(segment->readAll(), QByteArray("segment"));
        QCOMPARE(server->lastRequest().path, QByteArray("/T/hls/g/m/7.ts"));

        // Without the run's secret nothing is fetched.
        QString guessed = relayed;
        // \\1 puts the port back, so the request still reaches this relay and differs in nothing
        // but the secret.
        guessed.replace(QRegularExpression("127.0.0.1:(\\d+)/[0-9a-f]+/"), "127.0.0.1:\\1/0000/");
        QCOMPARE(statusOf(*get(player, QUrl(guessed))), 404);
        // The clip and the segment. The playlist's address was used for resolving but not fetched,
        // and the request with the wrong secret ended at the relay.
        QCOMPARE(server->requests().size(), 2);
    }

    void refusedServerIsNotAskedAgain() {
        auto server = trustedServer("genuine");
        const auto other = certificates->selfSigned("other");
        // Same address, other certificate: what the server presents no longer matches what
        // trustedServer recorded.
        server->setTls(other.serverConfiguration());
        server->respond(ScriptedResponse::text("flv", "video/x-flv"));
        const QString relayed = session->mediaRelay().route(server->baseUrl() + "T/flv/g/m/s.flv");

        const auto first = get(player, QUrl(relayed));
        QCOMPARE(statusOf(*first), 502);
        QVERIFY(first->readAll().startsWith("The server's certificate has changed"));
        QCOMPARE(server->handshakes(), 1);
        // Asked with another path than the one requested, so a refusal holds for the whole server.
        // QTRY_VERIFY keeps polling, so the test does not depend on the refusal being there as
        // soon as the reply is.
        QTRY_VERIFY(!session->mediaRelay().refusalFor(server->baseUrl() + "T/x").isEmpty());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(statusOf(*get(player, QUrl(relayed))), 502);
        // Still one after three more requests: their 502 came from the refusal being held, without
        // a new connection.
        QCOMPARE(server->handshakes(), 1);
        QVERIFY(server->requests().isEmpty());

        // Once the operator trusts the new certificate, it is asked at once.
        session->trust().trust(
            CertificateReview::of(QUrl(server->baseUrl()), other.certificate(), {}, {}));
        // QTRY_COMPARE evaluates its expression anew at each try, so get() sends another request
        // until the body arrives.
        QTRY_COMPARE(get(player, QUrl(relayed))->readAll(), QByteArray("flv"));
        QTRY_VERIFY(session->mediaRelay().refusalFor(server->baseUrl() + "T/x").isEmpty());
    }
};

// Even without a window, QCoreApplication is needed for the event loop that network replies depend
// on.
QTEST_GUILESS_MAIN(TestMediaRelay)
#include "tst_media_relay.moc"
