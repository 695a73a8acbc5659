#include "services/password_vault.h"

#include "services/korvane_exception.h"

#include <QCoro/QCoroSignal>
#include <QTimer>
#include <qt6keychain/keychain.h>
#include <utility>

namespace {

// Passes on the first end of a job only: a job may report its end more than once (an error,
// then the end), and each report would resume the waiting coroutine again.
class JobEnd : public QObject {
    Q_OBJECT
public:
    explicit JobEnd(QKeychain::Job *job) : QObject(job) {
        connect(job, &QKeychain::Job::finished, this, [this] {
            if (!std::exchange(m_ended, true))
                Q_EMIT ended();
        });
    }
Q_SIGNALS:
    void ended();

private:
    bool m_ended = false;
};

// Runs a job of the secret store and waits for it; the job deletes itself afterwards.
QCoro::Task<QKeychain::Job *> run(QKeychain::Job *job) {
    job->setAutoDelete(false);
    job->setInsecureFallback(false); // never a plain-text file instead of the store
    auto *end = new JobEnd(job);
    // Started once this waits, so that a job finishing at once is not missed.
    QTimer::singleShot(0, job, &QKeychain::Job::start);
    co_await qCoro(end, &JobEnd::ended);
    job->deleteLater();
    co_return job;
}

// A key no password is ever kept under: reading it tells whether the store answers.
const QString probeKey = QStringLiteral("(probe)");

} // namespace

PasswordVault::PasswordVault(QObject *parent) : QObject(parent) {}

void PasswordVault::askStore() {
    if (!std::exchange(m_asked, true))
        probe();
}

QCoro::Task<> PasswordVault::probe() {
    auto *job = new QKeychain::ReadPasswordJob(QLatin1String(service), this);
    job->setKey(probeKey);
    co_await run(job);
    const QKeychain::Error error = job->error();
    m_storeProblem = error == QKeychain::NoError || error == QKeychain::EntryNotFound
                         ? QString()
                         : QStringLiteral("No secret store answers on this desktop (%1).")
                               .arg(job->errorString());
    Q_EMIT answered();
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

#include "password_vault.moc"
