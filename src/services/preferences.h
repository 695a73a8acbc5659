#pragma once

#include <QString>

// The client's few local preferences. Nothing secret is ever stored here: no password and no
// session token.
namespace Preferences {

[[nodiscard]] QString text(const QString &key);
void setText(const QString &key, const QString &value);

inline const QString endpointKey = QStringLiteral("endpoint");
inline const QString mailKey = QStringLiteral("mail");

} // namespace Preferences
