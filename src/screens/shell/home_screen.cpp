/*
 * Keeps the index of the current destination and serves the labels and icon names from one fixed
 * table. navigate changes the index and signals it, which also refreshes the current label.
 */
#include "screens/shell/home_screen.h"

#include "app/app_scope.h"
#include "services/session.h"

#include <QVariantMap>
#include <array>

namespace {

struct Destination {
    const char *label;
    const char *icon;         // unselected
    const char *selectedIcon; // selected
};

// A row's position is the index navigate takes, so reordering rows changes what each index opens.
// A new row also needs the array size raised.
constexpr std::array<Destination, 9> destinationTable{{
    {"Monitors", "videocam_outline", "videocam"},
    {"Live View", "grid_outline", "grid"},
    {"Map", "map_outline", "map"},
    {"FileBin", "folder_outline", "folder"},
    {"Account", "manage_accounts_outline", "manage_accounts"},
    {"Users", "people_outline", "people"},
    {"API Keys", "key_outline", "key"},
    {"Logs", "receipt_outline", "receipt"},
    {"ONVIF", "input_outline", "input"},
}};

} // namespace

HomeScreen::HomeScreen(QObject *parent) : QObject(parent) {}

QVariantList HomeScreen::destinations() const {
    QVariantList list;
    for (const Destination &d : destinationTable) {
        list.append(
            QVariantMap{{QStringLiteral("label"), QString::fromLatin1(d.label)},
                        {QStringLiteral("icon"), QString::fromLatin1(d.icon)},
                        {QStringLiteral("selectedIcon"), QString::fromLatin1(d.selectedIcon)}});
    }
    return list;
}

QString HomeScreen::currentLabel() const {
    // Needs no range check: the index starts at 0 and only navigate changes it, after checking it.
    return QString::fromLatin1(destinationTable[size_t(m_currentIndex)].label);
}

void HomeScreen::navigate(int index) {
    // With nine rows, 0 to 8 are accepted; -1, 9 and the index already shown do nothing and send
    // no signal.
    if (index < 0 || index >= int(destinationTable.size()) || index == m_currentIndex)
        return;
    m_currentIndex = index;
    Q_EMIT currentIndexChanged();
}

void HomeScreen::logout() {
    AppScope::instance().session()->logout();
}
