#pragma once

#include <QObject>
#include <QSet>
#include <optional>

// Keeps the screen awake while any player plays: asks the desktop session's screen saver service
// (org.freedesktop.ScreenSaver on the session bus) to inhibit, and lets go when none plays. The
// calls are asynchronous; without a session bus or the service, nothing happens but a debug line.
class ScreenAwake : public QObject {
    Q_OBJECT
public:
    // The run's one instance, made on first use.
    [[nodiscard]] static ScreenAwake &instance();

    // player: any address that names one player while it exists.
    void setPlaying(const void *player, bool playing);

private:
    ScreenAwake() = default;
    void update();
    void inhibit();
    void release();

    QSet<const void *> m_playing;
    std::optional<uint> m_cookie; // the service's receipt while inhibited
    bool m_asking = false;        // an Inhibit call is on its way
};
