/*
 * Reads a file bin record and derives its size label, video flag and detail dates. The size is
 * reduced to whole bytes once, on reading, while the derived values are worked out from the stored
 * members on each call.
 */
#include "records/file_bin_entry.h"

#include "records/record_fields.h"
#include "support/json_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The integer part of a number; 0 for anything else.
qint64 wholeBytes(const Json &value) {
    // Must come before the integer test, which is true for unsigned numbers as well. Values above
    // the qint64 maximum are capped, as a plain conversion would turn them negative.
    if (value.is_number_unsigned())
        return qint64(std::min<quint64>(value.get<quint64>(), std::numeric_limits<qint64>::max()));
    if (value.is_number_integer())
        return value.get<qint64>();
    if (!value.is_number_float())
        return 0;
    const double bytes = std::trunc(value.get<double>());
    constexpr double limit = 9.2e18; // inside qint64 either way
    // Converting a double outside the qint64 range is undefined, hence the clamp: 1536.7 gives
    // 1536 and 1e30 gives 9.2e18.
    return static_cast<qint64>(std::clamp(bytes, -limit, limit));
}

} // namespace

FileBinEntry FileBinEntry::fromJson(Json record) {
    FileBinEntry entry;
    entry.m_mid = jsonTextOr(record, "mid");
    entry.m_name = jsonTextOr(record, "name");
    entry.m_time = dateTimeAt(record, "time").value_or(QDateTime::currentDateTime());
    entry.m_size = wholeBytes(takeValue(record, "size"));
    Json details = takeValue(record, "details");
    // Otherwise the member keeps its empty object, in which the date lookups find nothing.
    if (details.is_object())
        entry.m_details = std::move(details);
    return entry;
}

QString FileBinEntry::humanSize() const {
    constexpr qint64 kilo = 1024, mega = kilo * 1024, giga = mega * 1024;
    const auto scaled = [this](qint64 unit, int decimals, const char *suffix) {
        return QString::number(double(m_size) / double(unit), 'f', decimals) +
               QLatin1String(suffix);
    };
    // Units are tried from the smallest, so 1023 stays in bytes and 1536 becomes "1.5 KB". A
    // negative size also ends here.
    if (m_size < kilo)
        return QStringLiteral("%1 B").arg(m_size);
    if (m_size < mega)
        return scaled(kilo, 1, " KB");
    // From 1024 * 1024 * 1024 bytes on, two decimals are shown instead of one.
    if (m_size >= giga)
        return scaled(giga, 2, " GB");
    return scaled(mega, 1, " MB");
}

bool FileBinEntry::isVideo() const {
    return m_name.endsWith(QLatin1String(".mp4")) || m_name.endsWith(QLatin1String(".webm")) ||
           m_name.endsWith(QLatin1String(".mkv"));
}

std::optional<QDateTime> FileBinEntry::detailStart() const {
    return dateTimeAt(m_details, "start");
}

std::optional<QDateTime> FileBinEntry::detailEnd() const {
    return dateTimeAt(m_details, "end");
}
