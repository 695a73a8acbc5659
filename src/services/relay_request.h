#pragma once

#include <QByteArray>
#include <QUrl>

// What a client of the media relay asked for. The relay serves addresses of the form
// "/{secret}/{host}:{port}/{path}?{query}", each standing for "https://{host}:{port}/{path}
// ?{query}", so the relative addresses inside a playlist resolve through the relay too.
struct RelayRequest {
    int refusalStatus = 0; // 0: fetch `upstream`; otherwise answer with this status at once
    QUrl upstream;
    QByteArray range; // the client's Range header, "" when it sent none
};

// Reads a request head (request line and header lines, up to the blank line). Only GET of an
// address under the secret is fetched.
[[nodiscard]] RelayRequest readRelayRequest(const QByteArray &head, const QByteArray &secret);

// The relay path standing for an https address.
[[nodiscard]] QByteArray relayPath(const QUrl &address, const QByteArray &secret);
