#pragma once

#include <QtQml/QQmlNetworkAccessManagerFactory>

class CertificateTrust;

// The network managers of the QML engine (snapshots, timelapse stills): like the session's own,
// they keep no cookie and no disk cache and judge every TLS handshake by the run's certificate
// trust. The engine calls create() on its loader threads.
class TrustedNetworkFactory : public QQmlNetworkAccessManagerFactory {
public:
    explicit TrustedNetworkFactory(CertificateTrust &trust) : m_trust(trust) {}

    QNetworkAccessManager *create(QObject *parent) override;

private:
    CertificateTrust &m_trust;
};
