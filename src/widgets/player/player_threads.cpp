#include "widgets/player/player_threads.h"

#include <QThreadPool>

namespace {

struct Pools {
    // Destroyed in reverse order: rendering waits for its last jobs while shutdown still runs.
    QThreadPool shutdown;
    QThreadPool rendering;

    Pools() {
        // Idle threads end soon, so closed players leave no thread behind.
        shutdown.setExpiryTimeout(500);
        rendering.setExpiryTimeout(500);
    }
};

Pools &pools() {
    static Pools instance;
    return instance;
}

} // namespace

namespace PlayerThreads {

QThreadPool &shutdown() {
    return pools().shutdown;
}

QThreadPool &rendering() {
    return pools().rendering;
}

} // namespace PlayerThreads
