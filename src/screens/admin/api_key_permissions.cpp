/*
 * Reads the permission flags in an API key's details and shapes a key for its tile. detailFlag is
 * the shared test for on and off, used for the labels, the restricted mark and the key form alike.
 */
#include "screens/admin/api_key_permissions.h"

#include "support/json_text.h"

bool detailFlag(const Json &details, const char *key) {
    // An absent value compares unequal to "1", so it needs no check of its own.
    return jsonTextAt(details, key) == QStringLiteral("1");
}

QStringList enabledPermissionLabels(const ApiKey &key) {
    QStringList labels;
    for (const ApiKeyPermission &permission : apiKeyPermissionList) {
        if (detailFlag(key.details(), permission.key))
            labels.append(QString::fromLatin1(permission.label));
    }
    return labels;
}

QString shortCode(const QString &code) {
    constexpr int shown = 20;
    // The ellipsis comes on top of the 20, so a code of 32 characters shows as 21.
    return code.size() > shown ? code.left(shown) + QStringLiteral("…") : code;
}

QVariantMap apiKeyTile(const ApiKey &key) {
    return {
        {QStringLiteral("code"), key.code()},
        {QStringLiteral("shortCode"), shortCode(key.code())},
        {QStringLiteral("ip"), key.ip().isEmpty() ? QStringLiteral("—") : key.ip()},
        {QStringLiteral("time"),
         key.time() ? key.time()->toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString()},
        {QStringLiteral("permissions"), enabledPermissionLabels(key)},
        {QStringLiteral("restricted"), detailFlag(key.details(), "monitorsRestricted")},
    };
}
