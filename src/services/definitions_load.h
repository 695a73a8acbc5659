#pragma once

#include "records/account_settings_schema.h"
#include "records/monitor_settings_schema.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <exception>

// The one load of the settings definitions for a sign-in. It ends once, in success or failure,
// and remembers how; any number of callers may wait for it, also after it has ended.
class DefinitionsLoad : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] bool isFinished() const { return m_finished; }

    void succeed(MonitorSettingsSchema monitorSchema, AccountSettingsSchema accountSchema);
    void fail(std::exception_ptr failure);

    // Waits for the end unless it has come; rethrows the failure of a failed load.
    QCoro::Task<> wait();

    [[nodiscard]] const MonitorSettingsSchema &monitorSchema() const { return m_monitorSchema; }
    [[nodiscard]] const AccountSettingsSchema &accountSchema() const { return m_accountSchema; }

Q_SIGNALS:
    void finished();

private:
    void finish();

    bool m_finished = false;
    std::exception_ptr m_failure;
    MonitorSettingsSchema m_monitorSchema;
    AccountSettingsSchema m_accountSchema;
};
