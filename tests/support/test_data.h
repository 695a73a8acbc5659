#pragma once

#include "test_http_server.h"

#include <QByteArray>
#include <QString>

// Files the tests read from the source tree. Server answers that several tests share are kept
// under tests/data; a missing file stops the test run at once.

// The absolute path of a file given relative to the source tree, e.g. "demo-server/server.js".
[[nodiscard]] QString sourcePath(const QString &relativePath);
[[nodiscard]] QByteArray sourceFile(const QString &relativePath);

// A file of tests/data, and that file served as a JSON answer.
[[nodiscard]] QByteArray testData(const QString &name);
[[nodiscard]] ScriptedResponse testDataAnswer(const QString &name);

// JSON text of `depth` arrays nested in one another: past the client's nesting limit it stands
// for a hostile answer (100,000 levels fit in 200 KB and overflow the stack when copied).
[[nodiscard]] QByteArray deeplyNestedJson(int depth = 100000);
