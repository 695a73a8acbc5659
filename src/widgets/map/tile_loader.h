#pragma once

#include "widgets/map/tile_math.h"

#include <QCache>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>
#include <QThread>

class QNetworkReply;
class TileWorker;

// Brings the tiles a map shows: from memory, else from the disk cache (read and decoded on a
// worker thread), else from the tile server, at most a few requests at a time. A tile stored a
// week ago or more shows at once and is asked for again; when that fails, it stays. A tile that
// failed is asked for again only after a while, so a map without a network stays quiet.
//
// The loader has its own network manager, not the session's: tile servers are outside hosts that
// must never see the session's requests, cookies or 401 handling (a tile server's 401 would sign
// the user out), and they need their own User-Agent. Qt runs HTTP on its own thread, so requests
// never block the GUI thread.
class TileLoader : public QObject {
    Q_OBJECT
public:
    explicit TileLoader(QObject *parent = nullptr);
    ~TileLoader() override;

    // An address with "{z}", "{x}" and "{y}" in it, http or https; anything else loads nothing.
    void setUrlTemplate(const QString &urlTemplate);
    [[nodiscard]] static bool isUsableTemplate(const QString &urlTemplate);
    // Where the disk cache of every template lives and how much it may hold; starts afresh.
    void setDiskCache(const QString &directory, qint64 maxBytes);

    // The decoded tile, or a null image while it is not loaded.
    [[nodiscard]] QImage image(TileMath::TileId tile) const;
    // The tiles the map shows now, most wanted first: loads what is missing and forgets queued
    // requests for tiles no longer shown.
    void want(const QList<TileMath::TileId> &tiles);

    [[nodiscard]] static QString defaultCacheDirectory();
    static constexpr qint64 defaultDiskBytes = 200LL * 1024 * 1024;
    static constexpr int maxRequests = 4;

Q_SIGNALS:
    void tileReady();
    // A tile could not be brought from the server: the first failure after a success.
    void failed(const QString &message);

private:
    void startWorker();
    void stopWorker();
    void onNotCached(TileMath::TileId tile);
    void onReady(TileMath::TileId tile, const QImage &image, bool stale);
    void onUnreadable(TileMath::TileId tile);
    void onReplyFinished(QNetworkReply *reply, TileMath::TileId tile);
    void fail(TileMath::TileId tile, const QString &message);
    void pump();
    [[nodiscard]] QUrl urlOf(TileMath::TileId tile) const;
    [[nodiscard]] bool recentlyFailed(quint64 key) const;

    QString m_template;
    QString m_cacheRoot;
    qint64 m_diskBytes = defaultDiskBytes;
    QNetworkAccessManager m_network;
    QThread m_thread;
    TileWorker *m_worker = nullptr; // lives on m_thread
    QCache<quint64, QImage> m_memory;
    QSet<quint64> m_wanted;
    QSet<quint64> m_onDisk;          // asked from the worker
    QList<TileMath::TileId> m_queue; // for the network, in order
    QHash<quint64, QNetworkReply *> m_inFlight;
    QHash<quint64, qint64> m_failedAt; // ms of m_clock
    QElapsedTimer m_clock;
    bool m_failureReported = false;
};

// One number per tile, for sets and caches.
[[nodiscard]] quint64 tileKey(TileMath::TileId tile);
