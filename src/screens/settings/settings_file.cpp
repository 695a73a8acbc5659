/*
 * Reads and writes a settings text file chosen as a URL, reporting failure as a message instead of
 * throwing.
 */
#include "screens/settings/settings_file.h"

#include <QFile>
#include <QSaveFile>

namespace {
// An exported monitor is a few kilobytes; anything far larger is not one.
constexpr qint64 maxFileSize = 4 * 1024 * 1024;
} // namespace

SettingsFileText readSettingsFile(const QUrl &file) {
    QFile input(file.toLocalFile());
    if (!file.isLocalFile() || !input.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("Import failed: cannot read %1.").arg(file.fileName())};
    if (input.size() > maxFileSize)
        return {{}, QStringLiteral("Import failed: %1 is too large.").arg(file.fileName())};
    // The read is capped too, so a file that grows after the size check still yields at most 4 MB.
    return {QString::fromUtf8(input.read(maxFileSize)), {}};
}

QString writeSettingsFile(const QUrl &file, const QString &text) {
    QSaveFile output(file.toLocalFile());
    // QSaveFile fills a temporary file and commit() puts it in place, so a failure at any step
    // leaves an existing file untouched.
    if (file.isLocalFile() && output.open(QIODevice::WriteOnly) &&
        output.write(text.toUtf8() + '\n') >= 0 && output.commit())
        return {};
    return QStringLiteral("Export failed: cannot write %1.").arg(file.fileName());
}
