/*
 * Turns bars, event marks, a cursor and a time window into a painted strip. The setters store a
 * value and emit a signal only if it differs from the old one, and the constructor ties those
 * signals to update(), which schedules a later paint() instead of drawing at once. paint() scales
 * heights by the item's height and maps times to x through the window, so the same data is redrawn
 * at any size or zoom.
 */
#include "screens/recordings/timeline_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

TimelinePainter::TimelinePainter(QQuickItem *parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // One loop can connect them all because the signals share one signature without arguments. The
    // colours have no setter here: they are MEMBER properties, so coloursChanged comes from the
    // generated property code.
    for (auto changed : {&TimelinePainter::barsChanged, &TimelinePainter::eventsChanged,
                         &TimelinePainter::cursorChanged, &TimelinePainter::alarmsOnlyChanged,
                         &TimelinePainter::windowChanged, &TimelinePainter::coloursChanged})
        connect(this, changed, this, [this] { update(); });
}

QVariantList TimelinePainter::barMaps() const {
    QVariantList maps;
    for (const TimelineBar &bar : m_bars)
        maps.append(bar.toMap());
    return maps;
}

void TimelinePainter::setBars(const QVariantList &maps) {
    QList<TimelineBar> bars;
    bars.reserve(maps.size());
    for (const QVariant &value : maps)
        bars.append(TimelineBar::fromMap(value.toMap()));
    // The comparison is made after conversion, so a new list with equal contents causes no signal
    // and no repaint.
    if (bars == m_bars)
        return;
    m_bars = std::move(bars);
    Q_EMIT barsChanged();
}

QVariantList TimelinePainter::eventFractions() const {
    QVariantList fractions;
    for (double fraction : m_events)
        fractions.append(fraction);
    return fractions;
}

void TimelinePainter::setEvents(const QVariantList &values) {
    QList<double> events;
    events.reserve(values.size());
    for (const QVariant &value : values)
        events.append(value.toDouble());
    if (events == m_events)
        return;
    m_events = std::move(events);
    Q_EMIT eventsChanged();
}

void TimelinePainter::setCursor(double cursor) {
    if (cursor == m_cursor)
        return;
    m_cursor = cursor;
    Q_EMIT cursorChanged();
}

void TimelinePainter::setAlarmsOnly(bool alarmsOnly) {
    if (alarmsOnly == m_alarmsOnly)
        return;
    m_alarmsOnly = alarmsOnly;
    Q_EMIT alarmsOnlyChanged();
}

void TimelinePainter::setWindowStart(double seconds) {
    if (seconds == m_windowStart)
        return;
    m_windowStart = seconds;
    Q_EMIT windowChanged();
}

void TimelinePainter::setWindowSpan(double seconds) {
    if (seconds == m_windowSpan)
        return;
    m_windowSpan = seconds;
    Q_EMIT windowChanged();
}

void TimelinePainter::paint(QPainter *painter) {
    const double w = width();
    const double h = height();
    const TimelineWindow window = TimelineWindow::between(m_windowStart, m_windowSpan);
    painter->setPen(Qt::NoPen);

    painter->setBrush(m_trackColor);
    // For a height of 50 the track runs from y = 14 to y = 36, and the bars below from 15 to 35,
    // which leaves a thin rim of track visible.
    painter->drawRoundedRect(QRectF(0, 0.28 * h, w, 0.44 * h), 6, 6);

    painter->setPen(QPen(m_tickColor, 1));
    for (double quarter : {0.25, 0.5, 0.75})
        painter->drawLine(QPointF(quarter * w, 0.22 * h), QPointF(quarter * w, 0.78 * h));
    painter->setPen(Qt::NoPen);

    // The alpha of 56 out of 255 is set on a copy, so m_recordingColor itself stays as it was
    // given.
    QColor dimmed = m_recordingColor;
    dimmed.setAlpha(56);
    for (const TimelineBar &bar : m_bars) {
        const auto [left, barWidth] = DayTimeline::barSpan(window, bar, w);
        // Selection is tested first, so a selected bar keeps its full colour even when alarmsOnly
        // dims the other bars without an alarm.
        const QColor &colour = bar.isSelected                   ? m_selectedColor
                               : (m_alarmsOnly && !bar.isAlarm) ? dimmed
                                                                : m_recordingColor;
        painter->setBrush(colour);
        painter->drawRoundedRect(QRectF(left, 0.3 * h, barWidth, 0.4 * h), 3, 3);
    }

    // Drawn after the bars, so that a mark inside a recording is not covered by it.
    painter->setPen(QPen(QColor::fromRgba(kEventColor), 2.5, Qt::SolidLine, Qt::RoundCap));
    for (double event : m_events) {
        const double x = DayTimeline::xOf(window, event, w);
        painter->drawLine(QPointF(x, 0.18 * h), QPointF(x, 0.82 * h));
    }

    if (m_cursor >= 0) {
        const double x = DayTimeline::xOf(window, m_cursor, w);
        painter->setPen(QPen(m_cursorColor, 2));
        painter->drawLine(QPointF(x, 0), QPointF(x, h));
        // Without this reset the knob would also get an outline from the line's pen.
        painter->setPen(Qt::NoPen);
        painter->setBrush(m_cursorColor);
        painter->drawEllipse(QPointF(x, 0.12 * h), 5, 5);
    }
}
