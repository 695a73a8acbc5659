/*
 * Compares the leaf's fingerprint with the pin of the URL's endpoint and fills exactly one side of
 * the verdict.
 */
#include "services/handshake_verdict.h"

HandshakeVerdict judgeHandshake(const TrustPins &pins, const QUrl &url, const QSslCertificate &leaf,
                                const QList<QSslError> &errors) {
    // Empty when the endpoint has no pin, which the review below then reports as first contact.
    const QString pin = pins.value(tlsEndpoint(url));
    if (!leaf.isNull() && !pin.isEmpty() && fingerprintOf(leaf) == pin)
        return {errors, std::nullopt};
    return {std::nullopt, CertificateReview::of(url, leaf, errors, pin)};
}
