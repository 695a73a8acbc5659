#pragma once

#include <QString>

// Percent-encodes text as one path segment: everything but letters, digits and - _ . ! ~ * ' ( )
// becomes %XX of its UTF-8 bytes, so server data can never add segments, a query or a fragment.
[[nodiscard]] QString encodePathSegment(const QString &text);

// "." and "..": address resolution drops them whatever their encoding, so a path holding one
// reaches another resource. Server data that is one of them gives no address.
[[nodiscard]] bool isDotSegment(const QString &text);
