/*
 * Feeds a player's signals and a half-second timer into StreamHealing and LiveEdge, and applies
 * their answers to the player. A load start resets the pace and starts the timer; position changes
 * mark the picture as moving, while an end or a failure is reported to the healing. On a tick,
 * check() either reopens the stream or, while it plays, adjusts its pace. The times compared all
 * come from m_clock.
 */
#include "widgets/player/live_stream_watch.h"

#include "widgets/player/media_player.h"
#include "widgets/player/player_logging.h"

namespace {

constexpr int checkIntervalMs = 500;
constexpr double lightScale = 0.75;

} // namespace

LiveStreamWatch::LiveStreamWatch(QObject *parent) : QObject(parent) {
    m_clock.start();
    m_checkTimer.setInterval(checkIntervalMs);
    connect(&m_checkTimer, &QTimer::timeout, this, &LiveStreamWatch::check);
}

void LiveStreamWatch::setPlayer(MediaPlayer *player) {
    if (player == m_player)
        return;
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    if (m_player) {
        m_player->setLive();
        connect(m_player, &MediaPlayer::loadStarted, this, [this] {
            m_healing.opened(m_clock.elapsed());
            m_liveEdge.reset();
            // Without this, stillness would be measured from the previous load's last picture.
            m_pictureMovedAt = m_clock.elapsed();
            setPace({});
            m_checkTimer.start();
        });
        connect(m_player, &MediaPlayer::positionChanged, this, [this] {
            const int before = m_healing.attempts();
            m_pictureMovedAt = m_clock.elapsed();
            m_healing.progressed(m_pictureMovedAt);
            afterChange(before);
        });
        const auto giveUp = [this] {
            const int before = m_healing.attempts();
            m_healing.failed(m_clock.elapsed());
            afterChange(before);
        };
        // A live stream has no natural end, so ending is handled like failing.
        connect(m_player, &MediaPlayer::ended, this, giveUp);
        connect(m_player, &MediaPlayer::failed, this, giveUp);
        connect(m_player, &MediaPlayer::videoSizeChanged, this, &LiveStreamWatch::updateDecoding);
        connect(m_player, &MediaPlayer::closed, &m_checkTimer, &QTimer::stop);
        updateDecoding();
    }
    Q_EMIT playerChanged();
}

void LiveStreamWatch::setUrl(const QString &url) {
    if (url == m_url)
        return;
    m_url = url;
    // Opens nothing itself: check() uses the new address at its next reopen.
    Q_EMIT urlChanged();
}

void LiveStreamWatch::setViewSize(QSizeF size) {
    if (size == m_viewSize)
        return;
    m_viewSize = size;
    updateDecoding();
    Q_EMIT viewSizeChanged();
}

void LiveStreamWatch::setCheapWhenSmall(bool cheap) {
    if (cheap == m_cheapWhenSmall)
        return;
    m_cheapWhenSmall = cheap;
    updateDecoding();
    Q_EMIT cheapWhenSmallChanged();
}

QString LiveStreamWatch::stateText() const {
    return reconnecting() ? QStringLiteral("Reconnecting…") : QString();
}

QString LiveStreamWatch::stateTip() const {
    return reconnecting() ? QStringLiteral("Attempt %1").arg(attempts()) : QString();
}

bool LiveStreamWatch::decodesLight(QSizeF view, QSize video) {
    // A 1920x1080 picture needs a view under 1440 by 810; at 1440x600 the width alone keeps full
    // decoding.
    return video.width() > 0 && video.height() > 0 && view.width() < video.width() * lightScale &&
           view.height() < video.height() * lightScale;
}

void LiveStreamWatch::check() {
    // The QPointer turns null when the player is destroyed, while the timer may still tick.
    if (!m_player)
        return;
    const qint64 now = m_clock.elapsed();
    const int before = m_healing.attempts();
    // Pausing is polled here, before reopenDue(), so the decision to reopen knows the current
    // state.
    m_healing.setPaused(m_player->paused(), now);
    if (m_healing.reopenDue(now)) {
        qCDebug(lcPlayer, "reopening a live stream, attempt %d", m_healing.attempts());
        m_player->open(m_url);
    } else if (m_player->playing()) {
        setPace(m_liveEdge.paceFor(m_player->bufferedAhead(), now - m_pictureMovedAt));
    }
    afterChange(before);
}

void LiveStreamWatch::setPace(LiveEdge::Pace pace) {
    m_player->setSpeed(pace.speed);
    m_player->setUntimed(pace.untimed);
}

void LiveStreamWatch::updateDecoding() {
    const bool light =
        m_cheapWhenSmall && m_player && decodesLight(m_viewSize, m_player->videoSize());
    // Set even when the flag is unchanged, since a newly attached player has not been told yet.
    if (m_player)
        m_player->setLightDecoding(light);
    if (light == m_lightDecoding)
        return;
    m_lightDecoding = light;
    Q_EMIT lightDecodingChanged();
}

void LiveStreamWatch::afterChange(int attemptsBefore) {
    // Callers take the count before touching m_healing, so position changes that leave it alone
    // emit nothing.
    if (m_healing.attempts() != attemptsBefore)
        Q_EMIT stateChanged();
}
