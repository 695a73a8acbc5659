#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>

// Map tiles kept on disk under one folder, at most `maxBytes` in all: when a write goes past the
// bound, the tiles used longest ago go first until the folder is back under nine tenths of it.
// Reading a tile counts as using it for the rest of the run; a later run starts from the times
// the tiles were stored. Not thread-safe: one thread owns it.
class TileDiskCache {
public:
    TileDiskCache(QString directory, qint64 maxBytes);

    // Reads what an earlier run left in the folder.
    void scan();

    struct Tile {
        QByteArray bytes;
        QDateTime storedAt;
    };
    // The tile stored under `name` ("z/x/y"), or nothing.
    [[nodiscard]] std::optional<Tile> read(const QString &name);
    // Stores the bytes under `name`, replacing what was there; false when the disk refused.
    bool write(const QString &name, const QByteArray &bytes);

    [[nodiscard]] qint64 totalBytes() const { return m_totalBytes; }
    [[nodiscard]] qint64 maxBytes() const { return m_maxBytes; }
    [[nodiscard]] const QString &directory() const { return m_directory; }

private:
    struct Entry {
        qint64 bytes = 0;
        QDateTime storedAt;
        QDateTime lastUse;
    };
    [[nodiscard]] QString pathOf(const QString &name) const;
    void evict();

    QString m_directory;
    qint64 m_maxBytes;
    qint64 m_totalBytes = 0;
    QHash<QString, Entry> m_entries; // by name
};
