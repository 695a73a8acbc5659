#pragma once

#include "services/socket_options.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>

class CertificateTrust;
class QWebSocket;

// The Engine.IO link (protocol revision 4) over a WebSocket: waits for the server's open packet,
// answers every ping with a pong, counts the link as dead when no ping came for the ping interval
// plus the ping timeout, and after every lost link or failed attempt tries again with a growing,
// randomised delay until close(). Each attempt has a WebSocket of its own, so nothing that a
// dropped WebSocket still reports can reach the next one. Its TLS handshakes are judged by the
// run's certificate trust: a refused one ends the attempt before the upgrade request is sent.
class EngineIoClient : public QObject {
    Q_OBJECT
public:
    EngineIoClient(QUrl url, SocketOptions options, CertificateTrust &trust,
                   QObject *parent = nullptr);
    ~EngineIoClient() override;

    void open();
    // For good: no further attempts and no further signals.
    void close();
    // Sends one message packet; dropped when the link is not open.
    void send(const QString &message);

    [[nodiscard]] bool isOpen() const { return m_state == State::Open; }

Q_SIGNALS:
    void opened();
    void message(const QString &message);
    // An open link was lost; a new attempt follows.
    void closed(const QString &reason);
    // An attempt failed before the link opened; a new attempt follows.
    void attemptFailed(const QString &error);

private:
    enum class State { Idle, Connecting, Open, Waiting };

    void startAttempt();
    void onText(const QString &text);
    void onOpenPacket(const QString &handshake);
    void lose(const QString &reason);
    void releaseSocket();

    QUrl m_url;
    SocketOptions m_options;
    CertificateTrust &m_trust;
    State m_state = State::Idle;
    QWebSocket *m_socket = nullptr;
    QTimer m_connectTimer{this};
    QTimer m_deadLinkTimer{this};
    QTimer m_reconnectTimer{this};
    int m_attempts = 0; // since the link was last open
};
