import QtQuick
import Korvane

// A sub-account in the list: its address with the letter badge, its group and its privileges.
AdminTile {
    // A map from SubAccountsTab.tiles.
    property var account

    text: account.mail
    badgeText: account.badge
    subtitle: account.group === "" ? "" : "Group: " + account.group
    chips: account.chips
}
