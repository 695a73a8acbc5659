#include "screens/admin/permission_set_form.h"

#include "screens/admin/api_key_permissions.h"
#include "services/korvane_api.h"

PermissionSetForm::PermissionSetForm(KorvaneApi &api, std::optional<PermissionSet> permissionSet,
                                     QList<Monitor> monitors, QObject *parent)
    : AdminForm(std::move(monitors), parent), m_api(api), m_set(std::move(permissionSet)) {
    if (!m_set)
        return;
    m_name = m_set->name();
    m_privileges = PrivilegeValues::fromDetails(m_set->details());
    m_monitorPerms = MonitorPermMap::fromJson(m_set->details());
}

void PermissionSetForm::setName(const QString &name) {
    if (isEdit() || name == m_name)
        return;
    m_name = name;
    Q_EMIT changed();
}

QString PermissionSetForm::nameError() const {
    // The trimmed name is tested, so a name of spaces counts as missing.
    if (!m_validated || !savedName().isEmpty())
        return {};
    return QStringLiteral("Name is required");
}

QString PermissionSetForm::deletePrompt() const {
    return QStringLiteral("This permanently removes \"%1\".")
        .arg(m_set ? m_set->name() : QString());
}

Json PermissionSetForm::buildDetails() const {
    Json details = Json::object();
    m_privileges.writeTo(details);
    const Json columns = m_monitorPerms.toJson();
    for (const auto &[name, ids] : columns.items())
        details[name] = ids;
    if (m_set) {
        // A set grants privileges and monitor lists, never an API key's own flags: those another
        // client stored are dropped ("edit_permissions" is one of the privileges above and stays).
        Json kept = m_set->details();
        for (const ApiKeyPermission &permission : apiKeyPermissionList)
            kept.erase(permission.key);
        keepUnknownEntries(details, kept);
    }
    return details;
}

void PermissionSetForm::setPrivilege(const QString &key, int choice) {
    if (choice != 0 && choice != 1)
        return;
    m_privileges.set(key, QString::number(choice));
    Q_EMIT changed();
}

void PermissionSetForm::save() {
    if (busy())
        return;
    m_validated = true;
    Q_EMIT changed();
    if (!nameError().isEmpty())
        return;
    runSave(m_api.savePermissionSet(savedName(), buildDetails()));
}

void PermissionSetForm::deleteSet() {
    if (!m_set || busy())
        return;
    runDelete(m_api.deletePermissionSet(m_set->name()));
}
