/*
 * Looks for wanted tiles in memory, then on disk, then on the network. want() asks the worker
 * thread to try the disk; a tile it lacks goes into a queue, from which pump() keeps a limited
 * number of requests running. Downloaded bytes go back to the worker, whose answers arrive in
 * onReady(), onNotCached() or onUnreadable(). On the way a tile is noted in m_onDisk, m_queue or
 * m_inFlight, which keeps want() from asking for it twice. Changing the template or the disk
 * folder starts a new worker and drops what was gathered for the old one.
 */
#include "widgets/map/tile_loader.h"

#include "services/no_cookie_jar.h"
#include "widgets/map/tile_worker.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QUrl>

namespace {

constexpr qint64 retryAfterMs = 30'000;
constexpr int transferTimeoutMs = 15'000;
// Decoded tiles kept in memory, in KiB (a tile is 256 KiB).
constexpr int memoryKiB = 96 * 1024;

// Tile servers ask every client to name itself: "KorvaneDesktop/0.1".
QString userAgent() {
    return QCoreApplication::applicationName().remove(QLatin1Char(' ')) + QLatin1Char('/') +
           QStringLiteral(KORVANE_VERSION);
}

} // namespace

// Row in the lowest 29 bits, column in the next 29, zoom above them; rows and columns from 0 to
// 2^29 - 1 fit without touching their neighbours.
quint64 tileKey(TileMath::TileId tile) {
    return (quint64(tile.z) << 58) | (quint64(quint32(tile.x)) << 29) | quint64(quint32(tile.y));
}

// The memory cache counts in KiB: 96 * 1024 divided by 256 gives room for 384 tiles.
TileLoader::TileLoader(QObject *parent)
    : QObject(parent), m_cacheRoot(defaultCacheDirectory()), m_memory(memoryKiB) {
    qRegisterMetaType<TileMath::TileId>();
    m_network.setCookieJar(new NoCookieJar(&m_network));
    m_clock.start();
}

TileLoader::~TileLoader() {
    stopWorker();
}

QString TileLoader::defaultCacheDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/tiles");
}

bool TileLoader::isUsableTemplate(const QString &urlTemplate) {
    const QUrl url(urlTemplate);
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty() && urlTemplate.contains(QLatin1String("{z}")) &&
           urlTemplate.contains(QLatin1String("{x}")) && urlTemplate.contains(QLatin1String("{y}"));
}

void TileLoader::setDiskCache(const QString &directory, qint64 maxBytes) {
    m_cacheRoot = directory;
    m_diskBytes = maxBytes;
    const QString urlTemplate = m_template;
    // Emptied so that setUrlTemplate() does not take the template for unchanged and return before
    // a worker starts on the new folder.
    m_template.clear();
    setUrlTemplate(urlTemplate);
}

void TileLoader::setUrlTemplate(const QString &urlTemplate) {
    if (urlTemplate == m_template)
        return;
    stopWorker();
    for (QNetworkReply *reply : std::as_const(m_inFlight))
        reply->abort();
    m_inFlight.clear();
    // The keys hold no trace of the template, so old pictures would otherwise show up on the new
    // map.
    m_memory.clear();
    m_onDisk.clear();
    m_queue.clear();
    m_failedAt.clear();
    m_template = urlTemplate;
    if (isUsableTemplate(m_template)) {
        startWorker();
    } else if (!m_template.isEmpty()) {
        // After the map's owner has had a chance to listen. The address itself stays out of
        // the message: it may hold a key.
        QMetaObject::invokeMethod(
            this,
            [this] {
                Q_EMIT failed(QStringLiteral("the tile address is not an http or https address "
                                             "with {z}, {x} and {y} in it"));
            },
            Qt::QueuedConnection);
    }
}

void TileLoader::startWorker() {
    // Each template has its own folder, named by a digest: a template may hold a key.
    const QByteArray digest =
        QCryptographicHash::hash(m_template.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    m_worker =
        new TileWorker(m_cacheRoot + QLatin1Char('/') + QString::fromLatin1(digest), m_diskBytes);
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &TileWorker::ready, this, &TileLoader::onReady);
    connect(m_worker, &TileWorker::notCached, this, &TileLoader::onNotCached);
    connect(m_worker, &TileWorker::unreadable, this, &TileLoader::onUnreadable);
    m_thread.start(QThread::LowPriority);
    QMetaObject::invokeMethod(m_worker, &TileWorker::start);
}

void TileLoader::stopWorker() {
    if (!m_worker)
        return;
    m_worker->disconnect(this);
    // Blocks until the thread has finished, and its finished signal disposes of the worker. The
    // null pointer then makes want() return early until the next start.
    m_thread.quit();
    m_thread.wait();
    m_worker = nullptr;
}

QImage TileLoader::image(TileMath::TileId tile) const {
    // Looking a tile up also marks it as recently used, so tiles on show are the last to be
    // dropped.
    const QImage *found = m_memory.object(tileKey(tile));
    return found ? *found : QImage();
}

bool TileLoader::recentlyFailed(quint64 key) const {
    const auto failedAt = m_failedAt.constFind(key);
    return failedAt != m_failedAt.cend() && m_clock.elapsed() - *failedAt < retryAfterMs;
}

void TileLoader::want(const QList<TileMath::TileId> &tiles) {
    m_wanted.clear();
    if (!m_worker)
        return;
    for (const TileMath::TileId &tile : tiles)
        m_wanted.insert(tileKey(tile));
    // Tiles that left the view before their request was sent are dropped; requests under way run
    // on.
    m_queue.removeIf(
        [this](const TileMath::TileId &tile) { return !m_wanted.contains(tileKey(tile)); });
    for (const TileMath::TileId &tile : tiles) {
        const quint64 key = tileKey(tile);
        if (m_memory.contains(key) || m_onDisk.contains(key) || m_inFlight.contains(key) ||
            m_queue.contains(tile) || recentlyFailed(key))
            continue;
        m_onDisk.insert(key);
        QMetaObject::invokeMethod(m_worker,
                                  [worker = m_worker, tile] { worker->readCached(tile); });
    }
}

void TileLoader::onNotCached(TileMath::TileId tile) {
    const quint64 key = tileKey(tile);
    m_onDisk.remove(key);
    // The view may have moved on while the disk was read.
    if (!m_wanted.contains(key))
        return;
    m_queue.append(tile);
    pump();
}

void TileLoader::onReady(TileMath::TileId tile, const QImage &image, bool stale) {
    const quint64 key = tileKey(tile);
    m_onDisk.remove(key);
    m_failedAt.remove(key);
    // The cache owns the copy. A 256 x 256 picture at 4 bytes a pixel is 262,144 bytes, a cost of
    // 256.
    m_memory.insert(key, new QImage(image), int(image.sizeInBytes() / 1024));
    Q_EMIT tileReady();
    // A stale picture is shown at once and fetched anew if it is still wanted.
    if (stale && m_wanted.contains(key)) {
        m_queue.append(tile);
        pump();
    }
}

void TileLoader::onUnreadable(TileMath::TileId tile) {
    m_onDisk.remove(tileKey(tile));
    fail(tile, QStringLiteral("the tile server sent something that is not a picture"));
}

QUrl TileLoader::urlOf(TileMath::TileId tile) const {
    QString address = m_template;
    address.replace(QLatin1String("{z}"), QString::number(tile.z))
        .replace(QLatin1String("{x}"), QString::number(tile.x))
        .replace(QLatin1String("{y}"), QString::number(tile.y));
    return QUrl(address);
}

void TileLoader::pump() {
    while (m_inFlight.size() < maxRequests && !m_queue.isEmpty()) {
        const TileMath::TileId tile = m_queue.takeFirst();
        QNetworkRequest request(urlOf(tile));
        request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
        request.setTransferTimeout(transferTimeoutMs);
        QNetworkReply *reply = m_network.get(request);
        m_inFlight.insert(tileKey(tile), reply);
        connect(reply, &QNetworkReply::finished, this,
                [this, reply, tile] { onReplyFinished(reply, tile); });
    }
}

void TileLoader::onReplyFinished(QNetworkReply *reply, TileMath::TileId tile) {
    reply->deleteLater();
    // Removed before pump() runs at the end, or the finished request would still take up a place.
    m_inFlight.remove(tileKey(tile));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        // A cancelled request is no failure: nothing is reported and the tile need not wait to be
        // tried again.
        if (reply->error() != QNetworkReply::OperationCanceledError)
            fail(tile, reply->error() != QNetworkReply::NoError
                           ? reply->errorString()
                           : QStringLiteral("HTTP %1").arg(status));
    } else {
        m_failureReported = false;
        // Counted as with the worker again, so want() does not ask for the tile before the answer
        // comes.
        m_onDisk.insert(tileKey(tile));
        const QByteArray bytes = reply->readAll();
        QMetaObject::invokeMethod(
            m_worker, [worker = m_worker, tile, bytes] { worker->storeDownloaded(tile, bytes); });
    }
    pump();
}

// Starts the tile's own wait of 30 s, after which want() can ask for it again. The message goes
// out for the first failure alone until a download succeeds: twenty tiles failing offline give one
// signal.
void TileLoader::fail(TileMath::TileId tile, const QString &message) {
    m_failedAt.insert(tileKey(tile), m_clock.elapsed());
    if (!m_failureReported) {
        m_failureReported = true;
        Q_EMIT failed(message);
    }
}
