#pragma once

#include "records/korvane_log.h"
#include "services/app_log_record.h"

#include <QColor>
#include <QDateTime>
#include <QString>

// How the logs screen shows a line: its colour, its icon and its small second row.

// The colour family of a line; the shade comes from the theme where it is a theme role.
enum class LogTone { Red, Orange, Primary, Outline };

// Red for a level word containing "error" or "fail", orange for "warn", else primary; any case.
[[nodiscard]] LogTone systemLogTone(const QString &level);

// "LEVEL  ·  mid:{mid}  ·  MMM d HH:mm:ss", each part only when it applies.
[[nodiscard]] QString systemLogDetails(const KorvaneLog &line);

[[nodiscard]] LogTone appLogTone(AppLogLevel level);
[[nodiscard]] QString appLogIcon(AppLogLevel level); // a name known to the Icons singleton

// 24-hour time to the millisecond: "09:05:03.042".
[[nodiscard]] QString appLogTime(const QDateTime &time);

// The accents are fixed; primary and outline are the theme's roles of the current brightness.
[[nodiscard]] QColor toneColor(LogTone tone, const QColor &primary, const QColor &outline);
