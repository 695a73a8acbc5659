/*
 * Keeps a row model in step with a tab and a query. A new tab, a new query or a signal from the
 * tab leads to rebuild, which takes fresh rows from the subclass's buildRows.
 */
#include "screens/live/monitor_choice_list.h"

#include "screens/live/live_view_tab.h"

MonitorChoiceList::MonitorChoiceList(QObject *parent) : QObject(parent) {}

void MonitorChoiceList::setTab(LiveViewTab *tab) {
    if (tab == m_tab)
        return;
    // Otherwise the previous tab would go on triggering rebuilds.
    if (m_tab)
        disconnect(m_tab, nullptr, this, nullptr);
    m_tab = tab;
    if (m_tab) {
        connect(m_tab, &LiveViewTab::monitorsChanged, this, &MonitorChoiceList::rebuild);
        connect(m_tab, &LiveViewTab::gridChanged, this, &MonitorChoiceList::rebuild);
    }
    // Rebuilt before the signal, so its handlers already see the new tab's rows.
    rebuild();
    Q_EMIT tabChanged();
}

void MonitorChoiceList::setQuery(const QString &query) {
    if (query == m_query)
        return;
    m_query = query;
    rebuild();
    Q_EMIT queryChanged();
}

QString MonitorChoiceList::emptyText() const {
    if (m_rows.count() > 0)
        return {};
    return m_query.isEmpty() ? nothingToList() : QStringLiteral("No matches");
}

void MonitorChoiceList::rebuild() {
    m_rows.setRows(m_tab ? buildRows(*m_tab, m_query) : QList<MonitorRow>());
    Q_EMIT rowsChanged();
}
