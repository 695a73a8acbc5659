#pragma once

#include "services/relay_request.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QNetworkReply;
class QTcpSocket;
class RelayServer;

// One client of the media relay: reads its request, fetches the address through the relay's
// guarded network and hands the answer back as it comes (status, type, length, range), reading
// no faster than the client takes it. One request per connection; ends itself when either side
// is done. It has no time-out of its own: the player gives up on a silent server (and a paused
// one reads nothing for as long as it likes), and its leaving ends the fetch.
class RelayExchange : public QObject {
    Q_OBJECT
public:
    // Takes the client over.
    RelayExchange(QTcpSocket *client, RelayServer &server);
    ~RelayExchange() override;

private:
    void onRequestData();
    void fetch(const RelayRequest &request);
    void onUpstreamFinished();
    void pump();
    void sendHead();
    void answer(int status, const QString &text);
    void end();

    RelayServer &m_server;
    QTcpSocket *m_client;
    QByteArray m_head;
    QPointer<QNetworkReply> m_upstream;
    QString m_endpoint;
    bool m_requestRead = false;
    bool m_headSent = false;
    bool m_upstreamDone = false;
    QTimer m_requestTimer;
};
