/*
 * Takes the token out of addresses and free text. Both address functions go through
 * replaceTokenSegment, which compares whole path segments, while textWithoutToken searches the
 * text for the token between slashes.
 */
#include "support/address_redaction.h"

#include <QStringList>

namespace {

const QString mask = QStringLiteral("••••••");

// Replaces each path segment equal to the token (before any query or fragment) by the given
// text; an empty replacement removes the segment with its slash.
QString replaceTokenSegment(const QString &address, const QString &token, const QString &with) {
    // Splitting at slashes yields empty segments, as between the two slashes after a scheme, and
    // an empty token would match those.
    if (token.isEmpty())
        return address;
    // The tail begins at the first "?" or "#", or at the end when there is neither. It is put back
    // unchanged, so slashes inside a query are not taken for path separators.
    const qsizetype tailStart = [&] {
        const qsizetype query = address.indexOf(QLatin1Char('?'));
        const qsizetype fragment = address.indexOf(QLatin1Char('#'));
        if (query < 0)
            return fragment < 0 ? address.size() : fragment;
        return fragment < 0 ? query : std::min(query, fragment);
    }();
    QStringList segments = address.left(tailStart).split(QLatin1Char('/'));
    QStringList kept;
    kept.reserve(segments.size());
    for (const QString &segment : segments) {
        // With token T, "/T/x?y=1" splits into "", "T" and "x": dropping the match gives "/x?y=1",
        // while a replacement keeps all three places.
        if (segment != token)
            kept << segment;
        else if (!with.isEmpty())
            kept << with;
    }
    return kept.join(QLatin1Char('/')) + address.mid(tailStart);
}

} // namespace

QString addressWithoutToken(const QString &address, const QString &tokenSegment) {
    return replaceTokenSegment(address, tokenSegment, {});
}

QString addressWithMaskedToken(const QString &address, const QString &tokenSegment) {
    return replaceTokenSegment(address, tokenSegment, mask);
}

QString textWithoutToken(QString text, const QString &tokenSegment) {
    // An empty token would turn the search into "//" and damage the start of every quoted address.
    if (tokenSegment.isEmpty())
        return text;
    const QString slash(QLatin1Char('/'));
    return text.replace(slash + tokenSegment + slash, slash);
}
