#pragma once

// Shared by the TLS tests: certificates made for the run, a private preferences folder (where
// the pins go), and before every test a new session that trusts nothing yet.

#include "services/app_logger.h"
#include "services/preferences.h"
#include "services/session.h"
#include "test_certificates.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

class TlsTest : public QObject {
    Q_OBJECT
protected:
    QTemporaryDir config;
    std::optional<TestCertificates> certificates;
    AppLogger logger;
    std::unique_ptr<Session> session;

    // A GET through the manager, to its end; the reply is the caller's.
    static std::unique_ptr<QNetworkReply> get(QNetworkAccessManager &network, const QUrl &url,
                                              const QByteArray &range = {}) {
        QNetworkRequest request(url);
        if (!range.isEmpty())
            request.setRawHeader("Range", range);
        std::unique_ptr<QNetworkReply> reply(network.get(request));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        if (!reply->isFinished())
            finished.wait(20000);
        return reply;
    }

private Q_SLOTS:
    void initTestCase() {
        // Read by the first QSettings of the process.
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        certificates.emplace();
        QVERIFY2(certificates->error().isEmpty(), qPrintable(certificates->error()));
    }
    void init() {
        Preferences::setTextList(Preferences::trustedCertificatesKey, {});
        logger.clear();
        session = std::make_unique<Session>(logger);
    }
    void cleanup() {
        session.reset();
        TestCertificates::untrust();
    }
};
