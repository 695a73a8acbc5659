/*
 * Loads the pins from the preferences, applies them to handshakes that report errors and records
 * new ones. Both guards pass the errors to judge(), which reads the current pin table and queues a
 * refusal to onRefused() on this object's thread; the guard itself acts on the verdict within the
 * signal. trust() replaces the whole table, so a handshake judged meanwhile sees either the old
 * pins or the new ones.
 */
#include "services/certificate_trust.h"

#include "services/preferences.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QWebSocket>

namespace {

// A refused reply keeps its review here, for whoever reads its failure.
constexpr auto refusalProperty = "korvaneCertificateRefusal";

TrustPins storedPins() {
    TrustPins pins;
    // An entry is "endpoint fingerprint" with one space between; one that does not split into
    // exactly two parts is skipped, and a later entry for the same endpoint wins.
    for (const QString &entry : Preferences::textList(Preferences::trustedCertificatesKey)) {
        const QStringList parts = entry.split(QLatin1Char(' '));
        if (parts.size() == 2)
            pins.insert(parts[0], parts[1]);
    }
    return pins;
}

} // namespace

CertificateTrust::CertificateTrust(QObject *parent)
    : QObject(parent), m_pins(std::make_shared<const TrustPins>(storedPins())) {
    qRegisterMetaType<CertificateReview>();
}

HandshakeVerdict CertificateTrust::judge(const QUrl &url, const QSslCertificate &leaf,
                                         const QList<QSslError> &errors) {
    // The pointer returned by load() lives until the end of this statement, keeping the table
    // alive even if trust() publishes another one meanwhile.
    HandshakeVerdict verdict = judgeHandshake(*m_pins.load(), url, leaf, errors);
    // Queued, also from this thread: the refusal is handled once the handshake has ended.
    if (verdict.refusal)
        QMetaObject::invokeMethod(
            this, [this, review = *verdict.refusal] { onRefused(review); }, Qt::QueuedConnection);
    return verdict;
}

void CertificateTrust::guard(QNetworkAccessManager &network) {
    // With the manager as context, the handler runs on the manager's thread and is disconnected
    // when the manager is destroyed. It captures this object, which must therefore outlive every
    // guarded manager.
    QObject::connect(
        &network, &QNetworkAccessManager::sslErrors, &network,
        [this](QNetworkReply *reply, const QList<QSslError> &errors) {
            const HandshakeVerdict verdict =
                judge(reply->url(), reply->sslConfiguration().peerCertificate(), errors);
            // judgeHandshake sets exactly one of the two fields, so the refusal can be
            // dereferenced in the other branch.
            if (verdict.ignored)
                reply->ignoreSslErrors(*verdict.ignored);
            else
                reply->setProperty(refusalProperty, QVariant::fromValue(*verdict.refusal));
        });
}

void CertificateTrust::guard(QWebSocket &socket) {
    QObject::connect(
        &socket, &QWebSocket::sslErrors, &socket, [this, &socket](const QList<QSslError> &errors) {
            const HandshakeVerdict verdict =
                judge(socket.requestUrl(), socket.sslConfiguration().peerCertificate(), errors);
            // A refused socket gets no review attached; the refusal travels only through the
            // report that judge() queues.
            if (verdict.ignored)
                socket.ignoreSslErrors(*verdict.ignored);
        });
}

std::optional<CertificateReview> CertificateTrust::refusalOf(const QNetworkReply &reply) {
    const QVariant refusal = reply.property(refusalProperty);
    if (!refusal.isValid())
        return std::nullopt;
    return refusal.value<CertificateReview>();
}

void CertificateTrust::trust(const CertificateReview &review) {
    // The published table is const and may be in use on other threads, so the change is made to a
    // copy.
    auto pins = std::make_shared<TrustPins>(*m_pins.load());
    pins->insert(review.endpoint, review.fingerprint);
    QStringList entries;
    for (auto it = pins->cbegin(); it != pins->cend(); ++it)
        entries << it.key() + QLatin1Char(' ') + it.value();
    // QHash iterates in no fixed order; sorting keeps the stored list the same for the same pins.
    entries.sort();
    Preferences::setTextList(Preferences::trustedCertificatesKey, entries);
    // Published before the signal, so that a listener calling pinFor() already gets the new pin.
    m_pins.store(std::move(pins));
    Q_EMIT pinsChanged();
}

QString CertificateTrust::pinFor(const QString &endpoint) const {
    return m_pins.load()->value(endpoint);
}

void CertificateTrust::setAnnouncing(bool announcing) {
    m_announcing = announcing;
    m_announced.clear();
}

void CertificateTrust::onRefused(const CertificateReview &review) {
    if (!m_announcing)
        return;
    // The fingerprint is part of the key, so a different certificate at an endpoint already
    // announced is announced again.
    const QString key = review.endpoint + QLatin1Char(' ') + review.fingerprint;
    if (m_announced.contains(key))
        return;
    m_announced.insert(key);
    Q_EMIT announced(review.message());
}
