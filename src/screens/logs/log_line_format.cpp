/*
 * Turns log levels and timestamps into the tone, icon name and text that a log row shows. System
 * lines carry a free-form level word, which is matched by substring, while the app's own records
 * carry an enum that is mapped case by case. Apart from one shared locale the functions keep no
 * state, so they can be called in any order.
 */
#include "screens/logs/log_line_format.h"

#include <QLocale>
#include <QStringList>

namespace {

// Month names stay English whatever the desktop's locale.
const QLocale &englishUs() {
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

} // namespace

Tone systemLogTone(const QString &level) {
    const QString word = level.toLower();
    // Red is tested first, so a word holding both "error" and "warn" is red. "Failed" is lowered
    // to "failed", contains "fail" and so is red too.
    if (word.contains(QLatin1String("error")) || word.contains(QLatin1String("fail")))
        return Tone::Red;
    if (word.contains(QLatin1String("warn")))
        return Tone::Orange;
    return Tone::Primary;
}

QString systemLogDetails(const KorvaneLog &line) {
    QStringList parts{line.level().toUpper()};
    if (!line.mid().isEmpty())
        parts << QStringLiteral("mid:") + line.mid();
    if (line.time())
        parts << englishUs().toString(*line.time(), QStringLiteral("MMM d HH:mm:ss"));
    return parts.join(QStringLiteral("  \u00B7  "));
}

Tone appLogTone(AppLogLevel level) {
    switch (level) {
    case AppLogLevel::Debug:
        return Tone::Outline;
    case AppLogLevel::Info:
        return Tone::Primary;
    case AppLogLevel::Warn:
        return Tone::Orange;
    case AppLogLevel::Error:
        return Tone::Red;
    }
    // Reached only by a value that is none of the enumerators above.
    return Tone::Primary;
}

QString appLogIcon(AppLogLevel level) {
    switch (level) {
    case AppLogLevel::Debug:
        return QStringLiteral("bug_report");
    case AppLogLevel::Info:
        return QStringLiteral("info");
    case AppLogLevel::Warn:
        return QStringLiteral("warning");
    case AppLogLevel::Error:
        return QStringLiteral("error");
    }
    return QStringLiteral("info");
}

QString appLogTime(const QDateTime &time) {
    return englishUs().toString(time, QStringLiteral("HH:mm:ss.zzz"));
}
