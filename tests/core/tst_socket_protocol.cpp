// The socket's pure parts: where the socket lives, the Socket.IO packet text, the reconnection
// delays.

#include "services/reconnect_backoff.h"
#include "services/socket_address.h"
#include "services/socket_io_packet.h"
#include "support/json_text.h"

#include <QTest>

using namespace std::chrono_literals;
using Type = SocketIoPacket::Type;

// Lets the packet and its type be stored in test data columns and fetched by QFETCH.
Q_DECLARE_METATYPE(SocketIoPacket)
Q_DECLARE_METATYPE(SocketIoPacket::Type)

class TestSocketProtocol : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The origin carries a port even where the base has none. The path is the base's path without
    // its final slash, plus "/socket.io". The WebSocket address joins both, turns http into ws and
    // https into wss, and puts a slash before the query.
    void address_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("webSocket");
        QTest::newRow("LAN host with port")
            << "http://192.168.1.20:8080/"
            << "http://192.168.1.20:8080"
            << "/socket.io"
            << "ws://192.168.1.20:8080/socket.io/?EIO=4&transport=websocket";
        // The missing port is filled in from the scheme: 443 for https, and 80 for http in the
        // next row.
        QTest::newRow("https without port")
            << "https://cams.example.org/"
            << "https://cams.example.org:443"
            << "/socket.io"
            << "wss://cams.example.org:443/socket.io/?EIO=4&transport=websocket";
        QTest::newRow("http without port, sub-path")
            << "http://nvr.lan/cams/"
            << "http://nvr.lan:80"
            << "/cams/socket.io"
            << "ws://nvr.lan:80/cams/socket.io/?EIO=4&transport=websocket";
        QTest::newRow("https with port, deep sub-path")
            << "https://h:8443/a/b/"
            << "https://h:8443"
            << "/a/b/socket.io"
            << "wss://h:8443/a/b/socket.io/?EIO=4&transport=websocket";
        // Gives the same result as with the slash: "/cams" becomes "/cams/socket.io", and the last
        // segment is not replaced.
        QTest::newRow("sub-path without final slash")
            << "http://h:81/cams"
            << "http://h:81"
            << "/cams/socket.io"
            << "ws://h:81/cams/socket.io/?EIO=4&transport=websocket";
        QTest::newRow("no path at all") << "http://h:81"
                                        << "http://h:81"
                                        << "/socket.io"
                                        << "ws://h:81/socket.io/?EIO=4&transport=websocket";
        // Scheme and host are compared in lower case, so two spellings of one server give one
        // origin.
        QTest::newRow("upper-case scheme and host")
            << "HTTPS://NVR.Example.org/"
            << "https://nvr.example.org:443"
            << "/socket.io"
            << "wss://nvr.example.org:443/socket.io/?EIO=4&transport=websocket";
        QTest::newRow("explicit default port") << "http://h:80/"
                                               << "http://h:80"
                                               << "/socket.io"
                                               << "ws://h:80/socket.io/?EIO=4&transport=websocket";
        QTest::newRow("IPv6 literal") << "http://[::1]:9000/"
                                      << "http://[::1]:9000"
                                      << "/socket.io"
                                      << "ws://[::1]:9000/socket.io/?EIO=4&transport=websocket";
        // The blank stays "%20" throughout; it is neither decoded nor encoded again to "%2520".
        QTest::newRow("encoded blank in sub-path")
            << "http://h:81/my%20cams/"
            << "http://h:81"
            << "/my%20cams/socket.io"
            << "ws://h:81/my%20cams/socket.io/?EIO=4&transport=websocket";
    }
    void address() {
        QFETCH(QString, base);
        QFETCH(QString, origin);
        QFETCH(QString, path);
        QFETCH(QString, webSocket);
        const SocketAddress address = socketAddressFor(base);
        QCOMPARE(address.origin, origin);
        QCOMPARE(address.path, path);
        // FullyEncoded keeps the escapes in the text; the default formatting could show the blank
        // decoded.
        QCOMPARE(webSocketUrl(address).toString(QUrl::FullyEncoded), webSocket);
    }

    // The text is built in a fixed order: type digit, number of attachments with a dash, namespace
    // with a comma, ack id, JSON data. Parts that do not apply are left out, as is the default
    // namespace "/".
    void encode_data() {
        QTest::addColumn<SocketIoPacket>("packet");
        QTest::addColumn<QString>("text");
        SocketIoPacket connect;
        connect.type = Type::Connect;
        QTest::newRow("connect") << connect << "0";
        SocketIoPacket disconnect;
        disconnect.type = Type::Disconnect;
        QTest::newRow("disconnect") << disconnect << "1";
        QTest::newRow("event without ack")
            << SocketIoPacket::event("f", Json::array({{{"b", 1}, {"a", "é"}}}))
            << R"(2["f",{"b":1,"a":"é"}])";
        // Reads as type 2 followed by id 12, not as the number 212.
        QTest::newRow("event with ack id")
            << SocketIoPacket::event("f", Json::array({"x"}), 12) << R"(212["f","x"])";
        // The comma ends the namespace and the id follows it. With no arguments the array holds
        // just the event name.
        SocketIoPacket admin = SocketIoPacket::event("e", Json::array(), 3);
        admin.nsp = "/admin";
        QTest::newRow("other namespace") << admin << R"(2/admin,3["e"])";
        // event() makes a plain event, so type and attachment count are set by hand. In "51-" the
        // 5 is the type and the 1 the count.
        SocketIoPacket binary =
            SocketIoPacket::event("e", Json::array({{{"_placeholder", true}, {"num", 0}}}));
        binary.type = Type::BinaryEvent;
        binary.attachments = 1;
        QTest::newRow("binary event") << binary << R"(51-["e",{"_placeholder":true,"num":0}])";
    }
    void encode() {
        QFETCH(SocketIoPacket, packet);
        QFETCH(QString, text);
        QCOMPARE(encodeSocketIoPacket(packet), text);
        // Decoding the text and encoding it again must give the same text, which shows a field
        // that the decoder loses or changes.
        const auto decoded = decodeSocketIoPacket(text);
        QVERIFY(decoded);
        QCOMPARE(encodeSocketIoPacket(*decoded), text);
    }

    void decode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Type>("type");
        QTest::addColumn<QString>("nsp");
        // A separate mark for "none" is needed because 0 is a valid id, as in the "ack" row, where
        // "30" is type 3 with id 0.
        QTest::addColumn<qint64>("id"); // -1: none
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("arguments");
        QTest::newRow("connect with sid")
            << R"(0{"sid":"abc"})" << Type::Connect << "/" << -1LL << ""
            << "[]";
        QTest::newRow("event keeps key order")
            << R"(2["f",{"z":1,"a":{"y":2,"b":3}},7])" << Type::Event << "/" << -1LL << "f"
            << R"([{"z":1,"a":{"y":2,"b":3}},7])";
        QTest::newRow("event without arguments")
            << R"(2["ping"])" << Type::Event << "/" << -1LL << "ping"
            << "[]";
        // The first digit is the type, and the digits up to the bracket are the id: 2, then 905.
        QTest::newRow("event with ack id")
            << R"(2905["f",null])" << Type::Event << "/" << 905LL << "f"
            << "[null]";
        // An ack has an array too, but its first element is not an event name, so name and
        // arguments come back empty.
        QTest::newRow("ack") << R"(30[{"ok":true}])" << Type::Ack << "/" << 0LL << ""
                             << "[]";
        QTest::newRow("other namespace event")
            << R"(2/admin,["f",{}])" << Type::Event << "/admin" << -1LL << "f"
            << "[{}]";
        // The comma stays even though nothing follows it.
        QTest::newRow("namespace without data")
            << "1/admin," << Type::Disconnect << "/admin" << -1LL << ""
            << "[]";
        QTest::newRow("server disconnect") << "1" << Type::Disconnect << "/" << -1LL << ""
                                           << "[]";
        QTest::newRow("connect error")
            << R"(4{"message":"Not authorized"})" << Type::ConnectError << "/" << -1LL << ""
            << "[]";
        QTest::newRow("binary event") << R"(52-["f",{"_placeholder":true,"num":0}])"
                                      << Type::BinaryEvent << "/" << -1LL << "f"
                                      << R"([{"_placeholder":true,"num":0}])";
    }
    void decode() {
        QFETCH(QString, text);
        QFETCH(Type, type);
        QFETCH(QString, nsp);
        QFETCH(qint64, id);
        QFETCH(QString, name);
        QFETCH(QString, arguments);
        const auto packet = decodeSocketIoPacket(text);
        QVERIFY(packet);
        QCOMPARE(packet->type, type);
        QCOMPARE(packet->nsp, nsp);
        QCOMPARE(packet->id.value_or(-1), id);
        // Also called for packets that are not events, where it must give an empty text and
        // eventArguments() an empty array.
        QCOMPARE(packet->eventName(), name);
        QCOMPARE(toJsonText(packet->eventArguments()), arguments);
    }

    // Each row breaks one rule of the format, and the decoder must refuse the whole packet and not
    // return a part of it.
    void malformed_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        // The protocol's types end at 6.
        QTest::newRow("unknown type") << R"(7["f"])";
        QTest::newRow("not a digit") << "x";
        QTest::newRow("event data not JSON") << R"(2["f",)";
        QTest::newRow("event not an array") << R"(2{"f":1})";
        QTest::newRow("event without a name") << "2[]";
        QTest::newRow("event name not text") << R"(2[1,{}])";
        QTest::newRow("event without data") << "2";
        QTest::newRow("connect data not an object") << "0[1]";
        QTest::newRow("disconnect with data") << "1{}";
        QTest::newRow("ack data not an array") << "31{}";
        QTest::newRow("connect error without data") << "4";
        QTest::newRow("binary without count") << R"(5["f"])";
        // Without the dash, the 1 cannot be told to be an attachment count.
        QTest::newRow("binary without dash") << R"(51["f"])";
        // The id has 16 digits. That would still fit in 64 bits, so the refusal rests on its
        // length and not on an overflow.
        QTest::newRow("id too long") << R"(21234567890123456["f"])";
        QTest::newRow("trailing text") << R"(2["f"]x)";
    }
    void malformed() {
        QFETCH(QString, text);
        // Failure shows as an empty result; an exception would fail the test.
        QVERIFY(!decodeSocketIoPacket(text));
    }

    // The nominal delay is 1000 ms doubled per attempt, and the cap of 5000 ms comes after the
    // jitter. Attempt 3 with 0.8: 8000 ms, tenth 8 is even, so 40 % or 3200 ms come off and 4800
    // ms remain, below the cap.
    void reconnectDelays_data() {
        QTest::addColumn<int>("attempt");
        QTest::addColumn<double>("random");
        QTest::addColumn<qint64>("delayMs");
        // An even tenth of `random` moves the delay down, an odd one up, by random * 50 %.
        QTest::newRow("first, no jitter") << 0 << 0.0 << 1000LL;
        // 0.8999 has the even tenth 8 and takes off 449 ms; 0.9999 in the next row has the odd
        // tenth 9 and adds 499. Fractions of a millisecond are cut from the jitter.
        QTest::newRow("first, furthest down") << 0 << 0.8999 << 551LL;
        QTest::newRow("first, furthest up") << 0 << 0.9999 << 1499LL;
        QTest::newRow("first, a little up") << 0 << 0.1999 << 1099LL;
        QTest::newRow("first, up") << 0 << 0.5 << 1250LL;
        QTest::newRow("first, down") << 0 << 0.4 << 800LL;
        QTest::newRow("second doubles") << 1 << 0.0 << 2000LL;
        QTest::newRow("second, up") << 1 << 0.5 << 2500LL;
        QTest::newRow("third") << 2 << 0.0 << 4000LL;
        // 4000 ms plus 35 % is 5400 ms, cut to the cap.
        QTest::newRow("third, up, capped") << 2 << 0.7 << 5000LL;
        QTest::newRow("fourth capped") << 3 << 0.0 << 5000LL;
        QTest::newRow("fourth, down below the cap") << 3 << 0.8 << 4800LL;
        // Two to the power of 5000 is beyond the range of a double, and the result must still be
        // the cap, whichever way the jitter goes.
        QTest::newRow("far attempt capped") << 5000 << 0.3 << 5000LL;
        QTest::newRow("far attempt, down") << 5000 << 0.8 << 5000LL;
    }
    void reconnectDelays() {
        QFETCH(int, attempt);
        QFETCH(double, random);
        QFETCH(qint64, delayMs);
        // Uses the default options, so these rows also fix the default first delay and the default
        // cap.
        QCOMPARE(reconnectDelay(SocketOptions{}, attempt, random).count(), delayMs);
    }

    void reconnectDelaysStayInBounds() {
        // Whatever the random value: within ±50 % of the doubled delay, never above 5 s.
        const SocketOptions options;
        for (int attempt = 0; attempt < 6; ++attempt) {
            // Runs from 1000 ms to 32000 ms, so both uncapped and fully capped attempts are
            // covered.
            const double nominal = 1000.0 * (1 << attempt);
            for (int step = 0; step < 1000; ++step) {
                const auto delay = reconnectDelay(options, attempt, step / 1000.0).count();
                // The 1 ms taken off the lower bound allows for rounding. Attempt 0 must lie
                // between 499 and 1500 ms, and attempt 3 between 3999 and 5000. From attempt 4 on,
                // half the nominal delay already exceeds the cap, so just 4999 to 5000 is left.
                QVERIFY2(delay >= std::min(nominal * 0.5, 5000.0) - 1 && delay <= 5000 &&
                             delay <= nominal * 1.5,
                         qPrintable(QStringLiteral("attempt %1: %2 ms").arg(attempt).arg(delay)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestSocketProtocol)
#include "tst_socket_protocol.moc"
