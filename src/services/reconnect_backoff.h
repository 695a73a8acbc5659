#pragma once

#include "services/socket_options.h"

#include <chrono>

// The wait before reconnection attempt `attempt` (0 for the first after the link was lost):
// reconnectionDelay doubled per attempt, moved up or down by up to randomizationFactor of itself,
// never above reconnectionDelayMax. `random` in [0, 1) picks both the direction and the amount.
[[nodiscard]] std::chrono::milliseconds reconnectDelay(const SocketOptions &options, int attempt,
                                                       double random);
