/*
 * Keeps the chosen day of a day-by-day screen; changes of day pass through setDay(), which rejects
 * invalid dates and signals the rest.
 */
#include "screens/recordings/day_choice.h"

#include <QLocale>
#include <QVariantMap>

QString DayChoice::dayLabel() const {
    return QLocale().toString(m_day, QStringLiteral("ddd, MMM d, yyyy"));
}

// With 10 May shown and 12 May as today, this gives 31 entries: 10 is current, 13 to 31 are
// disabled.
QVariantList DayChoice::stripFor(QDate shown, QDate today) {
    QVariantList days;
    const QDate first(shown.year(), shown.month(), 1);
    for (int number = 1; number <= shown.daysInMonth(); ++number) {
        const QDate date = first.addDays(number - 1);
        days.append(QVariantMap{{QStringLiteral("number"), number},
                                {QStringLiteral("date"), date},
                                {QStringLiteral("current"), date == shown},
                                {QStringLiteral("enabled"), date <= today}});
    }
    return days;
}

void DayChoice::showTodayOnce() {
    if (m_started)
        return;
    m_started = true;
    // Signals even though m_day already starts as today, which triggers the screen's first load.
    setDay(QDate::currentDate());
}

void DayChoice::setDay(QDate day) {
    if (!day.isValid())
        return;
    m_day = day;
    Q_EMIT dayChanged();
}

void DayChoice::showNextDay() {
    if (canShowNextDay())
        setDay(m_day.addDays(1));
}
