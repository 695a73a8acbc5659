#pragma once

#include "records/monitor.h"
#include "screens/admin/monitor_permissions.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the key, user and permission-set forms share: the monitor permission table over the
// monitors loaded for them (sorted by name), and their save and delete requests.
class AdminForm : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QVariantList permRows READ permRows NOTIFY changed)
    Q_PROPERTY(QVariantList permColumns READ permColumns NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool deleting READ deleting NOTIFY changed)
    // A save or delete runs: every action of the form waits for it, closing the sheet included.
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
public:
    AdminForm(QList<Monitor> monitors, QObject *parent);

    [[nodiscard]] const MonitorPermMap &monitorPerms() const { return m_monitorPerms; }
    [[nodiscard]] QVariantList permRows() const { return m_monitorPerms.tableRows(m_monitors); }
    [[nodiscard]] QVariantList permColumns() const {
        return m_monitorPerms.tableColumns(m_monitors);
    }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] bool deleting() const { return m_deleting; }
    [[nodiscard]] bool busy() const { return m_saving || m_deleting; }

public Q_SLOTS:
    // A check box: adds the monitor to the named column or takes it out.
    void setMonitorPermission(const QString &name, const QString &mid, bool on);
    // A column header: every listed monitor in the column, or none.
    void setAllMonitors(const QString &name, bool on);

Q_SIGNALS:
    void changed();
    void finished(); // the server accepted the save or delete: the sheet closes with true
    void failed(const QString &message);

protected:
    // Run the request with saving or deleting set meanwhile; finished() or failed() after.
    void runSave(QCoro::Task<> request);
    void runDelete(QCoro::Task<> request);

    MonitorPermMap m_monitorPerms;

private:
    QList<Monitor> m_monitors; // sorted by name
    bool m_saving = false;
    bool m_deleting = false;
};
