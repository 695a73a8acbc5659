#pragma once

#include "records/api_key.h"
#include "screens/admin/admin_list_screen.h"
#include "screens/admin/api_key_form.h"
#include "screens/admin/api_key_permissions.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The "API Keys" destination: the account's keys as tiles (as apiKeyTile gives them), reloaded
// on request, and the form that creates or edits one, opened once the monitors and permission
// sets it offers are loaded.
class ApiKeysScreen : public AdminListScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ApiKeyForm *form READ form NOTIFY formChanged) // null while no sheet shows
public:
    using AdminListScreen::AdminListScreen;

    [[nodiscard]] ApiKeyForm *form() const { return qobject_cast<ApiKeyForm *>(formObject()); }

public Q_SLOTS:
    void load() override;
    void copyCode(int index) const;
    void openForm(int index) override;

protected:
    [[nodiscard]] qsizetype count() const override { return m_keys.size(); }
    [[nodiscard]] QVariantMap tile(qsizetype index) const override {
        return apiKeyTile(m_keys[index]);
    }

private:
    QCoro::Task<> prepareForm(std::optional<ApiKey> key);

    QList<ApiKey> m_keys;
};
