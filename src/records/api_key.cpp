/*
 * Reads an API key from its JSON record and answers text lookups in its details. Each part is
 * converted on its own, so one unusable value does not spoil the others.
 */
#include "records/api_key.h"

#include "records/record_fields.h"
#include "support/iso_date_time.h"
#include "support/json_text.h"

ApiKey ApiKey::fromJson(Json record) {
    ApiKey key;
    key.m_code = jsonTextOr(record, "code");
    key.m_ip = jsonTextOr(record, "ip");
    const Json time = takeValue(record, "time");
    // get_ref throws on any other type, so the check must come first.
    if (time.is_string())
        key.m_time = parseIsoDateTime(fromStd(time.get_ref<const std::string &>()));
    key.m_details = decodeDetails(takeValue(record, "details"));
    return key;
}

QString ApiKey::detail(const QString &key, const QString &fallback) const {
    return detailText(m_details, key, fallback);
}
