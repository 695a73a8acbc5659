#include "services/password_vault.h"

#include "services/korvane_exception.h"

#include <QCoro/QCoroSignal>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

// Runs a job of the secret store and waits for it; the job deletes itself afterwards.
QCoro::Task<QKeychain::Job *> run(QKeychain::Job *job) {
    job->setAutoDelete(false);
    job->setInsecureFallback(false); // never a plain-text file instead of the store
    // Started once this waits, so that a job finishing at once is not missed.
    QTimer::singleShot(0, job, &QKeychain::Job::start);
    co_await qCoro(job, &QKeychain::Job::finished);
    job->deleteLater();
    co_return job;
}

// A key no password is ever kept under: reading it tells whether the store answers.
const QString probeKey = QStringLiteral("(probe)");

} // namespace

PasswordVault::PasswordVault(QObject *parent) : QObject(parent) {}

QCoro::Task<QString> PasswordVault::unavailableReason() {
    if (!m_unavailableReason) {
        auto *probe = new QKeychain::ReadPasswordJob(QLatin1String(service), this);
        probe->setKey(probeKey);
        co_await run(probe);
        const QKeychain::Error error = probe->error();
        m_unavailableReason = error == QKeychain::NoError || error == QKeychain::EntryNotFound
                                  ? QString()
                                  : QStringLiteral("No secret store answers on this desktop (%1).")
                                        .arg(probe->errorString());
    }
    co_return *m_unavailableReason;
}

QCoro::Task<std::optional<QString>> PasswordVault::read(QString serverKey) {
    auto *job = new QKeychain::ReadPasswordJob(QLatin1String(service), this);
    job->setKey(serverKey);
    co_await run(job);
    if (job->error() != QKeychain::NoError)
        co_return std::nullopt;
    co_return job->textData();
}

QCoro::Task<void> PasswordVault::write(QString serverKey, QString password) {
    auto *job = new QKeychain::WritePasswordJob(QLatin1String(service), this);
    job->setKey(serverKey);
    job->setTextData(password);
    co_await run(job);
    if (job->error() != QKeychain::NoError)
        throw KorvaneException(
            QStringLiteral("The password could not be remembered: %1").arg(job->errorString()));
}

QCoro::Task<void> PasswordVault::remove(QString serverKey) {
    auto *job = new QKeychain::DeletePasswordJob(QLatin1String(service), this);
    job->setKey(serverKey);
    co_await run(job);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw KorvaneException(
            QStringLiteral("The password could not be forgotten: %1").arg(job->errorString()));
}
