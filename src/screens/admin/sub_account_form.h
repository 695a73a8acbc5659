#pragma once

#include "records/monitor.h"
#include "records/permission_set.h"
#include "records/sub_account.h"
#include "screens/admin/account_privileges.h"
#include "screens/admin/admin_form.h"
#include "screens/admin/monitor_permissions.h"
#include "support/json.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class KorvaneApi;

// The form that adds a sub-account or edits one: address, password, privileges, permission group
// and monitor access, and the save and delete requests. Made by the sub-accounts tab with the
// monitors and permission sets loaded for it; lives as long as its sheet.
class SubAccountForm : public AdminForm {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sub-accounts tab makes its forms.")
    Q_PROPERTY(bool isEdit READ isEdit CONSTANT)
    Q_PROPERTY(QString mail READ mail WRITE setMail NOTIFY changed)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed)
    Q_PROPERTY(QString passwordAgain READ passwordAgain WRITE setPasswordAgain NOTIFY changed)
    Q_PROPERTY(QString passwordLabel READ passwordLabel CONSTANT)
    // "" while valid or before the first save.
    Q_PROPERTY(QString mailError READ mailError NOTIFY changed)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY changed)
    Q_PROPERTY(QStringList permissionSetChoices READ permissionSetChoices CONSTANT)
    Q_PROPERTY(int permissionSetIndex READ permissionSetIndex NOTIFY changed)
    Q_PROPERTY(QVariantList privileges READ privileges NOTIFY changed)
    Q_PROPERTY(QString deletePrompt READ deletePrompt CONSTANT)
public:
    SubAccountForm(KorvaneApi &api, std::optional<SubAccount> account, QList<Monitor> monitors,
                   QList<PermissionSet> permissionSets, QObject *parent = nullptr);

    [[nodiscard]] bool isEdit() const { return m_account.has_value(); }
    [[nodiscard]] const QString &mail() const { return m_mail; }
    void setMail(const QString &mail);
    [[nodiscard]] const QString &password() const { return m_password; }
    void setPassword(const QString &password);
    [[nodiscard]] const QString &passwordAgain() const { return m_passwordAgain; }
    void setPasswordAgain(const QString &password);
    [[nodiscard]] QString passwordLabel() const;
    [[nodiscard]] QString mailError() const;
    [[nodiscard]] QString passwordError() const;
    [[nodiscard]] const QString &permissionSet() const { return m_permissionSet; }
    [[nodiscard]] QStringList permissionSetChoices() const;
    [[nodiscard]] int permissionSetIndex() const;
    [[nodiscard]] QVariantList privileges() const { return m_privileges.rows(); }
    [[nodiscard]] const PrivilegeValues &privilegeValues() const { return m_privileges; }
    [[nodiscard]] QString deletePrompt() const;

    // The details map and the record that a save sends.
    [[nodiscard]] Json buildDetails() const;
    [[nodiscard]] Json saveRecord() const;

public Q_SLOTS:
    // A Yes/No choice: 0 gives "0", 1 gives "1".
    void setPrivilege(const QString &key, int choice);
    void choosePermissionSet(int index);
    // Records the group; a loaded set of that name also gives its privileges and monitor lists.
    void applyPermissionSet(const QString &name);
    // Checks the fields and the password confirmation, then saves.
    void save();
    void deleteAccount();

private:
    KorvaneApi &m_api;
    std::optional<SubAccount> m_account;
    QList<PermissionSet> m_permissionSets;
    QString m_mail;
    QString m_password;
    QString m_passwordAgain;
    bool m_validated = false; // errors show from the first save on
    QString m_permissionSet;
    PrivilegeValues m_privileges;
};
