#include "screens/logs/logs_screen.h"

#include "app/app_scope.h"
#include "screens/logs/app_log_model.h"
#include "screens/logs/log_line_format.h"
#include "services/korvane_api.h"
#include "services/korvane_exception.h"
#include "services/session.h"
#include "theme/app_theme.h"

#include <QPointer>
#include <QVariantMap>

LogsScreen::LogsScreen(QObject *parent)
    : QObject(parent), m_appLines(new AppLogModel(*AppScope::instance().logger(), this)) {
    // Line colours follow the theme.
    connect(AppTheme::instance(), &AppTheme::changed, this, &LogsScreen::systemChanged);
}

QString LogsScreen::systemNotice() const {
    if (m_state == Failed)
        return m_failure;
    if (m_state == Loaded && m_lines.isEmpty())
        return QStringLiteral("No system logs.");
    return {};
}

QVariantList LogsScreen::systemLines() const {
    const AppTheme *theme = AppTheme::instance();
    QVariantList rows;
    rows.reserve(m_lines.size());
    for (const KorvaneLog &line : m_lines) {
        rows.append(QVariantMap{
            {QStringLiteral("message"), line.message()},
            {QStringLiteral("color"),
             toneColor(systemLogTone(line.level()), theme->primary(), theme->outline())},
            {QStringLiteral("details"), systemLogDetails(line)},
        });
    }
    return rows;
}

void LogsScreen::showSystemLogs() {
    if (m_started)
        return;
    m_started = true;
    load();
}

void LogsScreen::refresh() {
    m_started = true;
    load();
}

void LogsScreen::clearAppLog() {
    AppScope::instance().logger()->clear();
}

void LogsScreen::setSystem(LoadState state, QList<KorvaneLog> lines, QString failure) {
    m_state = state;
    m_lines = std::move(lines);
    m_failure = std::move(failure);
    Q_EMIT systemChanged();
}

QCoro::Task<> LogsScreen::load() {
    QPointer<LogsScreen> self(this);
    const int serial = ++m_loadSerial;
    setSystem(Loading, {}, {});
    QList<KorvaneLog> lines;
    QString failure;
    bool failed = false;
    try {
        lines = co_await AppScope::instance().session()->api().getSystemLogs();
    } catch (const KorvaneException &e) {
        failed = true;
        failure = e.message();
    } catch (const std::exception &e) {
        failed = true;
        failure = QString::fromUtf8(e.what());
    }
    // The screen may be gone, or a newer load may have started meanwhile.
    if (!self || serial != self->m_loadSerial)
        co_return;
    self->setSystem(failed ? Failed : Loaded, std::move(lines), std::move(failure));
}
