#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <span>

// What the event filter editor offers in its selectors: a stored value and its label.
struct FilterChoice {
    const char *value;
    const char *label;
};

inline constexpr std::array<FilterChoice, 2> openBracketChoices{{{"0", ""}, {"1", "("}}};
inline constexpr std::array<FilterChoice, 2> closeBracketChoices{{{"0", ""}, {"1", ")"}}};
inline constexpr std::array<FilterChoice, 2> joinChoices{{{"&&", "AND"}, {"||", "OR"}}};
inline constexpr std::array<FilterChoice, 12> eventFieldChoices{{
    {"indifference", "Indifference"},
    {"name", "Region Name"},
    {"reason", "Reason"},
    {"time", "Time"},
    {"plug", "Detection Engine"},
    {"tag", "Object Tag"},
    {"count", "Object Count"},
    {"confidence", "Confidence"},
    {"x", "X Point"},
    {"y", "Y Point"},
    {"height", "Height"},
    {"width", "Width"},
}};
inline constexpr std::array<FilterChoice, 8> comparisonChoices{{
    {"===", "Equal to"},
    {"!==", "Not Equal to"},
    {"indexOf", "Contains"},
    {"!indexOf", "Does Not Contain"},
    {">=", "≥ Greater or Equal"},
    {">", "> Greater Than"},
    {"<", "< Less Than"},
    {"<=", "≤ Less or Equal"},
}};
inline constexpr std::array<FilterChoice, 3> dropEventChoices{
    {{"0", "No"}, {"1", "On Condition Succeed"}, {"2", "On Condition Failure"}}};
inline constexpr std::array<FilterChoice, 2> originalOrYesChoices{
    {{"", "Original Choice"}, {"1", "Yes"}}};

[[nodiscard]] QStringList choiceLabels(std::span<const FilterChoice> choices);
// The index of the stored value among the choices; -1 for a value the editor does not offer.
[[nodiscard]] int choiceIndex(std::span<const FilterChoice> choices, const QString &value);
// The value behind an index; nullopt outside the choices.
[[nodiscard]] std::optional<QString> choiceValue(std::span<const FilterChoice> choices, int index);

// The hint of a condition's Value field for the event field it tests.
[[nodiscard]] QString valueHint(const QString &field);
