/*
 * Maps a form value's name to the record or its details object and reads or writes text there.
 * Reading and writing share splitFormValueName, so both look in the same place.
 */
#include "support/form_values.h"

#include "support/json_text.h"

namespace {
const QString detailPrefix = QStringLiteral("detail=");
}

FormValueName splitFormValueName(const QString &name) {
    if (name.startsWith(detailPrefix))
        return {name.mid(detailPrefix.size()), true};
    return {name, false};
}

std::optional<QString> readFormValue(const Json &record, const Json &details, const QString &name) {
    const auto [key, isDetail] = splitFormValueName(name);
    return jsonTextAt(isDetail ? details : record, toStd(key).c_str());
}

void writeFormValue(Json &record, Json &details, const QString &name, const QString &text) {
    const auto [key, isDetail] = splitFormValueName(name);
    Json &target = isDetail ? details : record;
    // Assigning by string key throws on an array, a string or a number, so such a target is
    // replaced by an empty object and its old value is lost.
    if (!target.is_object())
        target = Json::object();
    target[toStd(key)] = toStd(text);
}
