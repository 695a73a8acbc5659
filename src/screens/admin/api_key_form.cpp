#include "screens/admin/api_key_form.h"

#include "screens/admin/account_privileges.h"
#include "screens/admin/api_key_permissions.h"
#include "screens/admin/permission_set_choices.h"
#include "services/korvane_api.h"
#include "support/json_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVariantMap>

namespace {

const char *const treatAsSubKey = "treatAsSub";
const char *const permissionSetKey = "permissionSet";
const char *const restrictedKey = "monitorsRestricted";
const char *const monitorPermissionsKey = "monitorPermissions";

QString flagText(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

ApiKeyForm::ApiKeyForm(KorvaneApi &api, std::optional<ApiKey> key, QList<Monitor> monitors,
                       QList<PermissionSet> permissionSets, QObject *parent)
    : AdminForm(std::move(monitors), parent), m_api(api), m_key(std::move(key)),
      m_permissionSets(std::move(permissionSets)) {
    // A new key starts with this IP, all flags off and no permission set chosen.
    if (!m_key) {
        m_ip = QStringLiteral("0.0.0.0");
        return;
    }
    const Json &details = m_key->details();
    m_ip = m_key->ip();
    m_treatAsSub = detailFlag(details, treatAsSubKey);
    m_permissionSet = jsonTextOr(details, permissionSetKey);
    for (const ApiKeyPermission &permission : apiKeyPermissionList) {
        if (detailFlag(details, permission.key))
            m_permissions.insert(QString::fromLatin1(permission.key));
    }
    m_restrictMonitors = detailFlag(details, restrictedKey);
    const auto perms = details.find(monitorPermissionsKey);
    // Read even when the restriction is off, so that turning it on shows the stored columns.
    if (perms != details.end())
        m_monitorPerms = MonitorPermMap::fromJson(*perms);
}

void ApiKeyForm::setIp(const QString &ip) {
    if (ip == m_ip)
        return;
    m_ip = ip;
    // From the first edit on, ipError may report; an untouched field stays quiet until save().
    m_ipChecked = true;
    Q_EMIT changed();
}

QString ApiKeyForm::ipError() const {
    if (!m_ipChecked || m_ip.trimmed().size() >= 7)
        return {};
    return QStringLiteral("Enter a valid IP (e.g. 0.0.0.0)");
}

void ApiKeyForm::setTreatAsSub(bool on) {
    if (on == m_treatAsSub)
        return;
    m_treatAsSub = on;
    Q_EMIT changed();
}

QStringList ApiKeyForm::permissionSetChoices() const {
    // The leading :: selects the free function; without it the name would find this member, which
    // takes no argument.
    return ::permissionSetChoices(m_permissionSets);
}

int ApiKeyForm::permissionSetIndex() const {
    return permissionSetChoiceIndex(m_permissionSets, m_permissionSet);
}

QVariantList ApiKeyForm::permissions() const {
    QVariantList rows;
    for (const ApiKeyPermission &permission : apiKeyPermissionList) {
        const QString key = QString::fromLatin1(permission.key);
        rows.append(QVariantMap{{QStringLiteral("key"), key},
                                {QStringLiteral("label"), QString::fromLatin1(permission.label)},
                                {QStringLiteral("on"), m_permissions.contains(key)}});
    }
    return rows;
}

void ApiKeyForm::setRestrictMonitors(bool on) {
    if (on == m_restrictMonitors)
        return;
    m_restrictMonitors = on;
    Q_EMIT changed();
}

QString ApiKeyForm::deletePrompt() const {
    return QStringLiteral("This permanently removes the key ending …%1.").arg(code().right(8));
}

Json ApiKeyForm::buildDetails() const {
    Json details = Json::object();
    details[treatAsSubKey] = toStd(flagText(m_treatAsSub));
    details[permissionSetKey] = toStd(m_permissionSet);
    for (const ApiKeyPermission &permission : apiKeyPermissionList)
        details[permission.key] =
            toStd(flagText(m_permissions.contains(QString::fromLatin1(permission.key))));
    details[restrictedKey] = toStd(flagText(m_restrictMonitors));
    // With the restriction off an empty object is sent, while the ticks stay in m_monitorPerms in
    // case it is turned on again. The empty object also counts as present, so keepUnknownEntries
    // below does not bring the stored columns back.
    details[monitorPermissionsKey] = m_restrictMonitors ? m_monitorPerms.toJson() : Json::object();
    // Keys this form does not know (set by the server or another client) go back as they came.
    if (m_key)
        keepUnknownEntries(details, m_key->details());
    return details;
}

Json ApiKeyForm::saveRecord() const {
    Json record = Json::object();
    record["code"] = toStd(code());
    record["ip"] = toStd(m_ip.trimmed());
    record["details"] = buildDetails();
    return record;
}

void ApiKeyForm::setPermission(const QString &key, bool on) {
    if (on == m_permissions.contains(key))
        return;
    if (on)
        m_permissions.insert(key);
    else
        m_permissions.remove(key);
    Q_EMIT changed();
}

void ApiKeyForm::choosePermissionSet(int index) {
    if (const std::optional<QString> name = permissionSetChoice(m_permissionSets, index))
        applyPermissionSet(*name);
}

void ApiKeyForm::applyPermissionSet(const QString &name) {
    m_permissionSet = name;
    const PermissionSet *set = findPermissionSet(m_permissionSets, name);
    // A set that is found replaces the current permissions instead of adding to them, so those it
    // lacks go off. m_restrictMonitors keeps its value: the copied columns reach the saved record
    // when that is on.
    if (!name.isEmpty() && set) {
        const Json &details = set->details();
        m_permissions.clear();
        for (const ApiKeyPermission &permission : apiKeyPermissionList) {
            if (detailFlag(details, permission.key))
                m_permissions.insert(QString::fromLatin1(permission.key));
        }
        m_treatAsSub = detailFlag(details, treatAsSubKey);
        // The set holds its monitor columns at the top of its details.
        m_monitorPerms = MonitorPermMap::fromJson(details);
    }
    Q_EMIT changed();
}

void ApiKeyForm::copyCode() const {
    QGuiApplication::clipboard()->setText(code());
}

void ApiKeyForm::save() {
    if (busy())
        return;
    m_ipChecked = true;
    if (!ipError().isEmpty()) {
        Q_EMIT changed();
        return;
    }
    runSave(m_api.saveApiKey(saveRecord()));
}

void ApiKeyForm::deleteKey() {
    // A key that is still being created has no code to delete by.
    if (!m_key || busy())
        return;
    runDelete(m_api.deleteApiKey(m_key->code()));
}
