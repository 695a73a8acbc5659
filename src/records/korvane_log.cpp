/*
 * Brings the content shapes of a log record down to one level and one message. contentOf first
 * unwraps JSON text, so fromJson branches only on the decoded value: a list, an object or anything
 * else.
 */
#include "records/korvane_log.h"

#include "records/record_fields.h"
#include "support/json_text.h"

#include <QStringList>

namespace {

// "info" as the server stored it: JSON text is decoded, text that is not JSON stays text.
Json contentOf(const Json &record) {
    const auto it = record.is_object() ? record.find("info") : record.end();
    if (it == record.end())
        return {};
    // Blank text skips decoding and is returned as the string it is.
    if (it->is_string() && !fromStd(it->get_ref<const std::string &>()).trimmed().isEmpty()) {
        if (auto decoded = parseJson(it->get_ref<const std::string &>()))
            return std::move(*decoded);
    }
    return *it;
}

QString textOf(const Json &value) {
    return jsonText(value).value_or(QString());
}

} // namespace

KorvaneLog KorvaneLog::fromJson(const Json &record) {
    KorvaneLog line;
    const Json content = contentOf(record);
    if (content.is_array()) {
        line.m_level = content.empty() ? QString() : textOf(content.front());
        QStringList words;
        // Starts at 1 because entry 0 is the level: ["warn", "disk", "full"] gives "warn" and
        // "disk full".
        for (std::size_t i = 1; i < content.size(); ++i)
            words << textOf(content[i]);
        line.m_message = words.join(QLatin1Char(' '));
    } else if (content.is_object()) {
        line.m_level = jsonTextAt(content, "level").value_or(jsonTextOr(content, "type"));
        line.m_message = jsonTextAt(content, "msg")
                             .value_or(jsonTextAt(content, "message").value_or(textOf(content)));
    } else {
        line.m_message = textOf(content);
    }
    // Covers plain text, an empty list and an empty level word alike.
    if (line.m_level.isEmpty())
        line.m_level = QStringLiteral("info");
    line.m_time = dateTimeAt(record, "time");
    line.m_mid = jsonTextOr(record, "mid");
    return line;
}
