#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QThread>

class CertificateTrust;
class RelayServer;

// Plays https media through the app's own network layer. mpv's TLS can neither pin a
// certificate nor share the app's trust, so for an https address the player opens a loopback
// address of this relay instead, which fetches it through a network manager judged by the run's
// certificate trust: no stream request reaches a server whose certificate is not trusted. The
// relay runs on its own thread (sixteen streams do not load the GUI thread), started with the
// first https address; its addresses hold a secret of this run, so no other program can use
// it. Plain http addresses are played directly.
class MediaRelay : public QObject {
    Q_OBJECT
public:
    explicit MediaRelay(CertificateTrust &trust, QObject *parent = nullptr);
    ~MediaRelay() override;

    // What the player opens for `address`: the relay's address for an https one, else the
    // address itself. "" when the relay cannot run, so nothing is fetched unguarded.
    [[nodiscard]] QString route(const QString &address);
    // Why the relay does not fetch from the address's server (its certificate was refused), ""
    // when it does.
    [[nodiscard]] QString refusalFor(const QString &address) const;

private:
    bool start();

    CertificateTrust &m_trust;
    QThread m_thread;
    QString m_origin; // "http://127.0.0.1:{port}" once started
    QByteArray m_secret;
    QHash<QString, QString> m_refusals; // endpoint -> why, as the relay last reported
};
