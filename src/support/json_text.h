#pragma once

#include "support/json.h"

#include <QString>
#include <optional>

// The text form of a JSON value, used wherever a server value is shown, compared or edited as
// text: a string as it stands, an integer in decimal, a real number in its shortest round-trip
// form (whole numbers keep ".0"), true/false. Null, a missing value, arrays and objects have no
// text form of this kind; arrays and objects are rendered as compact JSON.
[[nodiscard]] std::optional<QString> jsonText(const Json &value);

// jsonText of object[key], absent when the value is not an object, the key is missing or null.
[[nodiscard]] std::optional<QString> jsonTextAt(const Json &object, const char *key);

// jsonTextAt or "" when absent.
[[nodiscard]] QString jsonTextOr(const Json &object, const char *key, const QString &fallback = {});

// Parses JSON text without throwing; nullopt when the text is not JSON.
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
