/*
 * Encodes text for use inside a URL path and recognises dot segments, which encoding leaves
 * unchanged.
 */
#include "support/percent_encoding.h"

#include <QUrl>

QString encodePathSegment(const QString &text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!*'()")));
}

bool isDotSegment(const QString &text) {
    return text == QLatin1String(".") || text == QLatin1String("..");
}
