#pragma once

#include <QString>
#include <QUrl>

// Exported configurations as files the user picks in the desktop's file dialog.

struct SettingsFileText {
    QString text;
    QString problem; // "" when the file was read
};

// Reads a local file of at most a few megabytes as UTF-8.
[[nodiscard]] SettingsFileText readSettingsFile(const QUrl &file);
// Writes the text as UTF-8, replacing the file as a whole; "" on success, else what went wrong.
[[nodiscard]] QString writeSettingsFile(const QUrl &file, const QString &text);
