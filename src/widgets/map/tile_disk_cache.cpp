/*
 * Keeps an index in memory of the tile files under one folder, with their sizes and times. scan()
 * has to run before read() can find tiles of an earlier run, since read() looks in the index and
 * not in the folder. read() and write() keep the index and the byte total in step with the files,
 * and evict() uses both to choose what to delete.
 */
#include "widgets/map/tile_disk_cache.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr auto suffix = ".png";

} // namespace

TileDiskCache::TileDiskCache(QString directory, qint64 maxBytes)
    : m_directory(std::move(directory)), m_maxBytes(maxBytes) {}

QString TileDiskCache::pathOf(const QString &name) const {
    return m_directory + QLatin1Char('/') + name + QLatin1String(suffix);
}

void TileDiskCache::scan() {
    m_entries.clear();
    m_totalBytes = 0;
    const QDir root(m_directory);
    QDirIterator files(m_directory, {QStringLiteral("*.png")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo info(files.next());
        // The path under the folder without its suffix is the name that read() and write() use.
        QString name = root.relativeFilePath(info.filePath());
        name.chop(int(qstrlen(suffix)));
        m_entries.insert(name, {info.size(), info.lastModified(), info.lastModified()});
        m_totalBytes += info.size();
    }
    evict();
}

std::optional<TileDiskCache::Tile> TileDiskCache::read(const QString &name) {
    const auto entry = m_entries.find(name);
    if (entry == m_entries.end())
        return std::nullopt;
    QFile file(pathOf(name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly)) {
        // The file has gone or cannot be opened, so its entry and its bytes go too.
        m_totalBytes -= entry->bytes;
        m_entries.erase(entry);
        return std::nullopt;
    }
    entry->lastUse = QDateTime::currentDateTimeUtc();
    return Tile{file.readAll(), entry->storedAt};
}

bool TileDiskCache::write(const QString &name, const QByteArray &bytes) {
    const QString path = pathOf(name);
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    // A run that stops half-way leaves the old tile or none, never half of one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    Entry &entry = m_entries[name];
    // A new name gets an entry of 0 bytes; replacing 20,000 bytes with 25,000 adds 5,000.
    m_totalBytes += bytes.size() - entry.bytes;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    entry = {bytes.size(), now, now};
    if (m_totalBytes > m_maxBytes)
        evict();
    return true;
}

void TileDiskCache::evict() {
    if (m_totalBytes <= m_maxBytes)
        return;
    std::vector<std::pair<QDateTime, QString>> byAge;
    byAge.reserve(m_entries.size());
    for (auto entry = m_entries.cbegin(); entry != m_entries.cend(); ++entry)
        byAge.emplace_back(entry->lastUse, entry.key());
    std::sort(byAge.begin(), byAge.end());
    // The gap below the bound spares the next few writes an eviction.
    const qint64 target = m_maxBytes / 10 * 9;
    for (const auto &[lastUse, name] : byAge) {
        if (m_totalBytes <= target)
            break;
        QFile::remove(pathOf(name));
        m_totalBytes -= m_entries.take(name).bytes;
    }
}
