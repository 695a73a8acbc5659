#pragma once

#include "records/monitor.h"
#include "records/permission_set.h"
#include "screens/admin/account_privileges.h"
#include "screens/admin/admin_form.h"
#include "screens/admin/monitor_permissions.h"
#include "support/json.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class KorvaneApi;

// The form that creates a permission set or edits one: its name (fixed once created), the
// privileges and the monitor access it grants, and the save and delete requests.
class PermissionSetForm : public AdminForm {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The permissions tab makes its forms.")
    Q_PROPERTY(bool isEdit READ isEdit CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString nameError READ nameError NOTIFY changed) // "" while valid or unchecked
    Q_PROPERTY(QVariantList privileges READ privileges NOTIFY changed)
    Q_PROPERTY(QString deletePrompt READ deletePrompt CONSTANT)
public:
    PermissionSetForm(KorvaneApi &api, std::optional<PermissionSet> permissionSet,
                      QList<Monitor> monitors, QObject *parent = nullptr);

    [[nodiscard]] bool isEdit() const { return m_set.has_value(); }
    [[nodiscard]] const QString &name() const { return m_name; }
    // Ignored when editing: a set's name is its identity.
    void setName(const QString &name);
    [[nodiscard]] QString nameError() const;
    [[nodiscard]] QVariantList privileges() const { return m_privileges.rows(); }
    [[nodiscard]] QString deletePrompt() const;

    // The name (trimmed) and details map that a save sends.
    [[nodiscard]] QString savedName() const { return m_name.trimmed(); }
    [[nodiscard]] Json buildDetails() const;

public Q_SLOTS:
    void setPrivilege(const QString &key, int choice);
    void save();
    void deleteSet();

private:
    KorvaneApi &m_api;
    std::optional<PermissionSet> m_set;
    QString m_name;
    bool m_validated = false;
    PrivilegeValues m_privileges;
};
