#pragma once

#include <QDateTime>
#include <QString>

enum class AppLogLevel { Debug, Info, Warn, Error };

struct AppLogRecord {
    QDateTime time; // local wall-clock time of the record
    AppLogLevel level;
    QString message;
};
