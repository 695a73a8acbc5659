#pragma once

#include "records/sub_account.h"
#include "screens/admin/admin_list_screen.h"
#include "screens/admin/sub_account_form.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What a tile shows of a sub-account: badge (first character of the address in upper case, "?"
// without one), mail, group ("" without a permission set) and chips (privilege labels).
[[nodiscard]] QVariantMap accountTile(const SubAccount &account);

// The "Sub-Accounts" tab of the Users destination: the account's users as tiles, and the form
// that adds or edits one, opened once the monitors and permission sets it offers are loaded.
class SubAccountsTab : public AdminListScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SubAccountForm *form READ form NOTIFY formChanged) // null while no sheet shows
public:
    using AdminListScreen::AdminListScreen;

    [[nodiscard]] SubAccountForm *form() const {
        return qobject_cast<SubAccountForm *>(formObject());
    }

public Q_SLOTS:
    void load() override;
    void openForm(int index) override;

protected:
    [[nodiscard]] qsizetype count() const override { return m_accounts.size(); }
    [[nodiscard]] QVariantMap tile(qsizetype index) const override {
        return accountTile(m_accounts[index]);
    }

private:
    QCoro::Task<> prepareForm(std::optional<SubAccount> account);

    QList<SubAccount> m_accounts;
};
