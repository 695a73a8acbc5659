/*
 * Splits a server record into shared immutable JSON and a few texts read from it. fromJson stores
 * the record first, then settles the details, then reads the texts; toJson merges edits into a
 * copy.
 */
#include "records/monitor.h"

#include "records/record_fields.h"
#include "support/json_text.h"

namespace {

const std::shared_ptr<const Json> &emptyObject() {
    static const auto empty = std::make_shared<const Json>(Json::object());
    return empty;
}

// "stream_type" may be a word or a list whose first entry counts.
QString streamTypeOf(const Json &details) {
    const auto it = details.find("stream_type");
    if (it == details.end())
        return {};
    if (it->is_array())
        return it->empty() ? QString()
                           : jsonText(it->front()).value_or(QString()).trimmed().toLower();
    return jsonText(*it).value_or(QString()).trimmed().toLower();
}

} // namespace

// Both pointers start on one shared empty object, so raw() and details() can dereference them
// without a null check.
Monitor::Monitor() : m_raw(emptyObject()), m_details(emptyObject()) {}

Monitor Monitor::fromJson(Json record) {
    if (!record.is_object())
        record = Json::object();
    Monitor monitor;
    monitor.m_raw = std::make_shared<const Json>(std::move(record));
    const Json &raw = *monitor.m_raw;

    // An object is shared with raw as it stands; only JSON text needs a decoded copy.
    const auto details = raw.find("details");
    // This shared_ptr points at the details inside raw but shares ownership of the whole record,
    // so the details live as long as a holder remains.
    if (details != raw.end() && details->is_object())
        monitor.m_details = std::shared_ptr<const Json>(monitor.m_raw, &*details);
    else if (details != raw.end() && details->is_string())
        monitor.m_details = std::make_shared<const Json>(decodeDetails(*details));

    monitor.m_mid = jsonTextOr(raw, "mid");
    monitor.m_name = jsonTextAt(raw, "name")
                         .value_or(jsonTextAt(raw, "mid").value_or(QStringLiteral("Unnamed")));
    monitor.m_status = jsonTextOr(raw, "status");
    // Has to follow the choice of details above, since the stream type is read from them.
    monitor.m_streamType = streamTypeOf(*monitor.m_details);
    return monitor;
}

Json Monitor::toJson(Json details, const QString &ke) const {
    // Works on a copy because other Monitor copies may share m_raw.
    Json record = *m_raw;
    record["details"] = std::move(details);
    record["mid"] = toStd(m_mid);
    record["ke"] = toStd(ke);
    return record;
}

bool isActive(const Monitor &monitor) {
    // Narrower than MonitorStatus::kindOf, which also counts "started" as Watching.
    const QString status = monitor.status().toLower();
    return status == QLatin1String("watching") || status == QLatin1String("recording");
}
