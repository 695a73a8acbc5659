#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Reads an ISO 8601 date-time: a date, an optional time (seconds and a fraction optional) after
// "T" or a blank, and an optional zone ("Z" or an offset). A value with a zone is converted to
// local time; one without is taken as local time already. Absent when the text does not parse.
[[nodiscard]] std::optional<QDateTime> parseIsoDateTime(const QString &text);

// The calendar fields of a local date-time as the server's queries expect them:
// year unpadded, the rest two digits, no fraction, no zone (2024-03-05T07:00:00).
[[nodiscard]] QString isoQueryText(const QDateTime &localTime);
