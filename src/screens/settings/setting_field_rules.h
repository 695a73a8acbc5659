#pragma once

#include "records/setting_field.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// How a settings tile shows a field's value and what its editor accepts.

// The tile's text for a value: "" (shown as "Not set") for an empty value, bullets for a
// password, the label of the first option holding the value for a select, else the value.
[[nodiscard]] QString fieldDisplayValue(const QString &type, const QList<FieldOption> &options,
                                        const QString &value);
// "Comma-separated" for tags, else "Example: …" when the field has an example.
[[nodiscard]] std::optional<QString> fieldHint(const SettingField &field);
// What a number input keeps of typed or pasted text: digits, points and minus signs.
[[nodiscard]] QString filterNumberText(const QString &text);
// What a 1–255 number input keeps of its digits: -1 for empty text, else the number clamped.
[[nodiscard]] int intFieldValue(const QString &text);

// The same rules for the tile, which holds its field as a map (SettingsForm::fieldRow).
class SettingFieldRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE static QString displayValue(const QVariantMap &field, const QString &value);
    Q_INVOKABLE static QString numberFilter(const QString &text) { return filterNumberText(text); }
    Q_INVOKABLE static int intValue(const QString &text) { return intFieldValue(text); }
};
