#pragma once

#include "support/json.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

// What a user or permission set may do across the account. Each privilege is stored in details as
// the text "1" (yes) or "0" (no).
struct AccountPrivilege {
    const char *key;       // in details
    const char *formLabel; // beside its Yes/No field
    const char *chipLabel; // on a tile
};
inline constexpr std::array<AccountPrivilege, 5> accountPrivilegeList{{
    {"allmonitors", "All Monitors and Privileges", "All Monitors"},
    {"monitor_create", "Can Create and Delete Monitors", "Create Monitors"},
    {"user_change", "Can Change User Settings", "Edit Users"},
    {"view_logs", "Can View Logs", "View Logs"},
    {"edit_permissions", "Can Edit Permissions", "Edit Permissions"},
}};

// The five privilege values of a form, held as text: a stored value other than "0" or "1" stays
// as it was until the user picks Yes or No.
class PrivilegeValues {
public:
    // Each value as text from details; "0" when missing or null.
    [[nodiscard]] static PrivilegeValues fromDetails(const Json &details);

    [[nodiscard]] QString value(const QString &key) const;
    void set(const QString &key, const QString &value);
    // One map per privilege for its Yes/No field: key, label and choice (0 No, 1 Yes, -1 none).
    [[nodiscard]] QVariantList rows() const;
    // Puts the five values into details, in list order.
    void writeTo(Json &details) const;

private:
    std::array<QString, accountPrivilegeList.size()> m_values{"0", "0", "0", "0", "0"};
};

// The chip labels of the privileges that are "1" in details, in list order.
[[nodiscard]] QStringList privilegeLabels(const Json &details);

// Adds every entry of `stored` that `details` lacks, at the end and in stored order: what a form
// does not edit goes back to the server as it came.
void keepUnknownEntries(Json &details, const Json &stored);
