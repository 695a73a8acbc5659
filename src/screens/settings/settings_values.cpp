/*
 * Carries field values between JSON records and the form's name-to-text map. Seeding gives every
 * field an entry, writing touches only fields that have one, and importing keeps only what the
 * text holds.
 */
#include "screens/settings/settings_values.h"

#include "support/form_values.h"
#include "support/json_text.h"

Json detailsObject(const Json &details) {
    if (details.is_object())
        return details;
    if (details.is_string()) {
        const auto decoded = parseJson(std::string_view(details.get_ref<const std::string &>()));
        if (decoded && decoded->is_object())
            return *decoded;
    }
    return Json::object();
}

FormValues seedFormValues(const QList<SettingField> &fields, const Json &record,
                          const Json &details) {
    FormValues values;
    for (const SettingField &field : fields) {
        // The default applies only when the record yields no value for the field.
        values.insert(field.name(), readFormValue(record, details, field.name())
                                        .value_or(field.defaultValue().value_or(QString())));
    }
    return values;
}

void writeFormValues(const QList<SettingField> &fields, const FormValues &values, Json &record,
                     Json &details) {
    for (const SettingField &field : fields) {
        const auto it = values.constFind(field.name());
        // A field without an entry is skipped, so what the record holds for it is kept.
        if (it != values.cend())
            writeFormValue(record, details, field.name(), *it);
    }
}

std::optional<FormValues> importFormValues(const QList<SettingField> &fields, const QString &text) {
    const auto imported = parseJson(text);
    if (!imported || !imported->is_object())
        return std::nullopt;
    Json details = Json::object();
    // Stricter than detailsObject: details text that does not decode to an object rejects the
    // whole import instead of counting as empty.
    const auto it = imported->find("details");
    if (it != imported->end()) {
        if (it->is_object()) {
            details = *it;
        } else if (it->is_string()) {
            const auto decoded = parseJson(std::string_view(it->get_ref<const std::string &>()));
            if (!decoded || !decoded->is_object())
                return std::nullopt;
            details = *decoded;
        }
        // Any other type counts as no details.
    }
    FormValues values;
    for (const SettingField &field : fields) {
        // A missing field gets no entry rather than its default, so merging the result into a form
        // leaves that field's current value alone.
        if (const auto value = readFormValue(*imported, details, field.name()))
            values.insert(field.name(), *value);
    }
    return values;
}
