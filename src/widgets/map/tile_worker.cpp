/*
 * Reads, decodes and stores map tiles and answers by signal. A picture from the disk or the
 * network ends in ready, a cache miss in notCached, and a download that does not decode in
 * unreadable.
 */
#include "widgets/map/tile_worker.h"

namespace {

QImage decode(const QByteArray &bytes) {
    QImage image;
    image.loadFromData(bytes);
    // One format for every tile, the one textures are made from without a conversion.
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QString tileName(TileMath::TileId tile) {
    return QStringLiteral("%1/%2/%3").arg(tile.z).arg(tile.x).arg(tile.y);
}

TileWorker::TileWorker(QString directory, qint64 maxBytes)
    : m_cache(std::make_unique<TileDiskCache>(std::move(directory), maxBytes)) {}

void TileWorker::start() {
    m_cache->scan();
}

void TileWorker::readCached(TileMath::TileId tile) {
    if (const auto cached = m_cache->read(tileName(tile))) {
        QImage image = decode(cached->bytes);
        if (!image.isNull()) {
            const bool stale =
                cached->storedAt.secsTo(QDateTime::currentDateTimeUtc()) > freshSeconds;
            Q_EMIT ready(tile, image, stale);
            return;
        }
    }
    // A stored tile that does not decode ends here too, just like a missing one.
    Q_EMIT notCached(tile);
}

void TileWorker::storeDownloaded(TileMath::TileId tile, const QByteArray &bytes) {
    QImage image = decode(bytes);
    // Checked before the write, so an error page sent in place of a picture is not cached.
    if (image.isNull()) {
        Q_EMIT unreadable(tile);
        return;
    }
    m_cache->write(tileName(tile), bytes);
    Q_EMIT ready(tile, image, false);
}
