/*
 * Runs the Socket.IO layer over an Engine.IO link: when the link opens a Connect packet goes out,
 * and the server's Connect reply sets m_connected, which gates incoming events and the
 * disconnected signal. Texts from the link are decoded and dispatched by packet type, while
 * outgoing events are encoded and handed straight to the link. A Disconnect from either side ends
 * in the same routine, which closes the link before reporting.
 */
#include "services/socket_io_client.h"

#include "services/engine_io_client.h"
#include "services/socket_io_packet.h"
#include "support/json_text.h"

namespace {

using Type = SocketIoPacket::Type;

QString packetText(Type type) {
    SocketIoPacket packet;
    packet.type = type;
    return encodeSocketIoPacket(packet);
}

// The text of a connect error: its "message", else the data as it came.
QString connectErrorText(const Json &data) {
    if (data.is_string())
        return fromStd(data.get<std::string>());
    return jsonTextAt(data, "message").value_or(toJsonText(data));
}

} // namespace

SocketIoClient::SocketIoClient(const QUrl &url, const SocketOptions &options,
                               CertificateTrust &trust, QObject *parent)
    : QObject(parent), m_engine(new EngineIoClient(url, options, trust, this)) {
    connect(m_engine, &EngineIoClient::opened, this,
            [this] { m_engine->send(packetText(Type::Connect)); });
    connect(m_engine, &EngineIoClient::message, this, &SocketIoClient::onMessage);
    connect(m_engine, &EngineIoClient::closed, this, &SocketIoClient::onLinkClosed);
    connect(m_engine, &EngineIoClient::attemptFailed, this, &SocketIoClient::errorOccurred);
}

void SocketIoClient::open() {
    m_engine->open();
}

void SocketIoClient::close() {
    // The Disconnect packet has to go before stop closes the link that carries it.
    if (m_connected)
        m_engine->send(packetText(Type::Disconnect));
    stop(QStringLiteral("io client disconnect"));
}

void SocketIoClient::emitEvent(const QString &name, const Json &arguments, bool requestAck) {
    // Ids count up from 0, and an event sent without an acknowledgement request uses none up.
    std::optional<qint64> id;
    if (requestAck)
        id = m_nextAckId++;
    m_engine->send(encodeSocketIoPacket(SocketIoPacket::event(name, arguments, id)));
}

void SocketIoClient::onMessage(const QString &message) {
    const auto packet = decodeSocketIoPacket(message);
    if (!packet) {
        Q_EMIT packetDropped();
        return;
    }
    if (packet->nsp != QLatin1String("/"))
        return;
    switch (packet->type) {
    case Type::Connect:
        // A repeated Connect is ignored, so connected is emitted once per joining.
        if (!m_connected) {
            m_connected = true;
            Q_EMIT connected();
        }
        break;
    case Type::Event:
        if (m_connected)
            Q_EMIT eventReceived(packet->eventName(), packet->eventArguments());
        break;
    case Type::Disconnect:
        stop(QStringLiteral("io server disconnect"));
        break;
    case Type::ConnectError:
        m_engine->close();
        Q_EMIT errorOccurred(connectErrorText(packet->data));
        break;
    default: // acknowledgements are not read; binary packets are not used
        break;
    }
}

void SocketIoClient::onLinkClosed(const QString &reason) {
    // Clearing the flag before emitting means that a close reported both by the link and by stop
    // gives one disconnected signal; a link that never joined gives none.
    if (!m_connected)
        return;
    m_connected = false;
    Q_EMIT disconnected(reason);
}

void SocketIoClient::stop(const QString &reason) {
    m_engine->close();
    onLinkClosed(reason);
}
