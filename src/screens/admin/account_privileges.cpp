/*
 * Carries privilege values between a details map and a form as text, matched by position: slot i
 * of m_values belongs to entry i of accountPrivilegeList. Values come in through fromDetails,
 * change by key through set and go back with writeTo. keepUnknownEntries then restores the stored
 * entries that the new details lack.
 */
#include "screens/admin/account_privileges.h"

#include "support/json_text.h"

#include <QVariantMap>

namespace {

int privilegeIndex(const QString &key) {
    for (std::size_t i = 0; i < accountPrivilegeList.size(); ++i) {
        if (key == QLatin1String(accountPrivilegeList[i].key))
            return int(i);
    }
    // No such privilege: value() then gives an empty string and set() changes nothing.
    return -1;
}

} // namespace

PrivilegeValues PrivilegeValues::fromDetails(const Json &details) {
    PrivilegeValues values;
    for (std::size_t i = 0; i < accountPrivilegeList.size(); ++i)
        values.m_values[i] =
            jsonTextAt(details, accountPrivilegeList[i].key).value_or(QStringLiteral("0"));
    return values;
}

QString PrivilegeValues::value(const QString &key) const {
    const int index = privilegeIndex(key);
    return index < 0 ? QString() : m_values[std::size_t(index)];
}

void PrivilegeValues::set(const QString &key, const QString &value) {
    const int index = privilegeIndex(key);
    if (index >= 0)
        m_values[std::size_t(index)] = value;
}

QVariantList PrivilegeValues::rows() const {
    QVariantList rows;
    for (std::size_t i = 0; i < accountPrivilegeList.size(); ++i) {
        const QString &value = m_values[i];
        // The text must match exactly. A stored "2" gives -1, so neither Yes nor No shows as
        // picked, while m_values still holds "2" for writeTo.
        const int choice = value == QLatin1String("0") ? 0 : value == QLatin1String("1") ? 1 : -1;
        rows.append(QVariantMap{
            {QStringLiteral("key"), QString::fromLatin1(accountPrivilegeList[i].key)},
            {QStringLiteral("label"), QString::fromLatin1(accountPrivilegeList[i].formLabel)},
            {QStringLiteral("choice"), choice}});
    }
    return rows;
}

void PrivilegeValues::writeTo(Json &details) const {
    for (std::size_t i = 0; i < accountPrivilegeList.size(); ++i)
        details[accountPrivilegeList[i].key] = toStd(m_values[i]);
}

QStringList privilegeLabels(const Json &details) {
    QStringList labels;
    for (const AccountPrivilege &privilege : accountPrivilegeList) {
        if (jsonTextAt(details, privilege.key) == QStringLiteral("1"))
            labels.append(QString::fromLatin1(privilege.chipLabel));
    }
    return labels;
}

void keepUnknownEntries(Json &details, const Json &stored) {
    if (!stored.is_object())
        return;
    for (const auto &[key, value] : stored.items()) {
        // An entry already in details wins, even when the stored value differs, so edits survive
        // the merge.
        if (!details.contains(key))
            details[key] = value;
    }
}
