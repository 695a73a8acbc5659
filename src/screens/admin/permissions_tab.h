#pragma once

#include "records/permission_set.h"
#include "screens/admin/admin_list_screen.h"
#include "screens/admin/permission_set_form.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What a tile shows of a permission set: name and chips (privilege labels).
[[nodiscard]] QVariantMap permissionSetTile(const PermissionSet &set);

// The "Permissions" tab of the Users destination: the account's permission sets as tiles, and
// the form that creates or edits one, opened once the monitors it offers are loaded.
class PermissionsTab : public AdminListScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PermissionSetForm *form READ form NOTIFY formChanged) // null while no sheet shows
public:
    using AdminListScreen::AdminListScreen;

    [[nodiscard]] PermissionSetForm *form() const {
        return qobject_cast<PermissionSetForm *>(formObject());
    }

public Q_SLOTS:
    void load() override;
    void openForm(int index) override;

protected:
    [[nodiscard]] qsizetype count() const override { return m_sets.size(); }
    [[nodiscard]] QVariantMap tile(qsizetype index) const override {
        return permissionSetTile(m_sets[index]);
    }

private:
    QCoro::Task<> prepareForm(std::optional<PermissionSet> set);

    QList<PermissionSet> m_sets;
};
