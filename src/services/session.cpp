#include "services/session.h"

#include "services/app_logger.h"
#include "services/guarded_network.h"
#include "services/korvane_api.h"
#include "services/korvane_socket.h"

#include <QNetworkReply>

namespace {

// A server that holds the question without answering is not waited for longer.
constexpr int recheckTimeoutMs = 10000;

} // namespace

Session::Session(AppLogger &logger, QObject *parent)
    : QObject(parent), m_logger(logger), m_network(this),
      m_api(new KorvaneApi(logger, m_network, this)),
      m_socket(new KorvaneSocket(logger, m_trust, this)) {
    guardNetwork(m_network, m_trust);
    connect(&m_trust, &CertificateTrust::announced, this, [this](const QString &message) {
        m_logger.warn(message);
        Q_EMIT certificateRefused(message);
    });
    connect(&m_network, &QNetworkAccessManager::finished, this, &Session::onReplyFinished);
}

Session::~Session() {
    dispose();
}

bool Session::isLoggedIn() const {
    return m_api->isAuthenticated();
}

QCoro::Task<void> Session::login(QString endpoint, QString mail, QString password) {
    co_await m_api->login(endpoint, mail, password);
    m_endNotice.clear();
    m_trust.setAnnouncing(true);
    m_socket->connect(m_api->authToken().value_or(QString()), m_api->base(),
                      m_api->ke().value_or(QString()), m_api->uid().value_or(QString()));
    Q_EMIT changed();
}

void Session::logout() {
    m_socket->disconnect();
    m_trust.setAnnouncing(false);
    m_api->logout();
    m_endNotice.clear();
    Q_EMIT changed();
}

void Session::dispose() {
    m_socket->dispose();
    QObject::disconnect(this, &Session::changed, nullptr, nullptr);
}

void Session::onReplyFinished(QNetworkReply *reply) {
    if (!isLoggedIn() || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 401)
        return;
    if (!carriesToken(reply->url()))
        return;
    // Later: the request's caller sees its failure first, and the views it feeds are not torn
    // down inside the network reply's own signal.
    QMetaObject::invokeMethod(
        this, [this, token = *m_api->authToken()] { expire(token); }, Qt::QueuedConnection);
}

bool Session::carriesToken(const QUrl &address) const {
    // Only a request that carried this sign-in's token says that the token is gone; the sign-in
    // request itself carries none, a player left from an earlier sign-in carries another.
    const QString text = address.toString(QUrl::FullyEncoded);
    const auto below = [&](const QString &base) {
        return text.startsWith(QUrl(base).toString(QUrl::FullyEncoded));
    };
    return below(m_api->apiBase()) || below(m_api->adminBase());
}

void Session::recheckMedia(const QString &address) {
    const QUrl url(address);
    if (!isLoggedIn() || !carriesToken(url))
        return;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(recheckTimeoutMs);
    QNetworkReply *reply = m_network.get(request);
    // Only a refusal's status matters (onReplyFinished reads it); a stream that plays again would
    // never end, so any other answer is dropped once its headers are in (from the event loop:
    // Qt's reply does not take an abort inside its own signal).
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 401)
            return;
        QMetaObject::invokeMethod(
            reply,
            [reply] {
                // Unless it ended meanwhile: Qt warns of a second failure of one reply.
                if (reply->isRunning() && reply->error() == QNetworkReply::NoError)
                    reply->abort();
            },
            Qt::QueuedConnection);
    });
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

void Session::expire(const QString &token) {
    if (!isLoggedIn() || m_api->authToken() != token)
        return; // already signed out, or signed in again since
    m_logger.warn(QStringLiteral("Session expired (HTTP 401); signing out"));
    m_socket->disconnect();
    m_trust.setAnnouncing(false);
    m_api->logout();
    m_endNotice = QString::fromLatin1(expiredNotice);
    Q_EMIT changed();
}
