#pragma once

#include <QString>
#include <functional>

// Where the players fetch an address from. The app routes https media through its own network
// layer, which judges certificates as every other channel does; until a route is installed the
// players open addresses as given.
struct MediaRoute {
    // The address mpv opens for `address`.
    std::function<QString(const QString &)> playable;
    // Why `address` is not fetched because of its server's certificate; "" when that is not so.
    std::function<QString(const QString &)> refusal;
    // Told that `address` could not be played, so that the app can find out whether its server
    // no longer knows the sign-in.
    std::function<void(const QString &)> unplayable;
    // Text that may quote addresses (mpv's messages), as it may be logged: without secrets.
    std::function<QString(const QString &)> loggable;

    // For the whole process; an empty route removes it.
    static void install(MediaRoute route);
    [[nodiscard]] static const MediaRoute &installed();
};
