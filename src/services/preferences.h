#pragma once

#include <QString>
#include <QStringList>

// The client's few local preferences. Nothing secret is ever stored here: no password and no
// session token.
namespace Preferences {

[[nodiscard]] QString text(const QString &key);
void setText(const QString &key, const QString &value);
[[nodiscard]] QStringList textList(const QString &key);
void setTextList(const QString &key, const QStringList &values);

inline const QString endpointKey = QStringLiteral("endpoint");
inline const QString mailKey = QStringLiteral("mail");
// The pinned certificates: "{endpoint} {SHA-256 fingerprint}" each.
inline const QString trustedCertificatesKey = QStringLiteral("trusted_certificates");

} // namespace Preferences
