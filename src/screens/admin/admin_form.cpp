/*
 * Keeps the monitor ticks and the two request flags of the account forms. Each edit goes into
 * m_monitorPerms and emits changed(), which makes QML read the rows and columns again; requests go
 * through runFormRequest with their own flag.
 */
#include "screens/admin/admin_form.h"

#include "screens/admin/form_request.h"

AdminForm::AdminForm(QList<Monitor> monitors, QObject *parent)
    : QObject(parent), m_monitors(sortedByName(std::move(monitors))) {}

void AdminForm::setMonitorPermission(const QString &name, const QString &mid, bool on) {
    m_monitorPerms.setMember(name, mid, on);
    Q_EMIT changed();
}

void AdminForm::setAllMonitors(const QString &name, bool on) {
    m_monitorPerms.setAll(name, m_monitors, on);
    Q_EMIT changed();
}

void AdminForm::runSave(QCoro::Task<> request) {
    runFormRequest(this, &AdminForm::m_saving, std::move(request));
}

void AdminForm::runDelete(QCoro::Task<> request) {
    runFormRequest(this, &AdminForm::m_deleting, std::move(request));
}
