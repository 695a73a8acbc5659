/*
 * Accepts loopback connections, hands each to a RelayExchange and keeps the table of refused
 * endpoints that the exchanges share. An exchange asks refusalFor() before fetching, then calls
 * remember() on a refused certificate or forget() once an answer's head is sent. Both changes are
 * also signalled, so that MediaRelay can keep its own copy.
 */
#include "services/relay_server.h"

#include "services/guarded_network.h"
#include "services/relay_exchange.h"

#include <QNetworkAccessManager>
#include <QTcpSocket>

RelayServer::RelayServer(CertificateTrust &trust, QByteArray secret)
    : m_trust(trust), m_secret(std::move(secret)) {
    connect(&m_listener, &QTcpServer::pendingConnectionAvailable, this, &RelayServer::onConnection);
}

RelayServer::~RelayServer() = default;

bool RelayServer::listen() {
    // Port 0 lets the system pick a free port, which port() then reports.
    return m_listener.listen(QHostAddress::LocalHost, 0);
}

QNetworkAccessManager &RelayServer::network() {
    if (!m_network) {
        m_network = std::make_unique<QNetworkAccessManager>();
        guardNetwork(*m_network, m_trust);
    }
    return *m_network;
}

std::optional<QString> RelayServer::refusalFor(const QString &endpoint) {
    const auto refusal = m_refusals.constFind(endpoint);
    if (refusal == m_refusals.cend())
        return std::nullopt;
    // The expired entry stays in the table, so that forget() still finds it and signals the
    // acceptance.
    if (refusal->until.hasExpired())
        return std::nullopt; // asked again; forgotten once it answers
    return refusal->message;
}

void RelayServer::remember(const QString &endpoint, const QString &refusal) {
    m_refusals.insert(endpoint, {refusal, QDeadlineTimer(refusalHold)});
    Q_EMIT refused(endpoint, refusal);
}

void RelayServer::forget(const QString &endpoint) {
    // Called for every relayed answer, so it signals only when a refusal was really held.
    if (m_refusals.remove(endpoint) > 0)
        Q_EMIT accepted(endpoint);
}

void RelayServer::forgetRefusals() {
    const QList<QString> endpoints = m_refusals.keys();
    m_refusals.clear();
    for (const QString &endpoint : endpoints)
        Q_EMIT accepted(endpoint);
}

void RelayServer::onConnection() {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket *client = m_listener.nextPendingConnection())
        new RelayExchange(client, *this);
}
