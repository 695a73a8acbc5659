#pragma once

#include "support/json.h"

#include <QString>

// The JSON text of a string value, for records that carry JSON as text ("details", "info").
// Writing it this way keeps escaped quotes out of raw string literals, which moc misreads.
[[nodiscard]] inline QString quoted(const char *text) {
    return QString::fromStdString(Json(text).dump());
}
