#pragma once

#include "support/json.h"

#include <QString>

// One user of the account (a sub-account) with its permissions.
class SubAccount {
public:
    // Never fails: missing text gives "", details that are neither an object nor JSON text of
    // one are empty.
    [[nodiscard]] static SubAccount fromJson(Json record);

    [[nodiscard]] const QString &uid() const { return m_uid; }
    [[nodiscard]] const QString &mail() const { return m_mail; }
    [[nodiscard]] const Json &details() const { return m_details; }

    // The text form of details[key]; the fallback when missing or null.
    [[nodiscard]] QString detail(const QString &key,
                                 const QString &fallback = QStringLiteral("0")) const;

private:
    QString m_uid;
    QString m_mail;
    Json m_details = Json::object();
};
