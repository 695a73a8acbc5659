#pragma once

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>

// Certificates for TLS tests, made with the openssl command in a temporary folder (no key is
// kept in the repository): self-signed ones, and ones issued by a test authority that a test
// can add to what the process trusts, as if the system trusted it.
class TestCertificates {
public:
    struct Files {
        QString keyFile;
        QString certFile;

        [[nodiscard]] QSslCertificate certificate() const;
        // What a server presenting this certificate needs.
        [[nodiscard]] QSslConfiguration serverConfiguration() const;
    };

    // Makes the authority; error() says why when that failed.
    TestCertificates();

    // For 127.0.0.1, valid for two days.
    [[nodiscard]] Files selfSigned(const QString &name);
    // Issued by the authority. A negative `days` makes a certificate that has expired.
    [[nodiscard]] Files issued(const QString &name,
                               const QString &altName = QStringLiteral("IP:127.0.0.1"),
                               int days = 2);

    // Adds the authority to the process's default TLS configuration; untrust() undoes it.
    void trustAuthority() const;
    static void untrust();

    [[nodiscard]] const QString &error() const { return m_error; }

private:
    bool run(const QStringList &arguments);
    [[nodiscard]] QString file(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QString m_openssl;
    QString m_error;
};
