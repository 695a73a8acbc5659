/*
 * Builds a sub-account from a record it owns, moving the details out instead of copying them, and
 * reads single permissions as text on request.
 */
#include "records/sub_account.h"

#include "records/record_fields.h"
#include "support/json_text.h"

SubAccount SubAccount::fromJson(Json record) {
    SubAccount account;
    account.m_uid = jsonTextOr(record, "uid");
    account.m_mail = jsonTextOr(record, "mail");
    account.m_details = decodeDetails(takeValue(record, "details"));
    return account;
}

QString SubAccount::detail(const QString &key, const QString &fallback) const {
    return detailText(m_details, key, fallback);
}
