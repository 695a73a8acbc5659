#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QSslCertificate>
#include <QSslError>
#include <QString>
#include <QStringList>
#include <QUrl>

// The endpoint a certificate is trusted for: scheme, lower-case host and port, the port written
// even when it is the scheme's default ("https://cam.example.com:443"). A WebSocket endpoint
// counts as the https (or http) endpoint of the same host and port: one server, one certificate.
[[nodiscard]] QString tlsEndpoint(const QUrl &url);

// A certificate's SHA-256 fingerprint in upper-case hexadecimal pairs: "AB:CD:…".
[[nodiscard]] QString fingerprintOf(const QSslCertificate &certificate);

// What the operator needs to decide about a certificate the app refused: where it came from,
// who it names, how long it is valid, its fingerprint, why it is not trusted and, when the
// endpoint already trusts another certificate, that one's fingerprint.
struct CertificateReview {
    QString endpoint;
    QString subject;
    QString issuer;
    QDateTime validFrom;
    QDateTime validUntil;
    QString fingerprint;
    QStringList reasons;         // "self-signed", "issued by an unknown authority", ...
    QString previousFingerprint; // "" on first contact

    [[nodiscard]] bool changed() const { return !previousFingerprint.isEmpty(); }
    // One sentence for an error line: why nothing was sent; a changed certificate names both
    // fingerprints.
    [[nodiscard]] QString message() const;

    // The review of `leaf`, refused with `errors` at the endpoint of `url`.
    [[nodiscard]] static CertificateReview of(const QUrl &url, const QSslCertificate &leaf,
                                              const QList<QSslError> &errors,
                                              const QString &previousFingerprint);
};

Q_DECLARE_METATYPE(CertificateReview)
