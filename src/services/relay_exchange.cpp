#include "services/relay_exchange.h"

#include "services/certificate_trust.h"
#include "services/http_exchange.h"
#include "services/relay_server.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <chrono>

namespace {

constexpr qsizetype maxHeadSize = 16 * 1024;
// Bytes on their way to the player before the relay stops reading from the server.
constexpr qint64 clientBacklog = 1024 * 1024;
constexpr qint64 upstreamBuffer = 256 * 1024;
constexpr qint64 chunkSize = 64 * 1024;
constexpr std::chrono::seconds requestTime{15};

// The headers a player needs to read an answer and to seek in it.
constexpr const char *forwardedHeaders[] = {"Content-Type", "Content-Length", "Content-Range",
                                            "Accept-Ranges"};

QByteArray reasonFor(int status) {
    switch (status) {
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Bad Gateway";
    }
}

QString refusalText(int status) {
    return status == 405 ? QStringLiteral("Only GET is relayed.")
                         : QStringLiteral("No such address.");
}

} // namespace

RelayExchange::RelayExchange(QTcpSocket *client, RelayServer &server)
    : QObject(&server), m_server(server), m_client(client) {
    client->setParent(this);
    connect(client, &QTcpSocket::readyRead, this, &RelayExchange::onRequestData);
    connect(client, &QTcpSocket::bytesWritten, this, &RelayExchange::pump);
    connect(client, &QTcpSocket::disconnected, this, &RelayExchange::end);
    m_requestTimer.setSingleShot(true);
    connect(&m_requestTimer, &QTimer::timeout, this, &RelayExchange::end);
    m_requestTimer.start(requestTime);
    onRequestData();
}

RelayExchange::~RelayExchange() {
    if (m_upstream) {
        m_upstream->disconnect(this);
        m_upstream->abort();
        m_upstream->deleteLater();
    }
}

void RelayExchange::onRequestData() {
    const QByteArray data = m_client->readAll();
    if (m_requestRead)
        return; // one request per connection: anything after it is dropped
    m_head += data;
    const qsizetype headEnd = m_head.indexOf("\r\n\r\n");
    if (headEnd < 0 && m_head.size() <= maxHeadSize)
        return;
    m_requestRead = true;
    m_requestTimer.stop();
    if (headEnd < 0) {
        answer(431, QStringLiteral("The request is too large."));
        return;
    }
    const RelayRequest request = readRelayRequest(m_head.left(headEnd), m_server.secret());
    if (request.refusalStatus != 0)
        answer(request.refusalStatus, refusalText(request.refusalStatus));
    else
        fetch(request);
}

void RelayExchange::fetch(const RelayRequest &request) {
    m_endpoint = tlsEndpoint(request.upstream);
    // A server whose certificate was just refused is not asked again: nothing would be sent
    // anyway, and healing streams would keep it busy with handshakes.
    if (const auto refusal = m_server.refusalFor(m_endpoint)) {
        answer(502, *refusal);
        return;
    }
    QNetworkRequest upstream(request.upstream);
    // Redirects stay on the server: the token is part of the path.
    upstream.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                          QNetworkRequest::SameOriginRedirectPolicy);
    // HTTP/1.1, where the read buffer's limit holds back a server faster than the player.
    upstream.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // The bytes as the server has them, so that lengths and ranges stay true.
    upstream.setRawHeader("Accept-Encoding", "identity");
    if (!request.range.isEmpty())
        upstream.setRawHeader("Range", request.range);
    m_upstream = m_server.network().get(upstream);
    m_upstream->setReadBufferSize(upstreamBuffer);
    connect(m_upstream, &QNetworkReply::readyRead, this, &RelayExchange::pump);
    connect(m_upstream, &QNetworkReply::finished, this, &RelayExchange::onUpstreamFinished);
}

void RelayExchange::onUpstreamFinished() {
    m_upstreamDone = true;
    const bool answered = m_upstream->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (!m_headSent && !answered) {
        if (const auto refusal = CertificateTrust::refusalOf(*m_upstream)) {
            m_server.remember(m_endpoint, refusal->message());
            answer(502, refusal->message());
        } else {
            answer(502, m_upstream->errorString());
        }
        return;
    }
    if (m_headSent && isTransportError(m_upstream->error())) {
        m_client->abort(); // cut off: the player must not take a part for the whole
        end();
        return;
    }
    pump();
}

void RelayExchange::pump() {
    if (!m_upstream)
        return;
    if (!m_headSent) {
        if (!m_upstream->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            return;
        sendHead();
    }
    while (m_upstream->bytesAvailable() > 0 && m_client->bytesToWrite() < clientBacklog)
        m_client->write(m_upstream->read(chunkSize));
    if (m_upstreamDone && m_upstream->bytesAvailable() == 0)
        m_client->disconnectFromHost();
}

void RelayExchange::sendHead() {
    const int status = m_upstream->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(status) + ' ' +
        m_upstream->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray() + "\r\n";
    for (const char *name : forwardedHeaders) {
        if (m_upstream->hasRawHeader(name))
            head += QByteArray(name) + ": " + m_upstream->rawHeader(name) + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    m_client->write(head);
    m_headSent = true;
    m_server.forget(m_endpoint);
}

void RelayExchange::answer(int status, const QString &text) {
    const QByteArray body = text.toUtf8();
    m_client->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonFor(status) +
                    "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    m_headSent = true;
    m_client->disconnectFromHost();
}

void RelayExchange::end() {
    deleteLater();
}
