#pragma once

#include "support/json.h"

#include <QString>

// A named set of permissions that keys and users can be given.
class PermissionSet {
public:
    // Never fails: a missing name gives "", details that are neither an object nor JSON text of
    // one are empty.
    [[nodiscard]] static PermissionSet fromJson(Json record);

    [[nodiscard]] const QString &name() const { return m_name; }
    [[nodiscard]] const Json &details() const { return m_details; }

    // The text form of details[key]; "0" when missing or null.
    [[nodiscard]] QString detail(const QString &key) const;

private:
    QString m_name;
    Json m_details = Json::object();
};
