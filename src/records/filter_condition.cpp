/*
 * Reads and writes one filter condition as six text parts plus the keys it does not recognise.
 * Reading starts from the default parts and replaces those the object supplies.
 */
#include "records/filter_condition.h"

#include "support/json_text.h"

#include <algorithm>
#include <array>

FilterCondition FilterCondition::fromJson(const Json &object) {
    FilterCondition condition;
    // One table of keys and target members serves both loops, so a part added here is read and
    // also kept out of extra. toJson lists the keys separately and must be changed with it.
    const std::array<std::pair<const char *, QString *>, 6> parts{{
        {"openBracket", &condition.openBracket},
        {"p1", &condition.p1},
        {"p2", &condition.p2},
        {"p3", &condition.p3},
        {"closeBracket", &condition.closeBracket},
        {"p4", &condition.p4},
    }};
    for (const auto &[key, part] : parts) {
        if (const std::optional<QString> text = jsonTextAt(object, key))
            *part = *text;
    }
    for (const auto &[key, value] : object.items()) {
        const bool known = std::any_of(parts.cbegin(), parts.cend(),
                                       [&](const auto &part) { return key == part.first; });
        if (!known)
            condition.extra[key] = value;
    }
    return condition;
}

Json FilterCondition::toJson() const {
    Json object = Json::object();
    object["openBracket"] = toStd(openBracket);
    object["p1"] = toStd(p1);
    object["p2"] = toStd(p2);
    object["p3"] = toStd(p3);
    object["closeBracket"] = toStd(closeBracket);
    object["p4"] = toStd(p4);
    // Written last, so a key in extra with the name of a part would replace that part; fromJson
    // never puts one there.
    for (const auto &[key, value] : extra.items())
        object[key] = value;
    return object;
}
