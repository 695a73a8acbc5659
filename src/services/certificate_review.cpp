/*
 * Turns a URL, a certificate and the errors of its handshake into the facts and sentences an
 * operator judges by. Endpoint and fingerprint are brought to one fixed spelling, because pins are
 * stored and compared as plain strings. CertificateReview::of fills a review from these helpers,
 * and message() picks its wording by whether an earlier fingerprint was passed in.
 */
#include "services/certificate_review.h"

#include <QCryptographicHash>

QString tlsEndpoint(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    const bool secure = scheme == QLatin1String("https") || scheme == QLatin1String("wss");
    QString host = url.host().toLower();
    // QUrl::host() returns an IPv6 address without brackets; left that way, its colons would run
    // into the one before the port.
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']'); // IPv6
    return (secure ? QStringLiteral("https://") : QStringLiteral("http://")) + host +
           QLatin1Char(':') + QString::number(url.port(secure ? 443 : 80));
}

QString fingerprintOf(const QSslCertificate &certificate) {
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex(':').toUpper());
}

namespace {

// Why the errors of one handshake leave a certificate untrusted, each reason once, in the
// order they first appear.
QStringList reasonsFor(const QList<QSslError> &errors) {
    QStringList reasons;
    for (const QSslError &error : errors) {
        QString reason;
        switch (error.error()) {
        case QSslError::SelfSignedCertificate:
            reason = QStringLiteral("self-signed");
            break;
        // These errors all mean that no known root vouches for the chain, so a handshake reporting
        // two of them still yields one reason.
        case QSslError::SelfSignedCertificateInChain:
        case QSslError::UnableToGetIssuerCertificate:
        case QSslError::UnableToGetLocalIssuerCertificate:
        case QSslError::UnableToVerifyFirstCertificate:
        case QSslError::CertificateUntrusted:
        case QSslError::InvalidCaCertificate:
            reason = QStringLiteral("issued by an unknown authority");
            break;
        case QSslError::CertificateExpired:
            reason = QStringLiteral("expired");
            break;
        case QSslError::CertificateNotYetValid:
            reason = QStringLiteral("not yet valid");
            break;
        case QSslError::HostNameMismatch:
            reason = QStringLiteral("issued for another host name");
            break;
        // Other errors keep Qt's own text, so a refusal with errors has at least one reason to
        // show.
        default:
            reason = error.errorString();
            break;
        }
        if (!reasons.contains(reason))
            reasons << reason;
    }
    return reasons;
}

} // namespace

QString CertificateReview::message() const {
    if (changed())
        return QStringLiteral("The server's certificate has changed: %1 now presents %2 instead "
                              "of the trusted %3. Nothing was sent.")
            .arg(endpoint, fingerprint, previousFingerprint);
    // The multi-argument arg() fills both places in one pass, so a "%1" inside a reason would stay
    // as it is.
    return QStringLiteral("The certificate of %1 is not trusted (%2). Nothing was sent.")
        .arg(endpoint, reasons.join(QStringLiteral(", ")));
}

CertificateReview CertificateReview::of(const QUrl &url, const QSslCertificate &leaf,
                                        const QList<QSslError> &errors,
                                        const QString &previousFingerprint) {
    CertificateReview review;
    review.endpoint = tlsEndpoint(url);
    review.subject = leaf.subjectDisplayName();
    review.issuer = leaf.issuerDisplayName();
    review.validFrom = leaf.effectiveDate();
    review.validUntil = leaf.expiryDate();
    review.fingerprint = fingerprintOf(leaf);
    review.reasons = reasonsFor(errors);
    review.previousFingerprint = previousFingerprint;
    return review;
}
