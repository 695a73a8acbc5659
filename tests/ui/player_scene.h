#pragma once

#include "widgets/player/media_player.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>

// A shown window in which tests make and discard PlayerView items, as the app's views do, and
// look at what the window shows.
class PlayerScene {
public:
    // viewType: the player view the scene makes (PlayerView or LivePlayerView).
    explicit PlayerScene(QSize size = {640, 360}, const QByteArray &viewType = "PlayerView");
    ~PlayerScene();

    [[nodiscard]] QQuickWindow *window() const { return m_window.get(); }

    // A view centred in the window (or in parent), opened on url.
    QQuickItem *addView(const QString &url, double aspectRatio, QQuickItem *parent = nullptr);
    [[nodiscard]] static MediaPlayer *playerOf(const QQuickItem *view);

    // Waits until the player reports playing and a position that then moves on.
    static bool waitUntilPlaying(MediaPlayer *player, int timeoutMs = 20000);
    // Waits until no mpv instance is left, from any player.
    static bool waitForNoPlayers(int timeoutMs = 20000);

    // Share of the pixels inside rect (scene coordinates) that are opaque and not black, as shown
    // now.
    [[nodiscard]] double litShare(const QRectF &rect) const;

private:
    QQmlEngine m_engine;
    QQmlComponent m_component;
    std::unique_ptr<QQuickWindow> m_window;
};
