#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// A settings form's current values: field name (with any "detail=" prefix) to its text.
using FormValues = QHash<QString, QString>;

// A field is shown only while the field that declared the selector holds one of the values.
class FieldCondition {
public:
    // values: distinct texts, sorted.
    FieldCondition(QString selector, QString fieldName, QStringList values)
        : m_selector(std::move(selector)), m_fieldName(std::move(fieldName)),
          m_values(std::move(values)) {}

    [[nodiscard]] const QString &selector() const { return m_selector; }
    // The name of the controlling field, looked up in the form values.
    [[nodiscard]] const QString &fieldName() const { return m_fieldName; }
    // The texts for which the condition holds; distinct and sorted.
    [[nodiscard]] const QStringList &values() const { return m_values; }

    // A missing form value counts as "".
    [[nodiscard]] bool holdsFor(const FormValues &formValues) const {
        return m_values.contains(formValues.value(m_fieldName));
    }

    friend bool operator==(const FieldCondition &, const FieldCondition &) = default;

private:
    QString m_selector;
    QString m_fieldName;
    QStringList m_values; // a few words at most: a list is lighter than a hash set
};
