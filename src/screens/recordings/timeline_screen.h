#pragma once

#include "records/korvane_event.h"
#include "records/monitor.h"
#include "records/video_recording.h"
#include "screens/recordings/day_choice.h"
#include "screens/recordings/day_timeline.h"
#include "support/load_state.h"

#include <QDateTime>
#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One monitor's recordings, day by day: the day shown, its clips and events, the selected clip
// (played inline) and the cursor on the 24-hour bar, which can be zoomed in to 15 minutes.
class TimelineScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant monitor READ monitor WRITE setMonitor NOTIFY monitorChanged)
    Q_PROPERTY(QString title READ title NOTIFY monitorChanged)
    Q_PROPERTY(QString snapshotUrl READ snapshotUrl NOTIFY monitorChanged)
    Q_PROPERTY(LoadState *load READ load CONSTANT)
    Q_PROPERTY(DayChoice *dayChoice READ dayChoice CONSTANT)
    // The clip cards, alarm-only or all: index (into the day's videos), startLabel, durationLabel,
    // selected.
    Q_PROPERTY(QVariantList clips READ clips NOTIFY contentChanged)
    Q_PROPERTY(QString clipsNotice READ clipsNotice NOTIFY contentChanged)
    Q_PROPERTY(QVariantList bars READ bars NOTIFY contentChanged)
    Q_PROPERTY(QVariantList eventFractions READ eventFractions NOTIFY contentChanged)
    Q_PROPERTY(double cursorFraction READ cursorFraction NOTIFY contentChanged)
    Q_PROPERTY(QString cursorLabel READ cursorLabel NOTIFY contentChanged)
    Q_PROPERTY(int recordingCount READ recordingCount NOTIFY contentChanged)
    Q_PROPERTY(int eventCount READ eventCount NOTIFY contentChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY contentChanged)
    Q_PROPERTY(QString selectedUrl READ selectedUrl NOTIFY contentChanged)
    Q_PROPERTY(QString selectedFileName READ selectedFileName NOTIFY contentChanged)
    Q_PROPERTY(QVariant selectedRecording READ selectedRecording NOTIFY contentChanged)
    Q_PROPERTY(bool alarmsOnly READ alarmsOnly WRITE setAlarmsOnly NOTIFY contentChanged)
    Q_PROPERTY(bool continuousPlayback MEMBER m_continuous NOTIFY continuousPlaybackChanged)
    Q_PROPERTY(double windowStart READ windowStart NOTIFY windowChanged)
    Q_PROPERTY(double windowSpan READ windowSpan NOTIFY windowChanged)
    // The labels under the bar: five times from the left edge to the right.
    Q_PROPERTY(QStringList hourLabels READ hourLabels NOTIFY windowChanged)
    Q_PROPERTY(bool zoomed READ zoomed NOTIFY windowChanged)
public:
    static constexpr std::chrono::seconds kEventWindow{600};

    explicit TimelineScreen(QObject *parent = nullptr);

    [[nodiscard]] QVariant monitor() const { return QVariant::fromValue(m_monitor); }
    // Shows today for this monitor (the first time only).
    void setMonitor(const QVariant &monitor);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString snapshotUrl() const;
    [[nodiscard]] LoadState *load() { return &m_load; }
    [[nodiscard]] DayChoice *dayChoice() { return &m_dayChoice; }
    [[nodiscard]] QVariantList clips() const;
    [[nodiscard]] QString clipsNotice() const;
    [[nodiscard]] QVariantList bars() const;
    [[nodiscard]] QVariantList eventFractions() const;
    [[nodiscard]] double cursorFraction() const;
    [[nodiscard]] QString cursorLabel() const;
    [[nodiscard]] int recordingCount() const { return int(m_videos.size()); }
    [[nodiscard]] int eventCount() const { return int(m_events.size()); }
    [[nodiscard]] int selectedIndex() const { return m_selected; }
    [[nodiscard]] QString selectedUrl() const;
    [[nodiscard]] QVariant selectedRecording() const;
    [[nodiscard]] QString selectedFileName() const {
        return m_selected < 0 ? QString() : m_videos[m_selected].filename();
    }
    [[nodiscard]] bool alarmsOnly() const { return m_alarmsOnly; }
    void setAlarmsOnly(bool alarmsOnly);
    [[nodiscard]] double windowStart() const { return m_window.start(); }
    [[nodiscard]] double windowSpan() const { return m_window.span(); }
    [[nodiscard]] QStringList hourLabels() const;
    [[nodiscard]] bool zoomed() const { return !m_window.isWholeDay(); }

    // A clip card's start ("HH:mm:ss", "--:--" without one) and length ("{m}m {s}s", "" unknown).
    [[nodiscard]] static QString clipStartLabel(const VideoRecording &recording);
    [[nodiscard]] static QString clipDurationLabel(const VideoRecording &recording);
    // The chosen day's recordings and events as they stand, for the rules that read them.
    void showDay(QList<VideoRecording> videos, QList<KorvaneEvent> events);

public Q_SLOTS:
    void reload();
    // A click on a clip card: `index` into the day's videos.
    void select(int index);
    // A press or drag step at `viewFraction` of the bar: places the cursor and selects the
    // recording under it, if any.
    void seekAt(double viewFraction);
    // Moves the cursor by `seconds` (from the selected clip's start when there is no cursor yet).
    void moveCursor(int seconds);
    // Selects the clip after the selected one; false when the day has none left.
    bool playNext();
    bool playPrevious();
    void zoomAt(double anchor, double factor);
    void panBy(double viewFractions);
    void resetZoom();

Q_SIGNALS:
    void monitorChanged();
    void contentChanged();
    void continuousPlaybackChanged();
    void windowChanged();

private:
    [[nodiscard]] QDateTime dayStart() const { return m_dayChoice.dayStart(); }
    // A new day starts with nothing selected and loads.
    void startDay();
    void placeCursor(const QDateTime &time);

    Monitor m_monitor;
    DayChoice m_dayChoice;
    LoadState m_load;
    QList<VideoRecording> m_videos;
    QList<KorvaneEvent> m_events;
    int m_selected = -1;
    std::optional<QDateTime> m_cursor;
    bool m_alarmsOnly = false;
    bool m_continuous = true;
    TimelineWindow m_window;
};
