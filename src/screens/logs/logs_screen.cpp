/*
 * Feeds the logs screen from two sources: the system log, fetched through the session's API, and
 * the app's own log, wrapped in a model over the scope's logger. A finished load lands in m_lines,
 * and the status of m_systemLoad decides whether the notice or the rows have anything to show.
 * Both are worked out on each read, so the load state's change signal is what makes QML read them
 * again.
 */
#include "screens/logs/logs_screen.h"

#include "app/app_scope.h"
#include "screens/logs/app_log_model.h"
#include "screens/logs/log_line_format.h"
#include "services/korvane_api.h"
#include "services/session.h"

#include <QVariantMap>

LogsScreen::LogsScreen(QObject *parent)
    : QObject(parent), m_appLines(new AppLogModel(*AppScope::instance().logger(), this)) {
    connect(&m_systemLoad, &LoadState::changed, this, &LogsScreen::systemChanged);
}

QString LogsScreen::systemNotice() const {
    if (m_systemLoad.status() == LoadState::Failed)
        return m_systemLoad.error();
    if (m_systemLoad.isLoaded() && m_lines.isEmpty())
        return QStringLiteral("No system logs.");
    return {};
}

QVariantList LogsScreen::systemLines() const {
    QVariantList rows;
    // m_lines keeps the lines of an earlier load, so the status decides here, not the list.
    if (!m_systemLoad.isLoaded())
        return rows;
    rows.reserve(m_lines.size());
    for (const KorvaneLog &line : m_lines) {
        rows.append(QVariantMap{
            {QStringLiteral("message"), line.message()},
            {QStringLiteral("tone"), int(systemLogTone(line.level()))},
            {QStringLiteral("details"), systemLogDetails(line)},
        });
    }
    return rows;
}

void LogsScreen::showSystemLogs() {
    if (m_started)
        return;
    refresh();
}

void LogsScreen::refresh() {
    // Set before the outcome is known: after a failed load, showing the tab again does not retry,
    // only a refresh does.
    m_started = true;
    m_systemLoad.run(AppScope::instance().session()->api().getSystemLogs(),
                     [this](QList<KorvaneLog> lines) { m_lines = std::move(lines); });
}

void LogsScreen::clearAppLog() {
    AppScope::instance().logger()->clear();
}
