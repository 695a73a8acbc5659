/*
 * Moves values between JSON, text and Qt strings. The parseJson overloads end in the string_view
 * one, which checks the nesting before the parser runs, and lookups by key end in jsonText. A
 * failed parse or lookup comes back as nullopt.
 */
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
    // find copes with a missing key; operator[] on a const object requires the key to exist.
    const auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    return jsonText(*it);
}

QString jsonTextOr(const Json &object, const char *key, const QString &fallback) {
    return jsonTextAt(object, key).value_or(fallback);
}

// Counts brackets outside strings in one pass, without checking that they pair up; that is left to
// the parser. With a limit of 2, [[1]] passes and [[[1]]] fails at its third bracket.
bool nestedWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string, but a quote after an escaped backslash does.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::optional<Json> parseJson(std::string_view text) {
    if (!nestedWithin(text))
        return std::nullopt;
    // The last argument turns exceptions off, so a syntax error yields a discarded value.
    Json value = Json::parse(text.cbegin(), text.cend(), nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

std::optional<Json> parseJson(const QByteArray &bytes) {
    return parseJson(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

std::optional<Json> parseJson(const QString &text) {
    // The temporary bytes live until the call returns, and the resulting Json owns its strings, so
    // nothing refers to them afterwards.
    return parseJson(text.toUtf8());
}

QString toJsonText(const Json &value) {
    // Invalid UTF-8 inside a string is written as the replacement character; the default handler
    // would throw.
    return fromStd(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}
