#pragma once

#include "support/json.h"

#include <QDateTime>
#include <QString>
#include <optional>

// Reading rules shared by the record factories. None of them fails on a missing or mistyped value.

// A "details" value as an object: the object itself, or JSON text that decodes to an object;
// anything else (missing, blank, not JSON, not an object) gives an empty object.
[[nodiscard]] Json decodeDetails(Json value);

// Moves record[key] out of the record; null when the record is not an object or lacks the key.
[[nodiscard]] Json takeValue(Json &record, const char *key);

// The text form of record[key] read as an ISO 8601 date-time in local time; absent when missing
// or when it does not parse.
[[nodiscard]] std::optional<QDateTime> dateTimeAt(const Json &record, const char *key);

// The text form of details[key], or the fallback when the key is missing or null.
[[nodiscard]] QString detailText(const Json &details, const QString &key, const QString &fallback);
