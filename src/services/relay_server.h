#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <chrono>
#include <memory>
#include <optional>

class CertificateTrust;
class QNetworkAccessManager;

// The media relay's server, on the relay's own thread: accepts the player's connections on
// 127.0.0.1 (each one a RelayExchange), fetches through its own guarded network manager, and
// remembers the endpoints whose certificate was refused, so that healing streams do not reach
// such a server again until the refusal is forgotten.
class RelayServer : public QObject {
    Q_OBJECT
public:
    // How long a refused endpoint is answered without asking it again.
    static constexpr std::chrono::seconds refusalHold{30};

    RelayServer(CertificateTrust &trust, QByteArray secret);
    ~RelayServer() override;

    // Call before moving the server to its thread.
    bool listen();
    [[nodiscard]] quint16 port() const { return m_listener.serverPort(); }
    [[nodiscard]] const QByteArray &secret() const { return m_secret; }

    // Made on first use, on the relay's thread.
    [[nodiscard]] QNetworkAccessManager &network();

    // Why the endpoint's certificate was refused, while that is held.
    [[nodiscard]] std::optional<QString> refusalFor(const QString &endpoint);
    void remember(const QString &endpoint, const QString &refusal);
    // The endpoint answered with its certificate accepted.
    void forget(const QString &endpoint);

public Q_SLOTS:
    void forgetRefusals();

Q_SIGNALS:
    void refused(const QString &endpoint, const QString &refusal);
    void accepted(const QString &endpoint);

private:
    void onConnection();

    struct Refusal {
        QString message;
        QDeadlineTimer until;
    };

    CertificateTrust &m_trust;
    QByteArray m_secret;
    QTcpServer m_listener{this};
    std::unique_ptr<QNetworkAccessManager> m_network;
    QHash<QString, Refusal> m_refusals;
};
