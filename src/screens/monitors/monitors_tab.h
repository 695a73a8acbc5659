#pragma once

#include "screens/monitors/monitor_list_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The "Monitors" destination: loads the account's monitors for the grid of cards, and loads them
// again on request (pull-to-refresh, "Refresh", "Retry", a monitor changed in its settings).
class MonitorsTab : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY stateChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    Q_PROPERTY(MonitorListModel *monitors READ monitors CONSTANT)
public:
    enum class State { Loading, Failed, Finished };
    Q_ENUM(State)

    // Cards per row for the width the grid has.
    Q_INVOKABLE [[nodiscard]] static int columnsFor(qreal width);

    explicit MonitorsTab(QObject *parent = nullptr);

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] bool empty() const { return m_state == State::Finished && m_model.count() == 0; }
    // True from refresh() until its load completes, successfully or not.
    [[nodiscard]] bool refreshing() const { return m_refreshing; }
    [[nodiscard]] QString error() const { return m_error; } // "" unless Failed
    [[nodiscard]] MonitorListModel *monitors() { return &m_model; }

public Q_SLOTS:
    void load();
    void refresh();

Q_SIGNALS:
    void stateChanged();

private:
    QCoro::Task<> run(bool refreshing);
    void finish(State state, const QString &error);

    MonitorListModel m_model;
    State m_state = State::Loading;
    bool m_refreshing = false;
    QString m_error;
    int m_loadCount = 0; // only the newest load may change the state
};
