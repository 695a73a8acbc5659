#pragma once

#include <QString>

// One choice of a select field: the label shown in the list and the value stored when taken.
class FieldOption {
public:
    FieldOption(QString label, QString value)
        : m_label(std::move(label)), m_value(std::move(value)) {}

    [[nodiscard]] const QString &label() const { return m_label; }
    [[nodiscard]] const QString &value() const { return m_value; }

    friend bool operator==(const FieldOption &, const FieldOption &) = default;

private:
    QString m_label;
    QString m_value;
};
