#include "screens/admin/api_keys_screen.h"

#include "app/app_scope.h"
#include "screens/admin/api_key_form.h"
#include "screens/admin/api_key_permissions.h"
#include "screens/admin/form_offers.h"
#include "services/korvane_api.h"
#include "services/session.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

void ApiKeysScreen::load() {
    m_load.run(AppScope::instance().session()->api().getApiKeys(),
               [this](QList<ApiKey> keys) { m_keys = std::move(keys); });
}

void ApiKeysScreen::copyCode(int index) const {
    if (index >= 0 && index < m_keys.size())
        QGuiApplication::clipboard()->setText(m_keys[index].code());
}

void ApiKeysScreen::openForm(int index) {
    std::optional<ApiKey> key;
    // Outside the list, as with -1, key stays empty and the form creates a new one. Otherwise it
    // is a copy, which a reload of m_keys leaves alone.
    if (index >= 0 && index < m_keys.size())
        key = m_keys[index];
    prepareForm(std::move(key));
}

QCoro::Task<> ApiKeysScreen::prepareForm(std::optional<ApiKey> key) {
    QPointer<ApiKeysScreen> self(this);
    KorvaneApi &api = AppScope::instance().session()->api();
    FormOffers offers = co_await loadFormOffers(api);
    if (!self)
        co_return;
    showForm(new ApiKeyForm(api, std::move(key), std::move(offers.monitors),
                            std::move(offers.permissionSets), this));
}
