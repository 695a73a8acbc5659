#pragma once

#include "widgets/player/live_edge.h"
#include "widgets/player/media_player.h"
#include "widgets/player/stream_healing.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// Looks after the player of a live stream: reopens a stream that ended, failed or froze (see
// StreamHealing), keeps it near its newest frame (LiveEdge), and decodes cheaply while the view
// is much smaller than the picture. Says whether it is reconnecting, for the view's badge.
class LiveStreamWatch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MediaPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY viewSizeChanged)
    Q_PROPERTY(bool cheapWhenSmall READ cheapWhenSmall WRITE setCheapWhenSmall NOTIFY
                   cheapWhenSmallChanged)
    Q_PROPERTY(bool reconnecting READ reconnecting NOTIFY stateChanged)
    Q_PROPERTY(int attempts READ attempts NOTIFY stateChanged)
    Q_PROPERTY(QString stateText READ stateText NOTIFY stateChanged)
    Q_PROPERTY(QString stateTip READ stateTip NOTIFY stateChanged)
    Q_PROPERTY(bool lightDecoding READ lightDecoding NOTIFY lightDecodingChanged)
public:
    explicit LiveStreamWatch(QObject *parent = nullptr);

    [[nodiscard]] MediaPlayer *player() const { return m_player; }
    void setPlayer(MediaPlayer *player);
    [[nodiscard]] QString url() const { return m_url; }
    void setUrl(const QString &url);
    // The view's size in device pixels.
    [[nodiscard]] QSizeF viewSize() const { return m_viewSize; }
    void setViewSize(QSizeF size);
    [[nodiscard]] bool cheapWhenSmall() const { return m_cheapWhenSmall; }
    void setCheapWhenSmall(bool cheap);

    [[nodiscard]] bool reconnecting() const { return m_healing.reconnecting(); }
    [[nodiscard]] int attempts() const { return m_healing.attempts(); }
    // "Reconnecting…" while the stream heals, else empty.
    [[nodiscard]] QString stateText() const;
    [[nodiscard]] QString stateTip() const;
    [[nodiscard]] bool lightDecoding() const { return m_lightDecoding; }

    // Whether a view of `view` device pixels showing a picture of `video` pixels decodes
    // cheaply: a picture shrunk to less than three quarters in both directions is a tile among
    // many, where the overhead of decoding threads counts for more than their speed for one
    // stream. An unknown picture size decodes in full.
    [[nodiscard]] static bool decodesLight(QSizeF view, QSize video);

Q_SIGNALS:
    void playerChanged();
    void urlChanged();
    void viewSizeChanged();
    void cheapWhenSmallChanged();
    void stateChanged();
    void lightDecodingChanged();

private:
    void check();
    void setPace(LiveEdge::Pace pace);
    void updateDecoding();
    void afterChange(int attemptsBefore);

    QPointer<MediaPlayer> m_player;
    QString m_url;
    QSizeF m_viewSize;
    bool m_cheapWhenSmall = true;
    bool m_lightDecoding = false;
    StreamHealing m_healing;
    LiveEdge m_liveEdge;
    qint64 m_pictureMovedAt = 0;
    QElapsedTimer m_clock;
    QTimer m_checkTimer;
};
