#pragma once

#include "services/certificate_review.h"

#include <QHash>
#include <QList>
#include <QSslCertificate>
#include <QSslError>
#include <QString>
#include <QUrl>
#include <optional>

// The certificates the operator trusts: endpoint (tlsEndpoint) -> SHA-256 fingerprint.
using TrustPins = QHash<QString, QString>;

// What to do with a TLS handshake that reported errors.
struct HandshakeVerdict {
    // Set when the handshake may go on: exactly the errors to ignore.
    std::optional<QList<QSslError>> ignored;
    // Set when it must not: what the operator is told.
    std::optional<CertificateReview> refusal;
};

// A handshake without errors never comes here: the system trusts the certificate. With errors,
// the handshake goes on only when the leaf certificate is the one pinned for the endpoint;
// anything else is refused: no pin (first contact) or another certificate (changed).
[[nodiscard]] HandshakeVerdict judgeHandshake(const TrustPins &pins, const QUrl &url,
                                              const QSslCertificate &leaf,
                                              const QList<QSslError> &errors);
