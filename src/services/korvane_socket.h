#pragma once

#include "services/socket_options.h"
#include "support/json.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class AppLogger;
class CertificateTrust;
class SocketIoClient;

// The real-time connection to the server: on every connect (reconnections included) it
// introduces itself with the session token, group key and user id, and republishes every "f"
// message that is a JSON object on `events`, in arrival order. Connection problems only
// produce log lines: the first failed attempt of an outage, then at most one per
// SocketOptions::errorLogInterval with the number left out, and one line when a connection
// follows failed attempts. Nothing it logs holds the token or a payload.
class KorvaneSocket : public QObject {
    Q_OBJECT
public:
    KorvaneSocket(AppLogger &logger, CertificateTrust &trust, QObject *parent = nullptr);
    ~KorvaneSocket() override;

    // For tests: shorter reconnection delays and attempt time-out; applies from the next connect.
    void setOptions(const SocketOptions &options) { m_options = options; }

    // Closes any current connection and starts a new one to the server at base (a normalised
    // server address). Does nothing after dispose().
    void connect(const QString &authToken, const QString &base, const QString &ke,
                 const QString &uid);
    // Closes and drops the current connection; nothing it still receives is delivered.
    void disconnect();
    // disconnect(), then closes `events`: its listeners are let go and nothing is published again.
    void dispose();

    [[nodiscard]] bool hasConnection() const { return m_connection != nullptr; }

Q_SIGNALS:
    // Every "f" message that is a JSON object.
    void events(const Json &message);

private:
    void onEvent(const QString &name, const Json &arguments, const QString &ke);
    void onError(const QString &error);
    void onConnected();

    AppLogger &m_logger;
    CertificateTrust &m_trust;
    SocketOptions m_options;
    SocketIoClient *m_connection = nullptr;
    bool m_disposed = false;
    // The outage in progress: failed attempts since the last connection, how many of them were
    // not logged, and the time since the last error line.
    int m_failedAttempts = 0;
    int m_unloggedErrors = 0;
    QElapsedTimer m_sinceErrorLine;
};
