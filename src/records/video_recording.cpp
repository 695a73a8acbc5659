/*
 * Reads a recording's record and derives its length and a readable size from the stored values.
 */
#include "records/video_recording.h"

#include "records/record_fields.h"
#include "support/json_text.h"

VideoRecording VideoRecording::fromJson(const Json &record) {
    VideoRecording video;
    video.m_mid = jsonTextOr(record, "mid");
    video.m_filename = jsonTextOr(record, "filename");
    video.m_href = jsonTextOr(record, "href");
    video.m_time = dateTimeAt(record, "time");
    video.m_end = dateTimeAt(record, "end");
    const auto size = record.is_object() ? record.find("size") : record.end();
    // A size sent as text is ignored and m_size keeps its initial value.
    if (size != record.end() && size->is_number())
        video.m_size = size->get<double>();
    return video;
}

std::optional<std::chrono::milliseconds> VideoRecording::duration() const {
    if (!m_time || !m_end)
        return std::nullopt;
    // Signed: an end before the start gives a negative duration.
    return std::chrono::milliseconds(m_time->msecsTo(*m_end));
}

QString VideoRecording::sizeLabel() const {
    // Bytes to units of 1024 * 1024: 5242880 gives "5.0 MB", and 1073741824 reaches 1024 and gives
    // "1.00 GB".
    const double megabytes = m_size / 1048576.0;
    if (megabytes >= 1024)
        return QString::number(megabytes / 1024, 'f', 2) + QStringLiteral(" GB");
    return QString::number(megabytes, 'f', 1) + QStringLiteral(" MB");
}
