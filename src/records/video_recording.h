#pragma once

#include "support/json.h"

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

// One recorded video file of a monitor.
class VideoRecording {
    Q_GADGET
    Q_PROPERTY(QString filename READ filename CONSTANT)
public:
    // Never fails: missing text gives "", unparseable times are absent, a non-number size is 0.
    [[nodiscard]] static VideoRecording fromJson(const Json &record);

    [[nodiscard]] const QString &mid() const { return m_mid; }
    [[nodiscard]] const QString &filename() const { return m_filename; }
    [[nodiscard]] const QString &href() const { return m_href; }
    [[nodiscard]] const std::optional<QDateTime> &time() const { return m_time; }
    [[nodiscard]] const std::optional<QDateTime> &end() const { return m_end; }
    [[nodiscard]] double size() const { return m_size; } // bytes

    // end minus time; absent unless both are known.
    [[nodiscard]] std::optional<std::chrono::milliseconds> duration() const;
    // "0.0 MB" up to below 1024 MB, then "1.00 GB".
    [[nodiscard]] QString sizeLabel() const;

private:
    QString m_mid;
    QString m_filename;
    QString m_href;
    std::optional<QDateTime> m_time;
    std::optional<QDateTime> m_end;
    double m_size = 0;
};

Q_DECLARE_METATYPE(VideoRecording)
