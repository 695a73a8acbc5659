#pragma once

#include "widgets/map/tile_disk_cache.h"
#include "widgets/map/tile_math.h"

#include <QImage>
#include <QObject>
#include <memory>

// The disk side of the tile loader, on its own thread: reads and writes the disk cache and
// decodes PNGs there, so that neither the disk nor decoding ever stalls panning.
class TileWorker : public QObject {
    Q_OBJECT
public:
    // Tile servers ask clients to keep tiles about a week before asking again.
    static constexpr qint64 freshSeconds = 7 * 24 * 3600;

    TileWorker(QString directory, qint64 maxBytes);

public Q_SLOTS:
    void start();
    void readCached(TileMath::TileId tile);
    // Decodes what the network brought and, when it is a picture, keeps it on disk.
    void storeDownloaded(TileMath::TileId tile, const QByteArray &bytes);

Q_SIGNALS:
    // A decoded tile, from the disk or the network; `stale` when it came from the disk and
    // was stored long enough ago to be asked for again.
    void ready(TileMath::TileId tile, const QImage &image, bool stale);
    // No usable tile on disk: it has to come from the network.
    void notCached(TileMath::TileId tile);
    // The network brought something that is no picture.
    void unreadable(TileMath::TileId tile);

private:
    std::unique_ptr<TileDiskCache> m_cache;
};

Q_DECLARE_METATYPE(TileMath::TileId)

// The name of a tile in the disk cache: "z/x/y".
[[nodiscard]] QString tileName(TileMath::TileId tile);
