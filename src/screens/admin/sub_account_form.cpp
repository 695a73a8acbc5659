/*
 * Holds the edited fields of a sub-account and turns them into the record a save sends. The
 * constructor fills the fields from an existing account, the setters and the choice of a
 * permission set change them and emit changed(), and save() validates before it hands saveRecord()
 * to the API. Whether an account was given decides between updating and adding, and whether a
 * password is required.
 */
#include "screens/admin/sub_account_form.h"

#include "screens/admin/permission_set_choices.h"
#include "services/korvane_api.h"
#include "support/json_text.h"

namespace {

const char *const permissionSetKey = "permissionSet";

} // namespace

SubAccountForm::SubAccountForm(KorvaneApi &api, std::optional<SubAccount> account,
                               QList<Monitor> monitors, QList<PermissionSet> permissionSets,
                               QObject *parent)
    : AdminForm(std::move(monitors), parent), m_api(api), m_account(std::move(account)),
      m_permissionSets(std::move(permissionSets)) {
    if (!m_account)
        return;
    const Json &details = m_account->details();
    m_mail = m_account->mail();
    m_permissionSet = jsonTextOr(details, permissionSetKey);
    m_privileges = PrivilegeValues::fromDetails(details);
    // The monitor lists of the named set win over the account's own; its privileges do not.
    Json merged = details;
    // Works on a copy, key by key: a key the set has replaces the account's, a key it lacks keeps
    // the account's value. m_privileges was read from the unmerged details above, so the set can't
    // alter it here.
    if (const PermissionSet *set = findPermissionSet(m_permissionSets, m_permissionSet);
        set && !m_permissionSet.isEmpty()) {
        for (const auto &[key, value] : set->details().items())
            merged[key] = value;
    }
    m_monitorPerms = MonitorPermMap::fromJson(merged);
}

void SubAccountForm::setMail(const QString &mail) {
    if (mail == m_mail)
        return;
    m_mail = mail;
    Q_EMIT changed();
}

void SubAccountForm::setPassword(const QString &password) {
    if (password == m_password)
        return;
    m_password = password;
    Q_EMIT changed();
}

void SubAccountForm::setPasswordAgain(const QString &password) {
    if (password == m_passwordAgain)
        return;
    m_passwordAgain = password;
    Q_EMIT changed();
}

QString SubAccountForm::passwordLabel() const {
    return isEdit() ? QStringLiteral("New Password (leave blank to keep)")
                    : QStringLiteral("Password");
}

QString SubAccountForm::mailError() const {
    // An address of spaces only counts as missing, because saveRecord() sends it trimmed.
    if (!m_validated || !m_mail.trimmed().isEmpty())
        return {};
    return QStringLiteral("Email is required");
}

QString SubAccountForm::passwordError() const {
    // A blank password is valid while editing: saveRecord() then leaves it out.
    if (!m_validated || isEdit() || !m_password.isEmpty())
        return {};
    return QStringLiteral("Password is required");
}

QStringList SubAccountForm::permissionSetChoices() const {
    // The leading :: reaches the free function; without it the member of the same name would hide
    // it.
    return ::permissionSetChoices(m_permissionSets);
}

int SubAccountForm::permissionSetIndex() const {
    return permissionSetChoiceIndex(m_permissionSets, m_permissionSet);
}

QString SubAccountForm::deletePrompt() const {
    return QStringLiteral("This permanently removes \"%1\".")
        .arg(m_account ? m_account->mail() : QString());
}

Json SubAccountForm::buildDetails() const {
    Json details = Json::object();
    details[permissionSetKey] = toStd(m_permissionSet);
    m_privileges.writeTo(details);
    const Json columns = m_monitorPerms.toJson();
    for (const auto &[name, ids] : columns.items())
        details[name] = ids;
    if (m_account)
        keepUnknownEntries(details, m_account->details());
    return details;
}

Json SubAccountForm::saveRecord() const {
    Json record = Json::object();
    record["mail"] = toStd(m_mail.trimmed());
    record["details"] = buildDetails();
    // Both password entries are absent when the field is blank, so an edit sends no empty
    // password.
    if (!m_password.isEmpty()) {
        record["pass"] = toStd(m_password);
        record["password_again"] = toStd(m_passwordAgain);
    }
    if (m_account)
        record["uid"] = toStd(m_account->uid());
    return record;
}

void SubAccountForm::setPrivilege(const QString &key, int choice) {
    if (choice != 0 && choice != 1)
        return;
    m_privileges.set(key, QString::number(choice));
    Q_EMIT changed();
}

void SubAccountForm::choosePermissionSet(int index) {
    if (const std::optional<QString> name = permissionSetChoice(m_permissionSets, index))
        applyPermissionSet(*name);
}

void SubAccountForm::applyPermissionSet(const QString &name) {
    m_permissionSet = name;
    const PermissionSet *set = findPermissionSet(m_permissionSets, name);
    // An empty or unknown name is recorded but leaves privileges and monitor lists as they are. A
    // set that is found replaces both, including choices made by hand before.
    if (!name.isEmpty() && set) {
        m_privileges = PrivilegeValues::fromDetails(set->details());
        m_monitorPerms = MonitorPermMap::fromJson(set->details());
    }
    Q_EMIT changed();
}

void SubAccountForm::save() {
    if (busy())
        return;
    // Has to be set before the checks below, since mailError() and passwordError() return nothing
    // until then. The signal makes the view read them again.
    m_validated = true;
    Q_EMIT changed();
    if (!mailError().isEmpty() || !passwordError().isEmpty())
        return;
    // While editing, this also stops a save where only the confirmation was filled in: "" differs
    // from "abc".
    if (m_password != m_passwordAgain) {
        Q_EMIT failed(QStringLiteral("Passwords do not match."));
        return;
    }
    if (m_account)
        runSave(m_api.updateSubAccount(saveRecord()));
    else
        runSave(m_api.addSubAccount(saveRecord()));
}

void SubAccountForm::deleteAccount() {
    if (!m_account || busy())
        return;
    runDelete(m_api.deleteSubAccount(m_account->uid()));
}
