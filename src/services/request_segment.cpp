/*
 * Dot segments are refused before encoding starts, so a caller gets either one encoded segment or
 * an exception.
 */
#include "services/request_segment.h"

#include "services/korvane_exception.h"
#include "support/percent_encoding.h"

QString requestSegment(const QString &text) {
    if (isDotSegment(text))
        throw KorvaneException(QStringLiteral("\"%1\" cannot be used in an address.").arg(text));
    return encodePathSegment(text);
}
