/*
 * Shared readers that turn absent or mistyped JSON into a neutral value, so a record factory can
 * call them without testing the input first.
 */
#include "records/record_fields.h"

#include "support/iso_date_time.h"
#include "support/json_text.h"

Json decodeDetails(Json value) {
    if (value.is_object())
        return value;
    if (value.is_string()) {
        auto decoded = parseJson(value.get_ref<const std::string &>());
        // Text that decodes to something else, such as "[1]", ends in the empty object below.
        if (decoded && decoded->is_object())
            return std::move(*decoded);
    }
    return Json::object();
}

Json takeValue(Json &record, const char *key) {
    if (!record.is_object())
        return {};
    const auto it = record.find(key);
    // Only the value is moved away; the key itself stays in the record.
    return it == record.end() ? Json() : std::move(*it);
}

std::optional<QDateTime> dateTimeAt(const Json &record, const char *key) {
    const auto text = jsonTextAt(record, key);
    return text ? parseIsoDateTime(*text) : std::nullopt;
}

QString detailText(const Json &details, const QString &key, const QString &fallback) {
    return jsonTextOr(details, toStd(key).c_str(), fallback);
}
