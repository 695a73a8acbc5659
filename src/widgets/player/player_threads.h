#pragma once

class QThreadPool;

// The threads that do the players' blocking and heavy work away from the GUI and render threads.
// At exit the pools wait for their work, rendering first, since ending a software renderer may
// hand its mpv instance on to be shut down.
namespace PlayerThreads {

// Shuts mpv instances down (mpv_terminate_destroy blocks until mpv's threads end).
[[nodiscard]] QThreadPool &shutdown();
// Renders software frames, one job at a time per player.
[[nodiscard]] QThreadPool &rendering();

} // namespace PlayerThreads
