#include "screens/monitors/monitors_tab.h"

#include "app/app_scope.h"
#include "services/korvane_api.h"
#include "services/korvane_exception.h"
#include "services/session.h"
#include "theme/app_theme.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

int MonitorsTab::columnsFor(qreal width) {
    constexpr qreal columnWidth = 340;
    const qreal columns = std::floor(width / columnWidth);
    return int(std::clamp(columns, 1.0, 4.0));
}

MonitorsTab::MonitorsTab(QObject *parent) : QObject(parent) {
    AppTheme *theme = AppTheme::instance();
    m_model.setOutline(theme->outline());
    connect(theme, &AppTheme::changed, this,
            [this, theme] { m_model.setOutline(theme->outline()); });
}

void MonitorsTab::load() {
    run(false);
}

void MonitorsTab::refresh() {
    run(true);
}

void MonitorsTab::finish(State state, const QString &error) {
    m_state = state;
    m_error = error;
    m_refreshing = false;
    Q_EMIT stateChanged();
}

QCoro::Task<> MonitorsTab::run(bool refreshing) {
    QPointer<MonitorsTab> self(this);
    const int load = ++m_loadCount;
    m_state = State::Loading;
    m_error.clear();
    m_refreshing = refreshing;
    Q_EMIT stateChanged();

    KorvaneApi &api = AppScope::instance().session()->api();
    try {
        const QList<Monitor> monitors = co_await api.getMonitors();
        if (!self || load != self->m_loadCount)
            co_return;
        m_model.setMonitors(monitors, api);
        finish(State::Finished, {});
    } catch (const KorvaneException &e) {
        if (self && load == self->m_loadCount)
            finish(State::Failed, e.message());
    } catch (const std::exception &e) {
        if (self && load == self->m_loadCount)
            finish(State::Failed, QString::fromUtf8(e.what()));
    }
}
