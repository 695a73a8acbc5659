/*
 * Converts between ISO 8601 text and local QDateTime values. parseIsoDateTime matches the whole
 * text against one pattern, builds date and time from its groups and refuses values the calendar
 * or clock does not have. isoQueryText writes the fields as they stand, converting no zone.
 */
#include "support/iso_date_time.h"

#include <QRegularExpression>

std::optional<QDateTime> parseIsoDateTime(const QString &text) {
    // Groups 1 to 3 are the date, 4 to 7 the time with its fraction, 8 is "Z", and 9 to 11 are the
    // offset's sign, hours and minutes.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?)"
        R"(\s*(?:(Z)|([+-])(\d{2})(?::?(\d{2}))?)?$)"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // A group that took no part in the match is empty and reads as 0, so a date alone means
    // midnight and "+02" means two hours exactly.
    auto number = [&](int group) { return match.captured(group).toInt(); };

    const QDate date(number(1), number(2), number(3));
    if (!date.isValid())
        return std::nullopt;
    // The fraction is read to milliseconds, the resolution of QDateTime.
    const int millis = match.captured(7).leftJustified(3, QLatin1Char('0')).left(3).toInt();
    // QTime takes hours up to 23 and seconds up to 59, so "24:00" and a second of 60 are refused.
    const QTime time(number(4), number(5), number(6), millis);
    if (!time.isValid())
        return std::nullopt;

    if (match.hasCaptured(8))
        return QDateTime(date, time, Qt::UTC).toLocalTime();
    if (match.hasCaptured(9)) {
        const int sign = match.captured(9) == QLatin1String("-") ? -1 : 1;
        // The sign covers hours and minutes alike: "-05:30" gives -(5 * 3600 + 30 * 60) = -19800
        // seconds.
        const int offset = sign * (number(10) * 3600 + number(11) * 60);
        return QDateTime(date, time, Qt::OffsetFromUTC, offset).toLocalTime();
    }
    return QDateTime(date, time, Qt::LocalTime);
}

QString isoQueryText(const QDateTime &localTime) {
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("%1-%2-%3T%4:%5:%6")
        .arg(date.year())
        .arg(two(date.month()), two(date.day()), two(time.hour()), two(time.minute()),
             two(time.second()));
}
