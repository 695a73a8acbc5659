#pragma once

#include <memory>

struct mpv_handle;

// One initialised mpv instance. The player (commands, events) and its video output (the render
// context) share it, so the handle outlives the render context made from it. Shutting mpv down
// blocks until its threads end, so the last owner hands the handle to a background thread.
class MpvCore {
public:
    // nullptr when mpv cannot be started.
    [[nodiscard]] static std::shared_ptr<MpvCore> create();
    // mpv instances not yet shut down, those still being torn down included.
    [[nodiscard]] static int liveCount();

    // A file of some player ended (a live stream reloading, a recording closed): its buffers are
    // freed in the next moments. Hands the free pages back shortly after, once for all the
    // players whose files end meanwhile. GUI thread.
    static void fileEnded();

    ~MpvCore();
    MpvCore(const MpvCore &) = delete;
    MpvCore &operator=(const MpvCore &) = delete;

    [[nodiscard]] mpv_handle *handle() const { return m_handle; }

private:
    explicit MpvCore(mpv_handle *handle) : m_handle(handle) {}

    mpv_handle *m_handle;
};
