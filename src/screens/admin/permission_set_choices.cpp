/*
 * Maps between a permission set's name and its place in a drop-down where entry 0 means no set and
 * the loaded sets follow, shifted by one.
 */
#include "screens/admin/permission_set_choices.h"

QStringList permissionSetChoices(const QList<PermissionSet> &sets) {
    QStringList choices{QStringLiteral("Default")};
    for (const PermissionSet &set : sets)
        choices.append(set.name());
    return choices;
}

int permissionSetChoiceIndex(const QList<PermissionSet> &sets, const QString &name) {
    if (name.isEmpty())
        return 0;
    for (qsizetype i = 0; i < sets.size(); ++i) {
        if (sets[i].name() == name)
            return int(i) + 1;
    }
    return -1;
}

std::optional<QString> permissionSetChoice(const QList<PermissionSet> &sets, int index) {
    if (index == 0)
        return QString();
    // The shift makes size() itself a valid index: with two sets, 2 reads sets[1] and 3 gives
    // nullopt.
    if (index > 0 && index <= sets.size())
        return sets[index - 1].name();
    return std::nullopt;
}

// The result points into the caller's list, so it must not be kept beyond a change to that list.
const PermissionSet *findPermissionSet(const QList<PermissionSet> &sets, const QString &name) {
    for (const PermissionSet &set : sets) {
        if (set.name() == name)
            return &set;
    }
    return nullptr;
}
