#pragma once

#include "services/socket_options.h"
#include "support/json.h"

#include <QObject>
#include <QString>
#include <QUrl>

class CertificateTrust;
class EngineIoClient;

// A Socket.IO client (protocol revision 5) of the default namespace over an Engine.IO link:
// joins the namespace every time the link opens, so each reconnection is a new connect; sends
// events, with an acknowledgement id when asked; hands the server's events on. The server's
// acknowledgements are not read. Like the official client it stops for good when the server
// ends the namespace connection or refuses it.
class SocketIoClient : public QObject {
    Q_OBJECT
public:
    SocketIoClient(const QUrl &url, const SocketOptions &options, CertificateTrust &trust,
                   QObject *parent = nullptr);

    void open();
    // Leaves the namespace (reported as a disconnect when it was joined) and closes the link.
    void close();
    // arguments: the event's arguments after its name (a JSON array).
    void emitEvent(const QString &name, const Json &arguments, bool requestAck);

    [[nodiscard]] bool isConnected() const { return m_connected; }

Q_SIGNALS:
    void connected();
    void disconnected(const QString &reason);
    void eventReceived(const QString &name, const Json &arguments);
    void errorOccurred(const QString &error);
    // A packet that could not be read (not Socket.IO, not JSON, or nested too deeply) was dropped.
    void packetDropped();

private:
    void onMessage(const QString &message);
    void onLinkClosed(const QString &reason);
    void stop(const QString &reason);

    EngineIoClient *m_engine;
    bool m_connected = false;
    qint64 m_nextAckId = 0;
};
