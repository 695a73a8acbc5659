import QtQuick
import Korvane

// A permission set in the list: its name with a shield badge and the privileges it grants.
AdminTile {
    // A map from PermissionsTab.tiles.
    property var permissionSet

    text: permissionSet.name
    badgeIcon: "shield"
    chips: permissionSet.chips
}
