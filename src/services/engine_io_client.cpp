/*
 * Runs one link at a time through the states Idle, Connecting, Open and Waiting. startAttempt()
 * creates a guarded socket, onText() takes its frames, and a valid open packet moves the link to
 * Open. Errors, disconnections, timeouts and a close packet on an open link all end in lose(),
 * which drops the socket and arms the reconnect timer that leads back to startAttempt(). The state
 * is changed before a socket is closed or aborted, because the signals this raises may re-enter
 * lose().
 */
#include "services/engine_io_client.h"

#include "services/certificate_trust.h"
#include "services/reconnect_backoff.h"
#include "support/json_text.h"

#include <QRandomGenerator>
#include <QWebSocket>

namespace {

// Engine.IO packet types, the first character of every text frame.
constexpr QChar openPacket = QLatin1Char('0');
constexpr QChar closePacket = QLatin1Char('1');
constexpr QChar pingPacket = QLatin1Char('2');
constexpr QChar pongPacket = QLatin1Char('3');
constexpr QChar messagePacket = QLatin1Char('4');

// A duration the open packet gives in milliseconds; nullopt when it is missing or no count.
std::optional<std::chrono::milliseconds> milliseconds(const Json &fields, const char *key) {
    const auto value = fields.find(key);
    // Negative, fractional and textual values are turned down here as well, so the timer interval
    // is not built from them.
    if (value == fields.end() || !value->is_number_unsigned())
        return std::nullopt;
    return std::chrono::milliseconds(value->get<qint64>());
}

} // namespace

EngineIoClient::EngineIoClient(QUrl url, SocketOptions options, CertificateTrust &trust,
                               QObject *parent)
    : QObject(parent), m_url(std::move(url)), m_options(options), m_trust(trust) {
    for (QTimer *timer : {&m_connectTimer, &m_deadLinkTimer, &m_reconnectTimer})
        timer->setSingleShot(true);
    connect(&m_connectTimer, &QTimer::timeout, this,
            [this] { lose(QStringLiteral("connection timed out")); });
    connect(&m_deadLinkTimer, &QTimer::timeout, this,
            [this] { lose(QStringLiteral("ping timeout")); });
    connect(&m_reconnectTimer, &QTimer::timeout, this, &EngineIoClient::startAttempt);
}

EngineIoClient::~EngineIoClient() {
    close();
}

void EngineIoClient::open() {
    // Only from Idle: while an attempt, a link or a wait is under way, a second call does nothing
    // and no second socket appears.
    if (m_state == State::Idle)
        startAttempt();
}

void EngineIoClient::close() {
    // Idle comes first: a disconnection reported while the socket closes below then makes lose()
    // return at once instead of scheduling another attempt.
    m_state = State::Idle;
    m_connectTimer.stop();
    m_deadLinkTimer.stop();
    m_reconnectTimer.stop();
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->close(); // lets the server see a clean close
    else if (m_socket)
        m_socket->abort();
    releaseSocket();
}

void EngineIoClient::send(const QString &message) {
    if (m_state == State::Open)
        m_socket->sendTextMessage(messagePacket + message);
}

void EngineIoClient::startAttempt() {
    m_state = State::Connecting;
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    // Guarded before open(), so that the certificate handler is in place when the handshake
    // starts.
    m_trust.guard(*m_socket);
    connect(m_socket, &QWebSocket::textMessageReceived, this, &EngineIoClient::onText);
    // A failed attempt may report its disconnection before its error: take the error's text.
    connect(m_socket, &QWebSocket::disconnected, this, [this] {
        lose(m_socket->error() == QAbstractSocket::UnknownSocketError
                 ? QStringLiteral("transport close")
                 : m_socket->errorString());
    });
    connect(m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this] { lose(m_socket->errorString()); });
    // Runs until a valid open packet arrives, not just until the WebSocket connects, so a server
    // that accepts the connection and stays silent also times out.
    m_connectTimer.start(m_options.connectTimeout);
    m_socket->open(m_url);
}

void EngineIoClient::onText(const QString &text) {
    if (text.isEmpty())
        return;
    const QChar type = text.front();
    // Before the link is open only the open packet counts; other frames are dropped without ending
    // the attempt.
    if (m_state == State::Connecting) {
        if (type == openPacket)
            onOpenPacket(text.mid(1));
        return;
    }
    if (m_state != State::Open)
        return;
    if (type == pingPacket) {
        // The pong returns whatever followed the ping's type: "2abc" is answered with "3abc", a
        // bare "2" with "3".
        m_socket->sendTextMessage(pongPacket + text.mid(1));
        // start() restarts the running timer with the interval set by the open packet, so each
        // ping buys another full period.
        m_deadLinkTimer.start();
    } else if (type == messagePacket) {
        // Only the Engine.IO type is removed: "42[1]" is passed on as "2[1]".
        Q_EMIT message(text.mid(1));
    } else if (type == closePacket) {
        lose(QStringLiteral("transport close"));
    }
}

void EngineIoClient::onOpenPacket(const QString &handshake) {
    // Text that does not parse becomes an empty Json, in which neither duration is found, so it
    // takes the same path as a missing field.
    const Json fields = parseJson(handshake).value_or(Json());
    const auto pingInterval = milliseconds(fields, "pingInterval");
    const auto pingTimeout = milliseconds(fields, "pingTimeout");
    if (!pingInterval || !pingTimeout) {
        lose(QStringLiteral("invalid handshake from the server"));
        return;
    }
    m_state = State::Open;
    m_attempts = 0;
    m_connectTimer.stop();
    // With a pingInterval of 25000 and a pingTimeout of 20000, the link counts as dead after 45
    // seconds without a ping.
    m_deadLinkTimer.setInterval(*pingInterval + *pingTimeout);
    m_deadLinkTimer.start();
    Q_EMIT opened();
}

void EngineIoClient::lose(const QString &reason) {
    // One failure can be reported several times, as an error and as a disconnection; the first
    // report leaves these two states and the later ones stop here, so only one retry is scheduled.
    if (m_state != State::Connecting && m_state != State::Open)
        return;
    const bool wasOpen = m_state == State::Open;
    m_state = State::Waiting;
    m_connectTimer.stop();
    m_deadLinkTimer.stop();
    m_socket->abort();
    releaseSocket();
    // The count starts again whenever a link opens, so the first wait after a lost link is short.
    m_reconnectTimer.start(
        reconnectDelay(m_options, m_attempts++, QRandomGenerator::global()->generateDouble()));
    // Emitted last, with the timer already armed, so a listener that calls close() in response
    // also stops the coming attempt.
    if (wasOpen)
        Q_EMIT closed(reason);
    else
        Q_EMIT attemptFailed(reason);
}

void EngineIoClient::releaseSocket() {
    if (!m_socket)
        return;
    // Disconnecting first keeps late signals from reaching this object. The deletion is deferred
    // because this may run inside one of the socket's own signals.
    m_socket->disconnect(this);
    m_socket->deleteLater();
    m_socket = nullptr;
}
