#pragma once

#include "support/json.h"

#include <QDateTime>
#include <QString>
#include <optional>

// One API key of the account with its permissions.
class ApiKey {
public:
    // Never fails: missing text gives "", a time that is not ISO 8601 text is absent, details
    // that are neither an object nor JSON text of one are empty.
    [[nodiscard]] static ApiKey fromJson(Json record);

    [[nodiscard]] const QString &code() const { return m_code; }
    [[nodiscard]] const QString &ip() const { return m_ip; }
    [[nodiscard]] const std::optional<QDateTime> &time() const { return m_time; } // local time
    [[nodiscard]] const Json &details() const { return m_details; }

    // The text form of details[key]; the fallback when missing or null.
    [[nodiscard]] QString detail(const QString &key,
                                 const QString &fallback = QStringLiteral("0")) const;

private:
    QString m_code;
    QString m_ip;
    std::optional<QDateTime> m_time;
    Json m_details = Json::object();
};
