/*
 * Loads the permission sets into m_sets and opens a form for one of them or for a new one,
 * fetching the monitors in between.
 */
#include "screens/admin/permissions_tab.h"

#include "app/app_scope.h"
#include "screens/admin/account_privileges.h"
#include "screens/admin/form_request.h"
#include "services/korvane_api.h"
#include "services/session.h"

#include <QPointer>

QVariantMap permissionSetTile(const PermissionSet &set) {
    return {{QStringLiteral("name"), set.name()},
            {QStringLiteral("chips"), privilegeLabels(set.details())}};
}

void PermissionsTab::load() {
    m_load.run(AppScope::instance().session()->api().getPermissionSets(),
               [this](QList<PermissionSet> sets) { m_sets = std::move(sets); });
}

void PermissionsTab::openForm(int index) {
    std::optional<PermissionSet> set;
    // An index outside the list, such as -1, leaves the set empty and so opens a form that creates
    // one.
    if (index >= 0 && index < m_sets.size())
        set = m_sets[index];
    prepareForm(std::move(set));
}

QCoro::Task<> PermissionsTab::prepareForm(std::optional<PermissionSet> set) {
    QPointer<PermissionsTab> self(this);
    KorvaneApi &api = AppScope::instance().session()->api();
    // A failed request gives an empty list, so the form still opens. The tab may be destroyed
    // during the wait, hence the check before its members are used.
    QList<Monitor> monitors = co_await orEmpty(api.getMonitors());
    if (!self)
        co_return;
    showForm(new PermissionSetForm(api, std::move(set), std::move(monitors), this));
}
