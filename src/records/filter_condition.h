#pragma once

#include "support/json.h"

#include <QString>

// One condition of an event filter: an event field compared with a value, optional brackets
// around it and the join to the next condition. Every part is text, as the server stores it.
struct FilterCondition {
    QString openBracket = QStringLiteral("0");
    QString p1 = QStringLiteral("indifference"); // the event field tested
    QString p2 = QStringLiteral("===");          // the comparison
    QString p3;                                  // the value compared with
    QString closeBracket = QStringLiteral("0");
    QString p4 = QStringLiteral("&&"); // the join to the next condition
    Json extra = Json::object();       // keys this client does not know, kept for the server

    // Each part from its key as text; the default when missing or null. Never fails.
    [[nodiscard]] static FilterCondition fromJson(const Json &object);
    // The six keys in the order the server stores them, then the unknown ones.
    [[nodiscard]] Json toJson() const;

    bool operator==(const FilterCondition &) const = default;
};
