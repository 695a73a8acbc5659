#pragma once

#include "support/json.h"

#include <QDateTime>
#include <QString>
#include <optional>

// One file kept in the file bin, apart from the recordings.
class FileBinEntry {
public:
    // Never fails: a missing or unparseable time is now, a size that is not a number is 0, and
    // details that are not an object are empty.
    [[nodiscard]] static FileBinEntry fromJson(Json record);

    [[nodiscard]] const QString &mid() const { return m_mid; }
    [[nodiscard]] const QString &name() const { return m_name; }
    [[nodiscard]] const QDateTime &time() const { return m_time; } // local time
    [[nodiscard]] qint64 size() const { return m_size; }           // bytes
    [[nodiscard]] const Json &details() const { return m_details; }

    // "1023 B", "1.5 KB", "3.2 MB", "1.00 GB".
    [[nodiscard]] QString humanSize() const;
    // .mp4, .webm or .mkv, exactly in lower case.
    [[nodiscard]] bool isVideo() const;
    // details "start" / "end" as local date-times; absent when missing or unparseable.
    [[nodiscard]] std::optional<QDateTime> detailStart() const;
    [[nodiscard]] std::optional<QDateTime> detailEnd() const;

private:
    QString m_mid;
    QString m_name;
    QDateTime m_time;
    qint64 m_size = 0;
    Json m_details = Json::object();
};
