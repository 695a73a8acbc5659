/*
 * Runs one download at a time for a view and passes its signals on. The FileDownload stays after
 * it ends, so its name and progress can still be read until the next start.
 */
#include "widgets/download.h"

#include "app/app_scope.h"
#include "services/session.h"

#include <QDir>
#include <QFileInfo>

Download::Download(QObject *parent) : QObject(parent) {}

Download::~Download() = default;

void Download::start(const QString &address, const QUrl &folder, const QString &name) {
    Session *session = AppScope::instance().session();
    // Without a session, or while a download is running, the call is ignored and no signal is
    // sent.
    if (!session || running())
        return;
    // Destroys the previous FileDownload, and its connections with it.
    m_file = std::make_unique<FileDownload>(session->network());
    connect(m_file.get(), &FileDownload::stateChanged, this, &Download::stateChanged);
    connect(m_file.get(), &FileDownload::progressChanged, this, &Download::progressChanged);
    connect(m_file.get(), &FileDownload::failed, this, &Download::failed);
    connect(m_file.get(), &FileDownload::finished, this, [this](const QString &path) {
        Q_EMIT finished(QStringLiteral("Saved %1").arg(QDir::toNativeSeparators(path)));
    });
    m_file->start(QUrl(address), folder.toLocalFile(), name);
    // The properties now read from the new object, so views must read them again.
    Q_EMIT stateChanged();
}

void Download::cancel() {
    if (m_file)
        m_file->cancel();
}
