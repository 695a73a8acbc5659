#pragma once

#include "screens/recordings/day_timeline.h"

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Draws one day's bar: the track, quarter ticks, a bar per recording, a mark per event and the
// cursor, over the stretch of the day the window shows. Repaints only when what it draws changes.
class TimelinePainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // Maps of startFrac, endFrac, isSelected and isAlarm (fractions of the day).
    Q_PROPERTY(QVariantList bars READ barMaps WRITE setBars NOTIFY barsChanged)
    // Fractions of the day.
    Q_PROPERTY(QVariantList events READ eventFractions WRITE setEvents NOTIFY eventsChanged)
    // A fraction of the day, or below 0 for no cursor.
    Q_PROPERTY(double cursor READ cursor WRITE setCursor NOTIFY cursorChanged)
    Q_PROPERTY(bool alarmsOnly READ alarmsOnly WRITE setAlarmsOnly NOTIFY alarmsOnlyChanged)
    // The shown stretch of the day, in seconds after midnight.
    Q_PROPERTY(double windowStart READ windowStart WRITE setWindowStart NOTIFY windowChanged)
    Q_PROPERTY(double windowSpan READ windowSpan WRITE setWindowSpan NOTIFY windowChanged)
    Q_PROPERTY(QColor trackColor MEMBER m_trackColor NOTIFY coloursChanged)
    Q_PROPERTY(QColor tickColor MEMBER m_tickColor NOTIFY coloursChanged)
    Q_PROPERTY(QColor recordingColor MEMBER m_recordingColor NOTIFY coloursChanged)
    Q_PROPERTY(QColor selectedColor MEMBER m_selectedColor NOTIFY coloursChanged)
    Q_PROPERTY(QColor cursorColor MEMBER m_cursorColor NOTIFY coloursChanged)
public:
    static constexpr QRgb kEventColor = 0xFFFFB300;

    explicit TimelinePainter(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    [[nodiscard]] QVariantList barMaps() const;
    void setBars(const QVariantList &bars);
    [[nodiscard]] QVariantList eventFractions() const;
    void setEvents(const QVariantList &events);
    [[nodiscard]] double cursor() const { return m_cursor; }
    void setCursor(double cursor);
    [[nodiscard]] bool alarmsOnly() const { return m_alarmsOnly; }
    void setAlarmsOnly(bool alarmsOnly);
    [[nodiscard]] double windowStart() const { return m_windowStart; }
    void setWindowStart(double seconds);
    [[nodiscard]] double windowSpan() const { return m_windowSpan; }
    void setWindowSpan(double seconds);

Q_SIGNALS:
    void barsChanged();
    void eventsChanged();
    void cursorChanged();
    void alarmsOnlyChanged();
    void windowChanged();
    void coloursChanged();

private:
    QList<TimelineBar> m_bars;
    QList<double> m_events;
    double m_cursor = -1;
    bool m_alarmsOnly = false;
    double m_windowStart = 0; // kept apart: the view sets them one after the other
    double m_windowSpan = TimelineWindow::kDaySeconds;
    QColor m_trackColor;
    QColor m_tickColor;
    QColor m_recordingColor;
    QColor m_selectedColor;
    QColor m_cursorColor;
};
