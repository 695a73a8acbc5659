#include "screens/admin/form_offers.h"

#include "screens/admin/form_request.h"
#include "services/korvane_api.h"

QCoro::Task<FormOffers> loadFormOffers(KorvaneApi &api) {
    // Both requests run at once; the second is awaited only after the first.
    auto monitors = unlessFailed(api.getMonitors());
    auto sets = unlessFailed(api.getPermissionSets());
    std::optional<QList<Monitor>> loadedMonitors = co_await std::move(monitors);
    std::optional<QList<PermissionSet>> loadedSets = co_await std::move(sets);
    if (!loadedMonitors || !loadedSets)
        co_return FormOffers{};
    co_return FormOffers{std::move(*loadedMonitors), std::move(*loadedSets)};
}
