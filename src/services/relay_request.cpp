/*
 * Converts between https addresses and relay paths: relayPath() builds a path and
 * readRelayRequest() takes it apart, so both must keep the same layout. The checks run from
 * request line to secret, method and address, and the first that fails sets the status: a POST
 * with a wrong secret gets 404, not 405.
 */
#include "services/relay_request.h"

namespace {

// Takes as long for every secret of the right length, so its bytes cannot be found one by one.
bool sameSecret(const QByteArray &given, const QByteArray &secret) {
    if (given.size() != secret.size())
        return false;
    char difference = 0;
    for (qsizetype i = 0; i < given.size(); ++i)
        difference |= char(given[i] ^ secret[i]);
    return difference == 0;
}

RelayRequest refused(int status) {
    RelayRequest request;
    request.refusalStatus = status;
    return request;
}

} // namespace

RelayRequest readRelayRequest(const QByteArray &head, const QByteArray &secret) {
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
        return refused(400);
    const QByteArray &target = requestLine[1];
    // "/{secret}/{host}:{port}/..."
    const qsizetype secretEnd = target.indexOf('/', 1);
    if (!target.startsWith('/') || secretEnd < 0 ||
        !sameSecret(target.mid(1, secretEnd - 1), secret))
        return refused(404);
    if (requestLine[0] != "GET")
        return refused(405);
    const qsizetype authorityEnd = target.indexOf('/', secretEnd + 1);
    const QByteArray authority = target.mid(secretEnd + 1, authorityEnd - secretEnd - 1);
    // relayPath() always writes a port, and an '@' would put user information in front of the
    // host.
    if (authorityEnd < 0 || authority.contains('@') || !authority.contains(':'))
        return refused(404);

    RelayRequest request;
    request.upstream =
        QUrl::fromEncoded("https://" + authority + target.mid(authorityEnd), QUrl::StrictMode);
    // An IPv6 host such as "[::1]" passes the colon test without a port, so the parsed port is
    // checked too.
    if (!request.upstream.isValid() || request.upstream.host().isEmpty() ||
        request.upstream.port() < 0)
        return refused(404);
    // Header names match in any letter case, trimming removes the '\r' left by the split, and the
    // last Range header wins.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0 && lines[i].left(colon).trimmed().toLower() == "range")
            request.range = lines[i].mid(colon + 1).trimmed();
    }
    return request;
}

QByteArray relayPath(const QUrl &address, const QByteArray &secret) {
    QByteArray host = address.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']'; // IPv6
    return '/' + secret + '/' + host + ':' + QByteArray::number(address.port(443)) +
           address.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
}
