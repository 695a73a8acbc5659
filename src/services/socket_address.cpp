/*
 * Derives the real-time endpoint from a server's base address in two steps: socketAddressFor
 * splits it into an origin with an explicit port and a path, and webSocketUrl joins the two again
 * as a WebSocket URL.
 */
#include "services/socket_address.h"

SocketAddress socketAddressFor(const QString &base) {
    const QUrl url(base);
    const QString scheme = url.scheme();
    const int port = url.port(scheme == QLatin1String("https") ? 443 : 80);
    QString host = url.host(QUrl::FullyEncoded);
    // QUrl::host returns an IPv6 literal without its brackets; they must be back before the port
    // is appended, so ::1 becomes [::1]:80.
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']'); // an IPv6 literal
    const QString origin =
        scheme + QStringLiteral("://") + host + QLatin1Char(':') + QString::number(port);

    QString path = url.path(QUrl::FullyEncoded);
    if (path.isEmpty())
        path = QStringLiteral("/");
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return {origin, path + QStringLiteral("socket.io")};
}

QUrl webSocketUrl(const SocketAddress &address) {
    QUrl url(address.origin);
    url.setScheme(url.scheme() == QLatin1String("https") ? QStringLiteral("wss")
                                                         : QStringLiteral("ws"));
    // The path is already percent-encoded. Tolerant mode keeps its escapes, where the default mode
    // would encode their percent signs again.
    url.setPath(address.path + QLatin1Char('/'), QUrl::TolerantMode);
    url.setQuery(QStringLiteral("EIO=4&transport=websocket"));
    return url;
}
