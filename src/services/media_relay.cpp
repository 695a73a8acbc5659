/*
 * Turns https addresses into loopback ones and runs the server behind them. The first https
 * address given to route() makes start() create a RelayServer and move it to m_thread; a non-empty
 * m_origin marks it as running. The server's signals are delivered back on this object's thread,
 * where they update m_refusals, so refusalFor() reads the table without a lock.
 */
#include "services/media_relay.h"

#include "services/certificate_review.h"
#include "services/certificate_trust.h"
#include "services/relay_request.h"
#include "services/relay_server.h"

#include <QRandomGenerator>
#include <QUrl>
#include <array>

MediaRelay::MediaRelay(CertificateTrust &trust, QObject *parent) : QObject(parent), m_trust(trust) {
    m_thread.setObjectName(QStringLiteral("media relay"));
}

MediaRelay::~MediaRelay() {
    // The finished signal deletes the server as the thread ends; waiting keeps m_thread from being
    // destroyed while it still runs.
    m_thread.quit();
    m_thread.wait();
}

QString MediaRelay::route(const QString &address) {
    const QUrl url(address);
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return address;
    if (m_origin.isEmpty() && !start())
        return {};
    return m_origin + QString::fromLatin1(relayPath(url, m_secret));
}

QString MediaRelay::refusalFor(const QString &address) const {
    return m_refusals.value(tlsEndpoint(QUrl(address)));
}

bool MediaRelay::start() {
    std::array<quint32, 4> random{};
    QRandomGenerator::system()->fillRange(random.data(), random.size());
    // Sixteen random bytes become 32 hex digits, so the secret never holds a '/' that would split
    // the path.
    m_secret = QByteArray(reinterpret_cast<const char *>(random.data()), sizeof random).toHex();

    auto *server = new RelayServer(m_trust, m_secret);
    if (!server->listen()) {
        // Still on this thread, so deleted directly; m_origin stays empty and the next https
        // address tries again.
        delete server;
        return false;
    }
    m_origin = QStringLiteral("http://127.0.0.1:%1").arg(server->port());
    server->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, server, &QObject::deleteLater);
    connect(server, &RelayServer::refused, this,
            [this](const QString &endpoint, const QString &refusal) {
                m_refusals.insert(endpoint, refusal);
            });
    connect(server, &RelayServer::accepted, this,
            [this](const QString &endpoint) { m_refusals.remove(endpoint); });
    // A newly trusted certificate is asked for at once.
    connect(&m_trust, &CertificateTrust::pinsChanged, server, &RelayServer::forgetRefusals);
    m_thread.start();
    return true;
}
