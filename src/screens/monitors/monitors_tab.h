#pragma once

#include "screens/monitors/monitor_list_model.h"
#include "support/load_state.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The "Monitors" destination: loads the account's monitors for the grid of cards, and loads them
// again on request (pull-to-refresh, "Refresh", "Retry", a monitor changed in its settings).
class MonitorsTab : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoadState *loadState READ loadState CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY stateChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY stateChanged)
    Q_PROPERTY(MonitorListModel *monitors READ monitors CONSTANT)
public:
    // Cards per row for the width the grid has.
    Q_INVOKABLE [[nodiscard]] static int columnsFor(qreal width);

    explicit MonitorsTab(QObject *parent = nullptr);

    [[nodiscard]] LoadState *loadState() { return &m_load; }
    [[nodiscard]] bool empty() const { return m_load.isLoaded() && m_model.count() == 0; }
    // True from refresh() until its load completes, successfully or not.
    [[nodiscard]] bool refreshing() const { return m_refreshing && m_load.isLoading(); }
    [[nodiscard]] MonitorListModel *monitors() { return &m_model; }

public Q_SLOTS:
    void load();
    void refresh();

Q_SIGNALS:
    void stateChanged();

private:
    void start(bool refreshing);

    MonitorListModel m_model;
    LoadState m_load;
    bool m_refreshing = false;
};
