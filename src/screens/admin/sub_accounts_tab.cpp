/*
 * Loads the sub-accounts into m_accounts and opens the form for one of them or for a new one.
 * openForm() copies the chosen account, and prepareForm() waits for the form's offers before it
 * builds the form.
 */
#include "screens/admin/sub_accounts_tab.h"

#include "app/app_scope.h"
#include "screens/admin/account_privileges.h"
#include "screens/admin/form_offers.h"
#include "services/korvane_api.h"
#include "services/session.h"

#include <QPointer>

QVariantMap accountTile(const SubAccount &account) {
    const QString &mail = account.mail();
    return {
        {QStringLiteral("badge"), mail.isEmpty() ? QStringLiteral("?") : mail.left(1).toUpper()},
        {QStringLiteral("mail"), mail},
        {QStringLiteral("group"), account.detail(QStringLiteral("permissionSet"), {})},
        {QStringLiteral("chips"), privilegeLabels(account.details())}};
}

void SubAccountsTab::load() {
    m_load.run(AppScope::instance().session()->api().getSubAccounts(),
               [this](QList<SubAccount> accounts) { m_accounts = std::move(accounts); });
}

void SubAccountsTab::openForm(int index) {
    std::optional<SubAccount> account;
    // An index outside the list, such as -1, leaves the account empty, and the form then adds one.
    if (index >= 0 && index < m_accounts.size())
        account = m_accounts[index];
    prepareForm(std::move(account));
}

QCoro::Task<> SubAccountsTab::prepareForm(std::optional<SubAccount> account) {
    // The tab can be destroyed while the coroutine is suspended. The pointer turns null then, and
    // the check after the wait keeps `this` from being used.
    QPointer<SubAccountsTab> self(this);
    KorvaneApi &api = AppScope::instance().session()->api();
    FormOffers offers = co_await loadFormOffers(api);
    if (!self)
        co_return;
    showForm(new SubAccountForm(api, std::move(account), std::move(offers.monitors),
                                std::move(offers.permissionSets), this));
}
