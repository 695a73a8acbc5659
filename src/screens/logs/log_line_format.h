#pragma once

#include "records/korvane_log.h"
#include "services/app_log_record.h"
#include "theme/tone.h"

#include <QDateTime>
#include <QString>

// How the logs screen shows a line: its colour, its icon and its small second row.

// Red for a level word containing "error" or "fail", orange for "warn", else primary; any case.
[[nodiscard]] Tone systemLogTone(const QString &level);

// "LEVEL  ·  mid:{mid}  ·  MMM d HH:mm:ss", each part only when it applies.
[[nodiscard]] QString systemLogDetails(const KorvaneLog &line);

[[nodiscard]] Tone appLogTone(AppLogLevel level);
[[nodiscard]] QString appLogIcon(AppLogLevel level); // a name known to the Icons singleton

// 24-hour time to the millisecond: "09:05:03.042".
[[nodiscard]] QString appLogTime(const QDateTime &time);
