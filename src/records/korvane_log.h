#pragma once

#include "support/json.h"

#include <QDateTime>
#include <QString>
#include <optional>

// One line of the server's system log. The server stores a line's content in several shapes:
// a list [level, words...], an object with level/type and msg/message, or plain text.
class KorvaneLog {
public:
    // Never fails; the level is "info" when the content names none.
    [[nodiscard]] static KorvaneLog fromJson(const Json &record);

    [[nodiscard]] const QString &mid() const { return m_mid; } // "" for account-wide lines
    [[nodiscard]] const QString &level() const { return m_level; }
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const std::optional<QDateTime> &time() const { return m_time; } // local time

private:
    QString m_mid;
    QString m_level;
    QString m_message;
    std::optional<QDateTime> m_time;
};
