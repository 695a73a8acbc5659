#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The day a day-by-day screen shows: previous and next day (never past today), a date picked in
// the calendar and the strip of the shown month's days. The screen reloads on `dayChanged`.
class DayChoice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a day-by-day screen")
    Q_PROPERTY(QDateTime dayStart READ dayStart NOTIFY dayChanged)
    Q_PROPERTY(int dayOfMonth READ dayOfMonth NOTIFY dayChanged)
    Q_PROPERTY(QString dayLabel READ dayLabel NOTIFY dayChanged)
    Q_PROPERTY(bool canShowNextDay READ canShowNextDay NOTIFY dayChanged)
    // One map per day of the shown month: number, date, current, enabled.
    Q_PROPERTY(QVariantList dayStrip READ dayStrip NOTIFY dayChanged)
public:
    explicit DayChoice(QObject *parent = nullptr) : QObject(parent) {}

    [[nodiscard]] QDate day() const { return m_day; }
    [[nodiscard]] QDateTime dayStart() const { return m_day.startOfDay(); }
    [[nodiscard]] int dayOfMonth() const { return m_day.day(); }
    [[nodiscard]] QString dayLabel() const;
    [[nodiscard]] bool canShowNextDay() const { return m_day < QDate::currentDate(); }
    [[nodiscard]] QVariantList dayStrip() const { return stripFor(m_day, QDate::currentDate()); }

    // The day strip of `shown`'s month: one entry per day, dates after `today` disabled.
    [[nodiscard]] static QVariantList stripFor(QDate shown, QDate today);

    // Shows today the first time a monitor is set; later monitors keep the chosen day.
    void showTodayOnce();

public Q_SLOTS:
    // Shows `day` (again when it is the shown one: that reloads it); an invalid date is ignored.
    void setDay(QDate day);
    // A date picked in the calendar (its local date counts) or a day of the shown month.
    void pickDay(const QDateTime &picked) { setDay(picked.toLocalTime().date()); }
    void showDayOfMonth(int number) { setDay(QDate(m_day.year(), m_day.month(), number)); }
    void showPreviousDay() { setDay(m_day.addDays(-1)); }
    void showNextDay();

Q_SIGNALS:
    void dayChanged();

private:
    QDate m_day = QDate::currentDate();
    bool m_started = false;
};
