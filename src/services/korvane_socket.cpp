/*
 * Holds at most one Socket.IO connection and passes the server's messages on through the events
 * signal. connect drops the previous client, wires up a new one and opens it; each time that
 * client reports a connection, the init message with the credentials is sent. onError and
 * onConnected share the failure counters, which thin out the log during an outage. After dispose,
 * connect does nothing.
 */
#include "services/korvane_socket.h"

#include "services/app_logger.h"
#include "services/socket_address.h"
#include "services/socket_io_client.h"
#include "support/json_text.h"

KorvaneSocket::KorvaneSocket(AppLogger &logger, CertificateTrust &trust, QObject *parent)
    : QObject(parent), m_logger(logger), m_trust(trust) {}

KorvaneSocket::~KorvaneSocket() {
    dispose();
}

void KorvaneSocket::connect(const QString &authToken, const QString &base, const QString &ke,
                            const QString &uid) {
    disconnect();
    if (m_disposed)
        return;
    const SocketAddress address = socketAddressFor(base);
    m_logger.info(
        QStringLiteral("Socket connecting to %1 (path: %2)").arg(address.origin, address.path));
    m_connection = new SocketIoClient(webSocketUrl(address), m_options, m_trust, this);
    m_failedAttempts = 0;
    m_unloggedErrors = 0;

    const Json init = {
        {"f", "init"}, {"ke", toStd(ke)}, {"uid", toStd(uid)}, {"auth", toStd(authToken)}};
    SocketIoClient *connection = m_connection;
    // init is captured by value, so a client that reconnects signs in again with the same
    // credentials. The local pointer keeps the reply on the client that signalled, whatever
    // m_connection holds by then.
    QObject::connect(connection, &SocketIoClient::connected, this, [this, connection, init] {
        onConnected();
        connection->emitEvent(QStringLiteral("f"), Json::array({init}), true);
    });
    QObject::connect(
        connection, &SocketIoClient::eventReceived, this,
        [this, ke](const QString &name, const Json &arguments) { onEvent(name, arguments, ke); });
    QObject::connect(connection, &SocketIoClient::packetDropped, this, [this] {
        m_logger.warn(QStringLiteral("Socket message dropped: it could not be read"));
    });
    QObject::connect(connection, &SocketIoClient::disconnected, this,
                     [this] { m_logger.info(QStringLiteral("Socket disconnected")); });
    QObject::connect(connection, &SocketIoClient::errorOccurred, this, &KorvaneSocket::onError);
    // Opened last, so that no signal can come before its handler is in place.
    connection->open();
}

void KorvaneSocket::disconnect() {
    if (!m_connection)
        return;
    // Still reported while it closes (its disconnect line), silent from then on. Released later,
    // as this may run inside one of its own signals.
    m_connection->close();
    // Cuts all of the client's signals to this object, so a late error cannot disturb the counters
    // of the next connection.
    m_connection->QObject::disconnect(this);
    m_connection->deleteLater();
    m_connection = nullptr;
}

// Can be repeated: the destructor calls it again, and disconnect returns at once when there is no
// client.
void KorvaneSocket::dispose() {
    disconnect();
    m_disposed = true;
    QObject::disconnect(this, &KorvaneSocket::events, nullptr, nullptr);
}

void KorvaneSocket::onEvent(const QString &name, const Json &arguments, const QString &ke) {
    // Only the first argument is passed on, and it must be an object. The init_success message is
    // logged and still reaches the receivers.
    if (name != QLatin1String("f") || arguments.empty() || !arguments.front().is_object())
        return;
    const Json &message = arguments.front();
    if (jsonTextAt(message, "f") == QLatin1String("init_success"))
        m_logger.info(QStringLiteral("Socket authenticated (ke=%1)").arg(ke));
    Q_EMIT events(message);
}

void KorvaneSocket::onError(const QString &error) {
    ++m_failedAttempts;
    // The first failure is always logged and starts the timer, so the timer is read only once it
    // runs. If five failures fall within the interval, the first is logged and four are counted;
    // the next one after it reports "4 more".
    if (m_failedAttempts > 1 && m_sinceErrorLine.elapsed() < m_options.errorLogInterval.count()) {
        ++m_unloggedErrors;
        return;
    }
    QString line = QStringLiteral("Socket error: %1").arg(error);
    if (m_unloggedErrors > 0)
        line +=
            QStringLiteral(" (%1 more failed attempts since the last line)").arg(m_unloggedErrors);
    m_logger.error(line);
    m_unloggedErrors = 0;
    m_sinceErrorLine.start();
}

void KorvaneSocket::onConnected() {
    if (m_failedAttempts > 0)
        m_logger.info(
            QStringLiteral("Socket reconnected after %1 failed attempts").arg(m_failedAttempts));
    // With the count back at zero, the first error of the next outage is logged at once, even
    // within the interval.
    m_failedAttempts = 0;
    m_unloggedErrors = 0;
    m_logger.info(QStringLiteral("Socket connected — sending init"));
}
