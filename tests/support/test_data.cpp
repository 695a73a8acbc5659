/*
 * Loads test files by paths fixed to the source tree at build time, so the working directory
 * doesn't matter. The readers build on one another, and sourceFile() is where a missing file ends
 * the run.
 */
#include "test_data.h"

#include <QFile>

QString sourcePath(const QString &relativePath) {
    return QStringLiteral(KORVANE_SOURCE_DIR "/") + relativePath;
}

QByteArray sourceFile(const QString &relativePath) {
    QFile file(sourcePath(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("test file missing: %s", qPrintable(file.fileName()));
    return file.readAll();
}

QByteArray testData(const QString &name) {
    return sourceFile(QStringLiteral("tests/data/") + name);
}

ScriptedResponse testDataAnswer(const QString &name) {
    return ScriptedResponse::json(testData(name));
}

// A depth of 3 gives [[[]]].
QByteArray deeplyNestedJson(int depth) {
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}
