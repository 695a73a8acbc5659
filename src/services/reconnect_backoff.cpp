#include "services/reconnect_backoff.h"

#include <algorithm>
#include <cmath>

std::chrono::milliseconds reconnectDelay(const SocketOptions &options, int attempt, double random) {
    // Past a few dozen doublings every delay is the maximum anyway; the cap keeps the power finite.
    const int doublings = std::clamp(attempt, 0, 62);
    double delay =
        static_cast<double>(options.reconnectionDelay.count()) * std::pow(2.0, doublings);
    const double deviation = std::floor(random * options.randomizationFactor * delay);
    const bool down = static_cast<long>(std::floor(random * 10)) % 2 == 0;
    delay = down ? delay - deviation : delay + deviation;
    delay = std::min(delay, static_cast<double>(options.reconnectionDelayMax.count()));
    return std::chrono::milliseconds(static_cast<long long>(delay));
}
