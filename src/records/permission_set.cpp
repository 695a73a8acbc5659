/*
 * Builds a permission set from a record it owns, moving the details out instead of copying them,
 * and answers lookups as text.
 */
#include "records/permission_set.h"

#include "records/record_fields.h"
#include "support/json_text.h"

PermissionSet PermissionSet::fromJson(Json record) {
    PermissionSet set;
    set.m_name = jsonTextOr(record, "name");
    set.m_details = decodeDetails(takeValue(record, "details"));
    return set;
}

QString PermissionSet::detail(const QString &key) const {
    return detailText(m_details, key, QStringLiteral("0"));
}
