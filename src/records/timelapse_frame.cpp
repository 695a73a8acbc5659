/*
 * Derives a frame's image address from its file name and its time from the record. The two are
 * independent, so a frame without an address still has a time.
 */
#include "records/timelapse_frame.h"

#include "support/iso_date_time.h"
#include "support/json_text.h"
#include "support/percent_encoding.h"

namespace {

// Text is read as ISO 8601, an integer as milliseconds since the epoch; otherwise now.
QDateTime frameTime(const Json &record) {
    const auto it = record.is_object() ? record.find("time") : record.end();
    if (it != record.end() && it->is_string()) {
        // Text that does not parse goes straight to the current time; the integer branch is not
        // tried.
        if (auto parsed = parseIsoDateTime(fromStd(it->get_ref<const std::string &>())))
            return *parsed;
    } else if (it != record.end() && it->is_number_integer()) {
        const QDateTime time = QDateTime::fromMSecsSinceEpoch(it->get<qint64>());
        if (time.isValid())
            return time;
    }
    return QDateTime::currentDateTime();
}

} // namespace

TimelapseFrame TimelapseFrame::fromJson(const Json &record, const QString &frameBase) {
    TimelapseFrame frame;
    const QString filename = jsonTextOr(record, "filename");
    // The first "T" splits the name: "aTb.jpg" gives the date part "a". Without one the date part
    // is empty.
    const qsizetype t = filename.indexOf(QLatin1Char('T'));
    const QString datePart = t < 0 ? QString() : filename.left(t);
    // The names are tested before encoding; if either is refused, m_url stays empty.
    if (!isDotSegment(datePart) && !isDotSegment(filename))
        frame.m_url = frameBase + QLatin1Char('/') + encodePathSegment(datePart) +
                      QLatin1Char('/') + encodePathSegment(filename);
    frame.m_time = frameTime(record);
    return frame;
}
