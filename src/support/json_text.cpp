#include "support/json_text.h"

std::optional<QString> jsonText(const Json &value) {
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        return std::nullopt;
    case Json::value_t::string:
        return fromStd(value.get_ref<const std::string &>());
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        // Numbers: nlohmann writes integers in decimal and reals in their shortest round-trip
        // form with ".0" for whole numbers. Arrays and objects: compact JSON text.
        return fromStd(value.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
}

std::optional<QString> jsonTextAt(const Json &object, const char *key) {
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    return jsonText(*it);
}

QString jsonTextOr(const Json &object, const char *key, const QString &fallback) {
    return jsonTextAt(object, key).value_or(fallback);
}

std::optional<Json> parseJson(const QByteArray &bytes) {
    Json value = Json::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

std::optional<Json> parseJson(const QString &text) {
    return parseJson(text.toUtf8());
}

QString toJsonText(const Json &value) {
    return fromStd(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}
