/*
 * Streams one network reply into a ".part" file and renames it once the whole file has arrived.
 * start() picks a free name, opens the part file and connects the reply; onReadyRead() appends
 * bytes as they come, and onFinished() checks status, length and disk writes before the rename.
 * cancel() and fail() end a running download early. m_reply doubles as the running flag, so each
 * ending clears it before it emits signals.
 */
#include "services/file_download.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

// `name` in `folder`, or "name (2).ext" and so on when a file of that name is there: a download
// never replaces a file the user kept.
QString freePath(const QDir &folder, const QString &name) {
    const QFileInfo info(name);
    const QString suffix =
        info.completeSuffix().isEmpty() ? QString() : QLatin1Char('.') + info.completeSuffix();
    QString path = folder.filePath(name);
    // The number goes before the first dot: when "logs.tar.gz" is taken, "logs (2).tar.gz" is
    // tried, then "logs (3).tar.gz". A leftover or growing ".part" file also blocks a name, so two
    // downloads do not write into the same one.
    for (int n = 2; QFileInfo::exists(path) || QFileInfo::exists(path + QStringLiteral(".part"));
         ++n)
        path = folder.filePath(QStringLiteral("%1 (%2)%3").arg(info.baseName()).arg(n).arg(suffix));
    return path;
}

} // namespace

// The manager is kept by reference and must outlive this object.
FileDownload::FileDownload(QNetworkAccessManager &network, QObject *parent)
    : QObject(parent), m_network(network) {}

FileDownload::~FileDownload() {
    // A download still running is aborted and its part file removed.
    cancel();
}

QString FileDownload::safeFileName(const QString &name) {
    // Both separators are cut whatever the platform: "a/b\c.txt" gives "b\c.txt" after the first
    // cut and "c.txt" after the second.
    const QString last =
        name.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1).trimmed();
    // The check follows the trimming, so " .. " is refused too. A name ending in a separator
    // leaves nothing and is refused as well.
    if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String(".."))
        return {};
    return last;
}

bool FileDownload::start(const QUrl &address, const QString &folder, const QString &name) {
    // A second call returns false without any signal and leaves the running download as it is.
    if (running())
        return false;
    m_fileName = safeFileName(name);
    if (m_fileName.isEmpty()) {
        fail(QStringLiteral("The file has no usable name."));
        return false;
    }
    m_target = freePath(QDir(folder), m_fileName);
    m_part.setFileName(m_target + QStringLiteral(".part"));
    if (!m_part.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(QStringLiteral("Could not write to %1: %2")
                 .arg(QDir::toNativeSeparators(folder), m_part.errorString()));
        return false;
    }
    // -1 until the first progress report tells the length.
    m_progress = -1;
    m_received = 0;
    QNetworkRequest request(address);
    request.setTransferTimeout(30000); // between bytes, not for the whole file
    m_reply = m_network.get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &FileDownload::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &FileDownload::onFinished);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        // Qt gives a total of -1 when the length is unknown. Testing for more than zero also
        // avoids dividing by zero; 250 of 1000 bytes gives 0.25.
        m_progress = total > 0 ? double(received) / double(total) : -1;
        Q_EMIT progressChanged();
    });
    Q_EMIT stateChanged();
    Q_EMIT progressChanged();
    return true;
}

void FileDownload::cancel() {
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    // abort() emits finished at once, so the reply is disconnected first; otherwise onFinished()
    // would treat the cancellation as an ending of its own.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    discard();
    Q_EMIT stateChanged();
}

void FileDownload::onReadyRead() {
    const QByteArray bytes = m_reply->readAll();
    // Counts what arrived from the network, for the comparison with the announced length in
    // onFinished().
    m_received += bytes.size();
    // fail() disconnects the reply, so onFinished() does not follow and failed() is emitted once.
    if (m_part.write(bytes) < 0)
        fail(QStringLiteral("Could not write %1: %2").arg(m_fileName, m_part.errorString()));
}

void FileDownload::onFinished() {
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    m_reply = nullptr;
    // Deletion waits for the event loop, so the reply can still be read in the rest of this
    // function.
    reply->deleteLater();
    // Without an HTTP answer the attribute is empty and the status is 0, which leads to the
    // network error text below.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status >= 400) {
        discard();
        Q_EMIT stateChanged();
        Q_EMIT failed(status >= 400
                          ? QStringLiteral("The server refused the download (HTTP %1).").arg(status)
                          : QStringLiteral("The download failed: %1").arg(reply->errorString()));
        return;
    }
    // Bytes may have arrived since the last readyRead, and they belong to the file and to the
    // count.
    const QByteArray rest = reply->readAll();
    m_received += rest.size();
    m_part.write(rest);
    // A connection that closes early can end without an error: the announced length tells.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    // With 1000 bytes announced and 640 received the file is dropped. Without a length header, as
    // in a chunked answer, this check is skipped.
    if (announced.isValid() && announced.toLongLong() != m_received) {
        discard();
        Q_EMIT stateChanged();
        Q_EMIT failed(QStringLiteral("The download of %1 was cut short.").arg(m_fileName));
        return;
    }
    // Written bytes may still sit in the buffer, so a full disk can show only at the flush. The
    // error test also catches a failed write of the last bytes above.
    const bool written = m_part.flush() && m_part.error() == QFileDevice::NoError;
    m_part.close();
    // QFile::rename() does not overwrite, so a file that took the name during the download is kept
    // and the save fails.
    if (!written || !m_part.rename(m_target)) {
        discard();
        Q_EMIT stateChanged();
        Q_EMIT failed(QStringLiteral("Could not save %1.").arg(m_fileName));
        return;
    }
    Q_EMIT stateChanged();
    Q_EMIT finished(m_target);
}

void FileDownload::fail(const QString &message) {
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        // As in cancel(), disconnecting before the abort keeps onFinished() from running.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    discard();
    Q_EMIT stateChanged();
    Q_EMIT failed(message);
}

void FileDownload::discard() {
    if (m_part.isOpen())
        m_part.close();
    if (!m_part.fileName().isEmpty())
        m_part.remove();
}
