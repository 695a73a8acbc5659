#pragma once

#include "records/permission_set.h"

#include <QList>
#include <QStringList>

// The "Permission Group" drop-down of the key and user forms: "Default" (no set) and then every
// loaded set by name, in load order.
[[nodiscard]] QStringList permissionSetChoices(const QList<PermissionSet> &sets);

// The index of `name` among the choices: 0 for "" (Default), -1 when no loaded set has it.
[[nodiscard]] int permissionSetChoiceIndex(const QList<PermissionSet> &sets, const QString &name);

// The name behind a choice, "" for Default; nullopt for an index outside the choices.
[[nodiscard]] std::optional<QString> permissionSetChoice(const QList<PermissionSet> &sets,
                                                         int index);

// The first loaded set of that name, or null.
[[nodiscard]] const PermissionSet *findPermissionSet(const QList<PermissionSet> &sets,
                                                     const QString &name);
