/*
 * Decides how a settings field's value and hint are shown and how typed numbers are cleaned and
 * read. displayValue unpacks a field given as a map and leaves the choice to fieldDisplayValue.
 */
#include "screens/settings/setting_field_rules.h"

#include <algorithm>

QString fieldDisplayValue(const QString &type, const QList<FieldOption> &options,
                          const QString &value) {
    if (value.isEmpty())
        return {};
    // Five characters give five bullets and thirty give twelve, so the length of a long password
    // does not show.
    if (type == QLatin1String("password")) {
        constexpr qsizetype maxBullets = 12;
        return QString(std::min(value.size(), maxBullets), QChar(0x2022));
    }
    if (type == QLatin1String("select")) {
        // The first matching option wins; a value no option has falls through and is shown as it
        // is.
        for (const FieldOption &option : options) {
            if (option.value() == value)
                return option.label();
        }
    }
    return value;
}

std::optional<QString> fieldHint(const SettingField &field) {
    // Tags come first, so an example on such a field is not shown.
    if (field.type() == QLatin1String("tags"))
        return QStringLiteral("Comma-separated");
    if (field.example() && !field.example()->isEmpty())
        return QStringLiteral("Example: ") + *field.example();
    return std::nullopt;
}

// Filters characters, not their order: "1a-2" becomes "1-2", so the result need not be a number.
QString filterNumberText(const QString &text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
            c == QLatin1Char('-'))
            kept.append(c);
    }
    return kept;
}

// Empty text gives -1, which no number can yield: "0" becomes 1 and "300" becomes 255.
int intFieldValue(const QString &text) {
    constexpr qlonglong low = 1;
    constexpr qlonglong high = 255;
    if (text.isEmpty())
        return -1;
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    // Digits only: a number too long to read lies above the bound.
    return int(ok ? std::clamp(number, low, high) : high);
}

QString SettingFieldRules::displayValue(const QVariantMap &field, const QString &value) {
    QList<FieldOption> options;
    for (const QVariant &option : field.value(QStringLiteral("options")).toList()) {
        const QVariantMap map = option.toMap();
        options.append({map.value(QStringLiteral("label")).toString(),
                        map.value(QStringLiteral("value")).toString()});
    }
    return fieldDisplayValue(field.value(QStringLiteral("type")).toString(), options, value);
}
