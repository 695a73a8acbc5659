#pragma once

#include "services/certificate_review.h"
#include "services/handshake_verdict.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QWebSocket;

// The one trust decision of the run, for every channel: API requests, file downloads, images,
// the socket and media. A handshake the system trusts goes on; one with errors goes on only for
// the certificate the operator pinned for that endpoint; any other ends before a request byte
// is written, so no password or token reaches a server whose certificate is not trusted.
//
// Pins are kept in the preferences and survive a restart. Handshakes may be judged on any
// thread (the image loader and the media relay have their own): they read the pins as last
// stored, and report refusals back to this object's thread. Everything else runs on the
// object's thread.
class CertificateTrust : public QObject {
    Q_OBJECT
public:
    explicit CertificateTrust(QObject *parent = nullptr);

    // Judges every handshake of the manager (on the manager's thread). A refused reply carries
    // its review (refusalOf).
    void guard(QNetworkAccessManager &network);
    // Judges the socket's handshakes (on the socket's thread).
    void guard(QWebSocket &socket);
    [[nodiscard]] static std::optional<CertificateReview> refusalOf(const QNetworkReply &reply);

    // Pins the reviewed certificate for its endpoint and stores the pins.
    void trust(const CertificateReview &review);
    [[nodiscard]] QString pinFor(const QString &endpoint) const;
    // While on (the operator is signed in), the first refusal of each endpoint and certificate
    // is announced; turning it on starts afresh.
    void setAnnouncing(bool announcing);

Q_SIGNALS:
    void announced(const QString &message);
    void pinsChanged();

private:
    // Any thread: the verdict by the pins as last stored; a refusal is reported to this object.
    [[nodiscard]] HandshakeVerdict judge(const QUrl &url, const QSslCertificate &leaf,
                                         const QList<QSslError> &errors);
    void onRefused(const CertificateReview &review);

    // Written on this object's thread only, read on any: each change publishes a new table.
    std::atomic<std::shared_ptr<const TrustPins>> m_pins;
    bool m_announcing = false;
    QSet<QString> m_announced; // endpoint + " " + fingerprint
};
