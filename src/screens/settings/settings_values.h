#pragma once

#include "records/field_condition.h"
#include "records/setting_field.h"
#include "support/json.h"

#include <QList>
#include <QString>
#include <optional>

// Moving a settings form's values between the record and the form. A record's values are
// seeded from and written back to the record itself or its decoded "details" object (by the
// field's "detail=" prefix); keys no field covers stay as they are.

// The "details" of a record as an object: an object as it is, JSON text of an object decoded,
// anything else (bad JSON included) an empty object.
[[nodiscard]] Json detailsObject(const Json &details);

// One value per field: the stored value as text, else the field's default, else "".
[[nodiscard]] FormValues seedFormValues(const QList<SettingField> &fields, const Json &record,
                                        const Json &details);

// Writes the value of every field that has one into the record or its details, as text; every
// other key keeps its value and place.
void writeFormValues(const QList<SettingField> &fields, const FormValues &values, Json &record,
                     Json &details);

// The values an exported record holds for the fields: present, non-null ones only. Absent when
// the text is not a JSON object or its "details" is neither an object nor JSON text of one.
[[nodiscard]] std::optional<FormValues> importFormValues(const QList<SettingField> &fields,
                                                         const QString &text);
