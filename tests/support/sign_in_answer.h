#pragma once

#include "support/json.h"
#include "test_http_server.h"

#include <QString>

// The session token tests sign in with unless they need their own; no log line may hold it.
inline constexpr auto testToken = "T0KEN-7f3a9c";

// The server's answer to a successful sign-in: the user record under "$user" with the session
// token, the group key and the user id (left out when uid is empty).
[[nodiscard]] Json signInJson(const QString &token = QString::fromLatin1(testToken),
                              const QString &ke = QStringLiteral("grp"),
                              const QString &uid = QStringLiteral("u1"));
[[nodiscard]] ScriptedResponse signInAnswer(const QString &token = QString::fromLatin1(testToken),
                                            const QString &ke = QStringLiteral("grp"),
                                            const QString &uid = QStringLiteral("u1"));
