#pragma once

#include "support/json.h"

#include <QString>
#include <optional>
#include <string_view>

// The text form of a JSON value, used wherever a server value is shown, compared or edited as
// text: a string as it stands, an integer in decimal, a real number in its shortest round-trip
// form (whole numbers keep ".0"), true/false. Null, a missing value, arrays and objects have no
// text form of this kind; arrays and objects are rendered as compact JSON.
[[nodiscard]] std::optional<QString> jsonText(const Json &value);

// jsonText of object[key], absent when the value is not an object, the key is missing or null.
[[nodiscard]] std::optional<QString> jsonTextAt(const Json &object, const char *key);

// jsonTextAt or "" when absent.
[[nodiscard]] QString jsonTextOr(const Json &object, const char *key, const QString &fallback = {});

// Arrays and objects nested deeper than this are refused at every parse: such a document parses,
// but copying or writing it out recurses once per level and overflows the stack.
inline constexpr int maxJsonDepth = 256;

// True when no array or object in the JSON text lies deeper than `limit` levels.
[[nodiscard]] bool nestedWithin(std::string_view text, int limit = maxJsonDepth);

// Parses JSON text without throwing; nullopt when the text is not JSON or is nested deeper than
// maxJsonDepth.
[[nodiscard]] std::optional<Json> parseJson(std::string_view text);
[[nodiscard]] std::optional<Json> parseJson(const QByteArray &bytes);
[[nodiscard]] std::optional<Json> parseJson(const QString &text);

// Compact JSON text of a value, as sent in the "data" form field.
[[nodiscard]] QString toJsonText(const Json &value);

[[nodiscard]] inline std::string toStd(const QString &text) {
    return text.toStdString();
}
[[nodiscard]] inline QString fromStd(const std::string &text) {
    return QString::fromStdString(text);
}
