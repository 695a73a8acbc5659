/*
 * Asks the desktop's screen saver service over D-Bus to hold off while at least one player is
 * playing. Players report through setPlaying(), and update() compares the set of playing ones with
 * the cookie held, then calls inhibit() or release(). One cookie serves all players.
 */
#include "widgets/player/screen_awake.h"

#include "widgets/player/player_logging.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

QDBusMessage screenSaverCall(const QString &method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"), method);
}

} // namespace

ScreenAwake &ScreenAwake::instance() {
    static auto *awake = new ScreenAwake; // lives for the run, like the session bus
    return *awake;
}

// The pointer is only a key and is never followed, so a player may pass itself while being
// destroyed.
void ScreenAwake::setPlaying(const void *player, bool playing) {
    if (playing)
        m_playing.insert(player);
    else
        m_playing.remove(player);
    update();
}

void ScreenAwake::update() {
    // m_asking covers the time before the cookie arrives: a second player starting then sends no
    // second request.
    if (!m_playing.isEmpty() && !m_cookie && !m_asking)
        inhibit();
    else if (m_playing.isEmpty() && m_cookie)
        release();
}

void ScreenAwake::inhibit() {
    QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
    call << QCoreApplication::applicationName() << QStringLiteral("Playing video");
    m_asking = true;
    auto *watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        m_asking = false;
        const QDBusPendingReply<uint> reply = *watcher;
        // Without a cookie nothing is retried here; the next setPlaying() that leaves a player in
        // the set asks again.
        if (reply.isError()) {
            qCDebug(lcPlayer) << "screen saver not inhibited:" << reply.error().message();
            return;
        }
        m_cookie = reply.value();
        update(); // every player may have stopped while the call was on its way
    });
}

void ScreenAwake::release() {
    QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
    call << *m_cookie;
    // Forgotten without waiting for an answer, so a player starting next requests a new cookie.
    m_cookie.reset();
    QDBusConnection::sessionBus().asyncCall(call);
}
