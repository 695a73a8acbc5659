#include "screens/logs/log_line_format.h"

#include <QLocale>
#include <QStringList>

namespace {

constexpr QRgb redAccent = 0xFFFF5252;
constexpr QRgb orangeAccent = 0xFFFFAB40;

// Month names stay English whatever the desktop's locale.
const QLocale &englishUs() {
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

} // namespace

LogTone systemLogTone(const QString &level) {
    const QString word = level.toLower();
    if (word.contains(QLatin1String("error")) || word.contains(QLatin1String("fail")))
        return LogTone::Red;
    if (word.contains(QLatin1String("warn")))
        return LogTone::Orange;
    return LogTone::Primary;
}

QString systemLogDetails(const KorvaneLog &line) {
    QStringList parts{line.level().toUpper()};
    if (!line.mid().isEmpty())
        parts << QStringLiteral("mid:") + line.mid();
    if (line.time())
        parts << englishUs().toString(*line.time(), QStringLiteral("MMM d HH:mm:ss"));
    return parts.join(QStringLiteral("  \u00B7  "));
}

LogTone appLogTone(AppLogLevel level) {
    switch (level) {
    case AppLogLevel::Debug:
        return LogTone::Outline;
    case AppLogLevel::Info:
        return LogTone::Primary;
    case AppLogLevel::Warn:
        return LogTone::Orange;
    case AppLogLevel::Error:
        return LogTone::Red;
    }
    return LogTone::Primary;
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

QColor toneColor(LogTone tone, const QColor &primary, const QColor &outline) {
    switch (tone) {
    case LogTone::Red:
        return QColor::fromRgba(redAccent);
    case LogTone::Orange:
        return QColor::fromRgba(orangeAccent);
    case LogTone::Primary:
        return primary;
    case LogTone::Outline:
        return outline;
    }
    return primary;
}
