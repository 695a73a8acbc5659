#pragma once

#include <QList>
#include <QQuickItem>
#include <QStringList>

// Every visible control must have an accessible name equal to its visible label, or to its
// tooltip when it shows only an icon. Returns one line per control that breaks the rule.
[[nodiscard]] QStringList accessibilityProblems(const QList<QQuickItem *> &items);
