#pragma once

#include <QAccessible>
#include <QList>
#include <QQuickItem>
#include <QStringList>

// Roles a user operates, as opposed to text, panes and groups.
[[nodiscard]] bool isControlRole(QAccessible::Role role);

// What a sighted user reads as the control's label: its text, its form field's caption (or a
// drop-down's hint when it has no caption), or the tooltip of an icon button.
[[nodiscard]] QString visibleLabel(QQuickItem *item);

// Every visible control must have an accessible name equal to its visible label, or to its
// tooltip when it shows only an icon. Returns one line per control that breaks the rule.
[[nodiscard]] QStringList accessibilityProblems(const QList<QQuickItem *> &items);
