#pragma once

#include "records/api_key.h"
#include "support/json.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>

// The account-wide permissions of an API key, in the order of the form, the tile's chips and the
// saved details.
struct ApiKeyPermission {
    const char *key; // in the key's details
    const char *label;
};
inline constexpr std::array<ApiKeyPermission, 14> apiKeyPermissionList{{
    {"auth_socket", "Authenticate Websocket"},
    {"create_api_keys", "Create API Keys"},
    {"edit_user", "Change User Settings"},
    {"edit_permissions", "Edit Permissions"},
    {"get_monitors", "Get Monitors"},
    {"edit_monitors", "Edit Monitors"},
    {"control_monitors", "Control Monitors"},
    {"get_logs", "Get Logs"},
    {"watch_stream", "View Streams"},
    {"watch_snapshot", "View Snapshots"},
    {"watch_videos", "View Videos"},
    {"delete_videos", "Delete Videos"},
    {"get_alarms", "View Alarms"},
    {"edit_alarms", "Edit Alarms"},
}};

// A flag of a details map is on when its value, as text, is "1"; a missing one is off.
[[nodiscard]] bool detailFlag(const Json &details, const char *key);

// The labels of the key's permissions that are on, in list order.
[[nodiscard]] QStringList enabledPermissionLabels(const ApiKey &key);

// The key's code as a tile shows it: whole up to 20 characters, else the first 20 and "…".
[[nodiscard]] QString shortCode(const QString &code);

// What a tile shows of a key: code (the whole code, for copying), shortCode, ip ("—" when
// empty), time ("" when unknown, else local "yyyy-MM-dd HH:mm"), permissions (labels),
// restricted.
[[nodiscard]] QVariantMap apiKeyTile(const ApiKey &key);
