#pragma once

#include "records/monitor.h"
#include "records/permission_set.h"

#include <QCoro/QCoroTask>
#include <QList>

class KorvaneApi;

// What the key and user forms offer: the account's monitors for their table and its permission
// sets for "Permission Group".
struct FormOffers {
    QList<Monitor> monitors;
    QList<PermissionSet> permissionSets;
};

// Loads both at once. When either load fails the form offers neither: it shows what it could not
// load as missing, never one half of an answer.
[[nodiscard]] QCoro::Task<FormOffers> loadFormOffers(KorvaneApi &api);
