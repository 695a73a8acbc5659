/*
 * Holds one route, built empty on first use; install() overwrites it in place, so references from
 * installed() stay valid.
 */
#include "widgets/player/media_route.h"

namespace {

MediaRoute &current() {
    static MediaRoute route;
    return route;
}

} // namespace

void MediaRoute::install(MediaRoute route) {
    current() = std::move(route);
}

const MediaRoute &MediaRoute::installed() {
    return current();
}
