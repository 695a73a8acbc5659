#pragma once

#include "screens/live/monitor_row_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class LiveViewTab;

// A searchable list of the tab's monitors, rebuilt whenever the monitors, the grid or the query
// change. The side panel and the picker each list them their own way.
class MonitorChoiceList : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(LiveViewTab *tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(MonitorRowModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY rowsChanged)
public:
    explicit MonitorChoiceList(QObject *parent = nullptr);

    [[nodiscard]] LiveViewTab *tab() const { return m_tab; }
    void setTab(LiveViewTab *tab);
    [[nodiscard]] const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] MonitorRowModel *rows() { return &m_rows; }
    // "No matches" when a query (white space too) finds nothing; the list's own text when
    // there is nothing to list without one; "" while rows show.
    [[nodiscard]] QString emptyText() const;

Q_SIGNALS:
    void tabChanged();
    void queryChanged();
    void rowsChanged();

protected:
    [[nodiscard]] virtual QList<MonitorRow> buildRows(const LiveViewTab &tab,
                                                      const QString &query) const = 0;
    [[nodiscard]] virtual QString nothingToList() const = 0;
    void rebuild();

private:
    QPointer<LiveViewTab> m_tab;
    QString m_query;
    MonitorRowModel m_rows;
};
