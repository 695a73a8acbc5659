#pragma once

#include "services/app_log_record.h"

#include <QList>
#include <QObject>

// The in-app log: every request, its outcome and the socket's progress. Lives in memory for the
// whole run and holds at most maxRecords records, dropping the oldest.
class AppLogger : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype maxRecords = 1000;

    explicit AppLogger(QObject *parent = nullptr);

    void info(const QString &message) { add(AppLogLevel::Info, message); }
    void warn(const QString &message) { add(AppLogLevel::Warn, message); }
    void error(const QString &message) { add(AppLogLevel::Error, message); }
    void add(AppLogLevel level, const QString &message);
    void clear();

    // A snapshot of the records, newest first; later changes do not affect it.
    [[nodiscard]] QList<AppLogRecord> records() const;
    [[nodiscard]] qsizetype count() const { return m_records.size(); }

Q_SIGNALS:
    // Emitted synchronously after every add and clear.
    void changed();

private:
    QList<AppLogRecord> m_records; // oldest first
};
