#pragma once

#include <QString>
#include <QUrl>

// Where the real-time socket of a server lives.
struct SocketAddress {
    QString origin; // scheme, host and port, the port always written: "http://host:80"
    QString path;   // the server's own path followed by "socket.io": "/socket.io", "/sub/socket.io"

    friend bool operator==(const SocketAddress &, const SocketAddress &) = default;
};

// The socket address of a server reached at `base` (a normalised server address ending in "/").
// Without an explicit port, https uses 443 and anything else 80.
[[nodiscard]] SocketAddress socketAddressFor(const QString &base);

// The WebSocket address of the Engine.IO endpoint at that address: ws or wss by the origin's
// scheme, the path with a final "/", and the protocol revision and transport in the query.
[[nodiscard]] QUrl webSocketUrl(const SocketAddress &address);
