/*
 * Translates between an event filter's stored strings and selector positions by walking the tables
 * of the header in order, so an index means the same entry in choiceLabels, choiceIndex and
 * choiceValue.
 */
#include "screens/admin/filter_choices.h"

QStringList choiceLabels(std::span<const FilterChoice> choices) {
    QStringList labels;
    // Labels are read as UTF-8 because some contain signs such as "≥"; the stored values are plain
    // ASCII.
    for (const FilterChoice &choice : choices)
        labels.append(QString::fromUtf8(choice.label));
    return labels;
}

int choiceIndex(std::span<const FilterChoice> choices, const QString &value) {
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (value == QLatin1String(choices[i].value))
            return int(i);
    }
    return -1;
}

std::optional<QString> choiceValue(std::span<const FilterChoice> choices, int index) {
    // With the two joinChoices, 1 gives "||", while -1 and 2 give nullopt.
    if (index < 0 || std::size_t(index) >= choices.size())
        return std::nullopt;
    return QString::fromLatin1(choices[std::size_t(index)].value);
}

QString valueHint(const QString &field) {
    if (field == QLatin1String("time"))
        return QStringLiteral("e.g. 00:00:00");
    if (field == QLatin1String("reason"))
        return QStringLiteral("e.g. motion, object, licensePlate");
    if (field == QLatin1String("plug"))
        return QStringLiteral("e.g. Tensorflow, Yolo, built-in");
    if (field == QLatin1String("tag"))
        return QStringLiteral("e.g. car, person, pottedplant");
    return QStringLiteral("Value");
}
