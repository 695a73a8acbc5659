#pragma once

#include "services/certificate_trust.h"
#include "services/media_relay.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkReply;

class AppLogger;
class KorvaneApi;
class KorvaneSocket;

// The run's sign-in: owns the one HTTP client, the one KorvaneApi, the real-time socket and the
// certificate trust every channel uses, and tells listeners when the user signs in or out. A
// request of the current sign-in that the server answers with HTTP 401 ends the sign-in (the server
// no longer knows the token, as after its restart): the session signs out and keeps a notice for
// the sign-in screen.
class Session : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loggedIn READ isLoggedIn NOTIFY changed)
public:
    explicit Session(AppLogger &logger, QObject *parent = nullptr);
    ~Session() override;

    [[nodiscard]] AppLogger &logger() const { return m_logger; }
    [[nodiscard]] KorvaneApi &api() const { return *m_api; }
    [[nodiscard]] KorvaneSocket &socket() const { return *m_socket; }
    // The run's one HTTP client, for transfers that are not API calls (file downloads).
    [[nodiscard]] QNetworkAccessManager &network() { return m_network; }
    [[nodiscard]] CertificateTrust &trust() { return m_trust; }
    // What the media player fetches https media through.
    [[nodiscard]] MediaRelay &mediaRelay() { return m_mediaRelay; }
    [[nodiscard]] bool isLoggedIn() const;
    // Why the last sign-in ended without the user signing out; "" otherwise.
    [[nodiscard]] const QString &endNotice() const { return m_endNotice; }

    static constexpr auto expiredNotice = "Session expired. Please sign in again.";

    // Rethrows what the sign-in throws; on success starts the socket's connection, which never
    // makes the sign-in fail, then notifies.
    QCoro::Task<void> login(QString endpoint, QString mail, QString password);
    // Closes the socket first, then forgets the sign-in and notifies.
    void logout();
    // At the end of the run: disposes of the socket and lets listeners go. Also done on
    // destruction.
    void dispose();
    // A player could not play `address`. The player does not learn the HTTP status, so when the
    // address is one of this sign-in's, the session asks for it once more and looks only at the
    // status: a 401 ends the sign-in as it does for any other request.
    void recheckMedia(const QString &address);

Q_SIGNALS:
    void changed();
    // While signed in: a certificate refused on some channel, once per endpoint and certificate.
    void certificateRefused(const QString &message);

private:
    void onReplyFinished(QNetworkReply *reply);
    [[nodiscard]] bool carriesToken(const QUrl &address) const;
    void expire(const QString &token);

    AppLogger &m_logger;
    CertificateTrust m_trust;
    QNetworkAccessManager m_network;
    KorvaneApi *m_api;
    KorvaneSocket *m_socket;
    MediaRelay m_mediaRelay{m_trust};
    QString m_endNotice;
};
