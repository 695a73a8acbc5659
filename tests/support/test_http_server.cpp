/*
 * A scripted HTTP or HTTPS server on the loopback address, run by the event loop of the thread it
 * lives in. Each connection gets its own parser, which gathers bytes until a request is whole; the
 * request is then recorded, announced by a signal and answered. The answer comes from the routes,
 * the handler or the default, and is sent from a timer, after which the connection closes. Tests
 * therefore have to keep the event loop running while they wait.
 */
#include "test_http_server.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSslServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

QList<QPair<QString, QString>> decodePairs(const QByteArray &encoded) {
    QList<QPair<QString, QString>> pairs;
    // Splitting empty text would give one empty part, and so a pair that was never sent.
    if (encoded.isEmpty())
        return pairs;
    for (const QByteArray &part : encoded.split('&')) {
        // Only the first '=' separates, so "t=a=b" gives "t" and "a=b"; a part without one is a
        // name with an empty value.
        const qsizetype eq = part.indexOf('=');
        auto decode = [](QByteArray text) {
            // Plus signs are replaced before percent-decoding, so that "1+2" becomes "1 2" while
            // "1%2B2" keeps its real plus.
            return QUrl::fromPercentEncoding(text.replace('+', ' '));
        };
        pairs.append({decode(part.left(eq < 0 ? part.size() : eq)),
                      eq < 0 ? QString() : decode(part.mid(eq + 1))});
    }
    return pairs;
}

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Reads one request from a socket's buffer as it fills; complete once headers and body are in.
struct RequestParser {
    QByteArray buffer;
    RecordedRequest request;
    qsizetype bodyLength = -1;
    qsizetype headerEnd = -1;

    // Returns true once the request is whole. The headers are parsed only once, in the call that
    // completes them; later calls just wait for the body.
    bool feed(const QByteArray &data) {
        buffer += data;
        if (headerEnd < 0) {
            headerEnd = buffer.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return false;
            const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
            const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
            request.method = requestLine.value(0);
            request.target = requestLine.value(1);
            const qsizetype q = request.target.indexOf('?');
            request.hasQuery = q >= 0;
            request.path = q < 0 ? request.target : request.target.left(q);
            request.query = q < 0 ? QByteArray() : request.target.mid(q + 1);
            // Without a Content-Length header the request is complete at the blank line.
            bodyLength = 0;
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon < 0)
                    continue;
                // Names are stored in lower case because header() and hasHeader() compare exactly.
                // Trimming the value also removes the '\r' left by splitting at '\n'.
                const QByteArray name = lines[i].left(colon).trimmed().toLower();
                const QByteArray value = lines[i].mid(colon + 1).trimmed();
                request.headers.append({name, value});
                if (name == "content-length")
                    bodyLength = value.toLongLong();
            }
        }
        // The 4 is the length of the blank-line marker: with headerEnd at 50 and a length of 10,
        // the request is whole at 64 bytes.
        if (buffer.size() - (headerEnd + 4) < bodyLength)
            return false;
        request.body = buffer.mid(headerEnd + 4, bodyLength);
        return true;
    }
};

} // namespace

// The first match wins. A missing header and an empty one both give an empty value; hasHeader()
// tells them apart.
QByteArray RecordedRequest::header(const QByteArray &lowerName) const {
    for (const auto &[name, value] : headers) {
        if (name == lowerName)
            return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray &lowerName) const {
    return std::any_of(headers.cbegin(), headers.cend(),
                       [&](const auto &h) { return h.first == lowerName; });
}

QList<QPair<QString, QString>> RecordedRequest::formFields() const {
    return decodePairs(body);
}

QList<QPair<QString, QString>> RecordedRequest::queryItems() const {
    return decodePairs(query);
}

TestHttpServer::TestHttpServer(QObject *parent)
    : QObject(parent), m_server(std::make_unique<QTcpServer>()) {
    // Port 0 lets the system pick a free port, which baseUrl() then reports.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this,
            &TestHttpServer::onNewConnection);
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        qFatal("test server: cannot listen on 127.0.0.1");
}

TestHttpServer::TestHttpServer(const QSslConfiguration &tls, quint16 port, QObject *parent)
    : QObject(parent), m_server(std::make_unique<QSslServer>()) {
    setTls(tls);
    // Counted when a handshake starts, so one that the client then refuses counts too.
    connect(static_cast<QSslServer *>(m_server.get()), &QSslServer::startedEncryptionHandshake,
            this, [this] { ++m_handshakes; });
    // With a QSslServer this signal comes after the handshake, so the sockets taken here are
    // already encrypted.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this,
            &TestHttpServer::onNewConnection);
    if (!m_server->listen(QHostAddress::LocalHost, port))
        qFatal("test server: cannot listen on 127.0.0.1");
}

// Only for a server made by the TLS constructor, as the cast is not checked. Connections already
// open keep their settings.
void TestHttpServer::setTls(const QSslConfiguration &tls) {
    static_cast<QSslServer &>(*m_server).setSslConfiguration(tls);
}

QString TestHttpServer::baseUrl() const {
    const bool tls = qobject_cast<const QSslServer *>(m_server.get()) != nullptr;
    return QStringLiteral("%1://127.0.0.1:%2/")
        .arg(tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(port());
}

// The listening port, the TLS settings and the handshake count stay as they are.
void TestHttpServer::reset() {
    m_routes.clear();
    m_handler = nullptr;
    m_default = ScriptedResponse();
    m_requests.clear();
}

RecordedRequest TestHttpServer::lastRequest() const {
    return m_requests.isEmpty() ? RecordedRequest() : m_requests.last();
}

// Counts all requests since the last reset(), not just new ones, and handles events while waiting;
// false means the time ran out.
bool TestHttpServer::waitForRequests(qsizetype count, int timeoutMs) {
    return QTest::qWaitFor([&] { return m_requests.size() >= count; }, timeoutMs);
}

void TestHttpServer::onNewConnection() {
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // The lambda below shares ownership, so the parser keeps its partial data between reads.
        auto parser = std::make_shared<RequestParser>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, parser] {
            if (!parser->feed(socket->readAll()))
                return;
            // Copied out before the parser is cleared for the next request.
            const RecordedRequest request = parser->request;
            *parser = RequestParser();
            // Recorded before the signal, so that a slot already finds it in lastRequest().
            m_requests.append(request);
            Q_EMIT requestReceived();
            answer(socket, request);
        });
    }
}

void TestHttpServer::answer(QTcpSocket *socket, const RecordedRequest &request) {
    ScriptedResponse response = m_default;
    // A route beats the handler, and the handler beats the default. Routes match the path without
    // its query.
    if (m_routes.contains(request.path))
        response = m_routes.value(request.path);
    else if (m_handler)
        response = m_handler(request);
    // The request stays recorded and the socket stays open, so the client is left waiting.
    if (response.mode == ScriptedResponse::Mode::NoAnswer)
        return;

    // The client may disconnect during the delay, which deletes the socket; the guard is then null
    // and nothing is written.
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(response.delayMs, this, [guard, response] {
        if (!guard)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                          reasonPhrase(response.status) + "\r\n";
        head += "Content-Type: " + response.contentType + "\r\n";
        for (const auto &[name, value] : response.headers)
            head += name + ": " + value + "\r\n";
        if (response.status != 204)
            head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        // The length header still gives the full size: a 10-byte body is announced as 10 but only
        // 5 are sent, so the client sees the connection end too early.
        const bool cut = response.mode == ScriptedResponse::Mode::CloseMidBody;
        guard->write(head + (cut ? response.body.left(response.body.size() / 2) : response.body));
        guard->flush();
        // Closes only after the bytes still waiting have been written.
        guard->disconnectFromHost();
    });
}
