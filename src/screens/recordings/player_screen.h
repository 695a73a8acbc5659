#pragma once

#include "records/video_recording.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <chrono>

// A recording on a page of its own: what the transport bar shows from the player's reports, the
// seek slider's drag, and the facts of the info sheet. The view owns the player and forwards its
// reports here.
class PlayerScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant recording READ recording WRITE setRecording NOTIFY recordingChanged)
    Q_PROPERTY(QString url READ url NOTIFY recordingChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY recordingChanged)
    // Maps of icon, label and value, in the order the sheet shows them; the address (its token
    // masked) is marked copyable.
    Q_PROPERTY(QVariantList infoRows READ infoRows NOTIFY recordingChanged)
    Q_PROPERTY(QString positionLabel READ positionLabel NOTIFY transportChanged)
    Q_PROPERTY(QString durationLabel READ durationLabel NOTIFY transportChanged)
    Q_PROPERTY(double sliderValue READ sliderValue NOTIFY transportChanged)
    Q_PROPERTY(bool sliderEnabled READ sliderEnabled NOTIFY transportChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY transportChanged)
public:
    explicit PlayerScreen(QObject *parent = nullptr);

    [[nodiscard]] QVariant recording() const { return QVariant::fromValue(m_recording); }
    // Takes the recording to play and writes the page's opening to the app log.
    void setRecording(const QVariant &recording);
    [[nodiscard]] QString url() const { return m_url; }
    [[nodiscard]] QString fileName() const { return m_recording.filename(); }
    [[nodiscard]] QVariantList infoRows() const;
    [[nodiscard]] QString positionLabel() const;
    [[nodiscard]] QString durationLabel() const { return fmt(m_duration); }
    [[nodiscard]] double sliderValue() const;
    [[nodiscard]] bool sliderEnabled() const { return m_duration.count() > 0; }
    [[nodiscard]] bool dragging() const { return m_dragging; }

    // "mm:ss" below an hour, "h:mm:ss" from an hour on.
    [[nodiscard]] static QString fmt(std::chrono::milliseconds duration);
    // "{m}m {s}s", or "{s}s" under a minute.
    [[nodiscard]] static QString lengthText(std::chrono::milliseconds duration);

public Q_SLOTS:
    // Puts the whole address, token included, on the clipboard.
    void copyAddress() const;
    // The player's reports, in seconds. A position that arrives during a drag is dropped.
    void reportPosition(double seconds);
    void reportDuration(double seconds);
    void beginDrag(double fraction);
    void dragTo(double fraction);
    // Ends the drag: asks the player to seek to the released fraction.
    void endDrag(double fraction);
    // Asks the player to seek to `fraction` of the duration (nothing while it is unknown).
    void seekTo(double fraction);

Q_SIGNALS:
    void recordingChanged();
    void transportChanged();
    // The view's player should move to `seconds`.
    void seekRequested(double seconds);

private:
    VideoRecording m_recording;
    QString m_url;
    QString m_shownUrl; // with the token masked
    std::chrono::milliseconds m_position{0};
    std::chrono::milliseconds m_duration{0};
    bool m_dragging = false;
    double m_dragValue = 0;
};
