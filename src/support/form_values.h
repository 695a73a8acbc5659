#pragma once

#include "support/json.h"

#include <QString>
#include <optional>

// Settings forms name their values after the record: a name that begins with "detail=" lives in
// the record's "details" object under the rest of the name, any other name at the top level.
struct FormValueName {
    QString key;   // the name without its "detail=" prefix
    bool isDetail; // stored under "details"
};

[[nodiscard]] FormValueName splitFormValueName(const QString &name);

// The text form of the record's value for a form value name, absent when missing or null.
// details is the record's decoded details object.
[[nodiscard]] std::optional<QString> readFormValue(const Json &record, const Json &details,
                                                   const QString &name);

// Stores a form value's text in the record or its decoded details, keeping the key's place
// when it already exists.
void writeFormValue(Json &record, Json &details, const QString &name, const QString &text);
