/*
 * Appends time-stamped records, trims the oldest beyond the limit and signals each change.
 */
#include "services/app_logger.h"

#include <algorithm>

AppLogger::AppLogger(QObject *parent) : QObject(parent) {}

void AppLogger::add(AppLogLevel level, const QString &message) {
    m_records.append({QDateTime::currentDateTime(), level, message});
    // With the limit of 1000, the 1001st record pushes out the one at the front.
    if (m_records.size() > maxRecords)
        m_records.remove(0, m_records.size() - maxRecords);
    Q_EMIT changed();
}

void AppLogger::clear() {
    m_records.clear();
    Q_EMIT changed();
}

QList<AppLogRecord> AppLogger::records() const {
    QList<AppLogRecord> newestFirst = m_records;
    std::reverse(newestFirst.begin(), newestFirst.end());
    return newestFirst;
}
