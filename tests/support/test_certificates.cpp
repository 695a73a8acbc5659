/*
 * Runs openssl to write EC keys and certificates into the object's temporary folder, and reads
 * them back as Qt TLS objects. The constructor makes the authority whose key signs the issued
 * certificates, so that step has to succeed first. The first failure is kept in m_error and turns
 * later openssl runs into no-ops. Trust is process-wide: it changes by replacing Qt's default
 * configuration, built from a copy saved on first use.
 */
#include "test_certificates.h"

#include <QFile>
#include <QProcess>
#include <QSslKey>
#include <QStandardPaths>

namespace {

// -nodes leaves the key unencrypted, so openssl asks for no passphrase and QSslKey reads the file
// without one.
const QStringList ecKey{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};

QSslConfiguration &systemDefault() {
    static QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    return configuration;
}

} // namespace

QSslCertificate TestCertificates::Files::certificate() const {
    // A missing or unreadable file gives an empty list, and so a null certificate.
    const auto certificates = QSslCertificate::fromPath(certFile);
    return certificates.value(0);
}

QSslConfiguration TestCertificates::Files::serverConfiguration() const {
    QFile key(keyFile);
    key.open(QIODevice::ReadOnly);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate());
    // The algorithm has to match the kind of key that ecKey asks for.
    configuration.setPrivateKey(QSslKey(&key, QSsl::Ec));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

TestCertificates::TestCertificates()
    : m_openssl(QStandardPaths::findExecutable(QStringLiteral("openssl"))) {
    systemDefault(); // taken before any test changes it
    if (m_openssl.isEmpty()) {
        m_error = QStringLiteral("the openssl command is missing: run scripts/bootstrap");
        return;
    }
    run(QStringList{"req", "-x509"} + ecKey +
        QStringList{"-days", "2", "-subj", "/CN=Korvane Test Authority", "-keyout",
                    file("authority.key"), "-out", file("authority.pem")});
}

// The authority has no part in this one, so trustAuthority() does not make clients accept it.
TestCertificates::Files TestCertificates::selfSigned(const QString &name) {
    const Files files{file(name + ".key"), file(name + ".pem")};
    run(QStringList{"req", "-x509"} + ecKey +
        QStringList{"-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                    "subjectAltName=IP:127.0.0.1", "-keyout", files.keyFile, "-out",
                    files.certFile});
    return files;
}

TestCertificates::Files TestCertificates::issued(const QString &name, const QString &altName,
                                                 int days) {
    const Files files{file(name + ".key"), file(name + ".pem")};
    const QString request = file(name + ".csr");
    run(QStringList{"req", "-new"} + ecKey +
        QStringList{"-subj", "/CN=" + name, "-addext", "subjectAltName=" + altName, "-keyout",
                    files.keyFile, "-out", request});
    // Signing a request drops its extensions by default; copying them keeps the subjectAltName,
    // which clients compare with the host.
    run({"x509", "-req", "-in", request, "-CA", file("authority.pem"), "-CAkey",
         file("authority.key"), "-copy_extensions", "copy", "-days", QString::number(days), "-out",
         files.certFile});
    return files;
}

void TestCertificates::trustAuthority() const {
    // Starting from the saved copy keeps repeated calls from piling up authorities.
    QSslConfiguration configuration = systemDefault();
    configuration.addCaCertificates(QSslCertificate::fromPath(m_dir.filePath("authority.pem")));
    QSslConfiguration::setDefaultConfiguration(configuration);
}

void TestCertificates::untrust() {
    QSslConfiguration::setDefaultConfiguration(systemDefault());
}

bool TestCertificates::run(const QStringList &arguments) {
    if (!m_error.isEmpty())
        return false;
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(m_openssl, arguments);
    // The wait also returns false when openssl cannot be started.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        m_error = QStringLiteral("openssl %1: %2")
                      .arg(arguments.value(0), QString::fromLocal8Bit(openssl.readAll()));
    return m_error.isEmpty();
}
