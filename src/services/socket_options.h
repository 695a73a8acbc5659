#pragma once

#include <chrono>

// How the socket retries and how long one connection attempt may take. The defaults are those of
// the official Socket.IO client: 1 s doubling to at most 5 s, moved by up to half either way,
// retried without limit; tests shorten them.
struct SocketOptions {
    std::chrono::milliseconds reconnectionDelay{1000};
    std::chrono::milliseconds reconnectionDelayMax{5000};
    double randomizationFactor = 0.5;
    // An attempt that has not opened the link by then counts as failed.
    std::chrono::milliseconds connectTimeout{20000};
    // Of the failed attempts of one outage, the first is logged and then at most one per this
    // time, so that a long outage does not push everything else out of the log.
    std::chrono::milliseconds errorLogInterval{60000};
};
