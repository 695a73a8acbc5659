#pragma once

#include "records/api_key.h"
#include "records/monitor.h"
#include "records/permission_set.h"
#include "screens/admin/admin_form.h"
#include "screens/admin/monitor_permissions.h"
#include "support/json.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class KorvaneApi;

// The form that creates an API key or edits one: its inputs, the record it saves, and the save
// and delete requests. Made by the API keys screen with the monitors and permission sets loaded
// for it; lives as long as its sheet.
class ApiKeyForm : public AdminForm {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The API keys screen makes its forms.")
    Q_PROPERTY(bool isEdit READ isEdit CONSTANT)
    Q_PROPERTY(QString code READ code CONSTANT) // "" when creating
    Q_PROPERTY(QString ip READ ip WRITE setIp NOTIFY changed)
    Q_PROPERTY(QString ipError READ ipError NOTIFY changed) // "" while valid or not yet checked
    Q_PROPERTY(bool treatAsSub READ treatAsSub WRITE setTreatAsSub NOTIFY changed)
    // "Default" then the loaded sets' names; the index of the chosen one, -1 for a stored name
    // that no loaded set has.
    Q_PROPERTY(QStringList permissionSetChoices READ permissionSetChoices CONSTANT)
    Q_PROPERTY(int permissionSetIndex READ permissionSetIndex NOTIFY changed)
    // One map per permission, in list order: key, label, on.
    Q_PROPERTY(QVariantList permissions READ permissions NOTIFY changed)
    Q_PROPERTY(bool restrictMonitors READ restrictMonitors WRITE setRestrictMonitors NOTIFY changed)
    Q_PROPERTY(QString deletePrompt READ deletePrompt CONSTANT)
public:
    ApiKeyForm(KorvaneApi &api, std::optional<ApiKey> key, QList<Monitor> monitors,
               QList<PermissionSet> permissionSets, QObject *parent = nullptr);

    [[nodiscard]] bool isEdit() const { return m_key.has_value(); }
    [[nodiscard]] QString code() const { return m_key ? m_key->code() : QString(); }
    [[nodiscard]] const QString &ip() const { return m_ip; }
    void setIp(const QString &ip);
    [[nodiscard]] QString ipError() const;
    [[nodiscard]] bool treatAsSub() const { return m_treatAsSub; }
    void setTreatAsSub(bool on);
    [[nodiscard]] const QString &permissionSet() const { return m_permissionSet; }
    [[nodiscard]] QStringList permissionSetChoices() const;
    [[nodiscard]] int permissionSetIndex() const;
    [[nodiscard]] QVariantList permissions() const;
    [[nodiscard]] bool restrictMonitors() const { return m_restrictMonitors; }
    void setRestrictMonitors(bool on);
    [[nodiscard]] QString deletePrompt() const;

    // The details map and the record that a save sends.
    [[nodiscard]] Json buildDetails() const;
    [[nodiscard]] Json saveRecord() const;

public Q_SLOTS:
    void setPermission(const QString &key, bool on);
    // The "Permission Group" choice by index in permissionSetChoices.
    void choosePermissionSet(int index);
    // Takes the permissions, the sub-account flag and the monitor columns from the named set;
    // "" (Default) or an unknown name only records the choice.
    void applyPermissionSet(const QString &name);
    void copyCode() const;
    // Checks the IP field and saves; finished() on success, failed(message) otherwise.
    void save();
    void deleteKey();

private:
    KorvaneApi &m_api;
    std::optional<ApiKey> m_key;
    QList<PermissionSet> m_permissionSets;
    QString m_ip;
    bool m_ipChecked = false;
    bool m_treatAsSub = false;
    QString m_permissionSet;
    QSet<QString> m_permissions;
    bool m_restrictMonitors = false;
};
