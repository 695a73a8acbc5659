#pragma once

#include "services/app_logger.h"

#include <QStringList>

// The log's lines, oldest first (the log keeps the newest first).
[[nodiscard]] inline QStringList logLines(const AppLogger &logger) {
    QStringList lines;
    const auto records = logger.records();
    for (auto it = records.crbegin(); it != records.crend(); ++it)
        lines << it->message;
    return lines;
}
