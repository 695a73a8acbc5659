#pragma once

#include "records/field_condition.h"
#include "records/field_option.h"

#include <QList>
#include <QString>
#include <optional>

// One editable setting as the server's definitions describe it. Built only by
// KorvaneDefinitions; immutable afterwards.
class SettingField {
public:
    // The key of the field's value in form values and conditions, e.g. "detail=stream_type".
    [[nodiscard]] const QString &name() const { return m_name; }
    // name without its "detail=" prefix.
    [[nodiscard]] const QString &key() const { return m_key; }
    // The value lives in the record's details object under key, else at the top level.
    [[nodiscard]] bool isDetail() const { return m_isDetail; }
    [[nodiscard]] const QString &label() const { return m_label; }
    // One of "select", "password", "textarea", "tags", "number", "text".
    [[nodiscard]] const QString &type() const { return m_type; }
    [[nodiscard]] const std::optional<QString> &defaultValue() const { return m_defaultValue; }
    [[nodiscard]] const std::optional<QString> &example() const { return m_example; }
    [[nodiscard]] const QList<FieldOption> &options() const { return m_options; }
    [[nodiscard]] bool hidden() const { return m_hidden; }
    // At most one per selector.
    [[nodiscard]] const QList<FieldCondition> &conditions() const { return m_conditions; }
    [[nodiscard]] bool isAdvanced() const { return m_isAdvanced; }

    // Whether the form shows the field. A hidden field with conditions is governed by its
    // conditions alone; an advanced one only shows in the advanced view.
    [[nodiscard]] bool visibleFor(const FormValues &formValues, bool showAdvanced = true) const;

private:
    friend class KorvaneDefinitions;
    SettingField() = default;

    QString m_name;
    QString m_key;
    bool m_isDetail = false;
    QString m_label;
    QString m_type;
    std::optional<QString> m_defaultValue;
    std::optional<QString> m_example;
    QList<FieldOption> m_options;
    bool m_hidden = false;
    QList<FieldCondition> m_conditions;
    bool m_isAdvanced = false;
};
