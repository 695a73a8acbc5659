#include "widgets/player/mpv_core.h"

#include "widgets/player/player_logging.h"
#include "widgets/player/player_threads.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <mpv/client.h>
#include <mutex>
#include <utility>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

std::atomic<int> liveCores{0};

// Players allocate and free decoder and texture buffers of megabytes from many threads. After
// such a free glibc raises its mmap threshold, and from then on keeps these buffers in its
// arenas after their player is gone, so opening and closing players grows the process by
// hundreds of megabytes. A fixed threshold (glibc's initial one) returns them with the player.
// The same raise set the trim threshold to twice the buffer, and fixing the mmap threshold
// leaves it there: every arena then keeps that much free memory at its end. mpv's threads use
// an arena each, so 16 players kept about 8 MiB more at every sign-out and sign-in; the trim
// threshold goes back to glibc's initial one too.
void returnLargeBuffersToTheSystem() {
#ifdef __GLIBC__
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    });
#endif
}

// The buffers of a player that shut down are free but, below the mmap threshold, stay in the
// arenas of the threads that used them (mpv's, the render threads'), split up among what is
// still in use. Handing free pages back keeps closed players from growing the process (200
// open/close cycles: +19 % before, +1 % after).
void giveFreedMemoryBack() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// The same holds for the buffers of a file that ended while its player goes on to the next: a
// live stream that heals loads its address again and again (16 tiles through a few outages
// grew by 10 MiB a minute, all of it free pages in the arenas). mpv frees them on its own
// threads after the end; a while later one trim covers every player whose file ended since.
constexpr int fileEndTrimDelayMs = 2000;
bool trimScheduled = false; // GUI thread

// libmpv routes libav's messages through the first of its instances alive, and once that one is
// shut down, prints them to stderr at every level while other instances play: stream addresses
// with the session token among them. An idle instance made before the first player and kept for
// the life of the process stays that first instance; nothing asks it for messages.
void keepLibavMessagesInsideMpv() {
    static mpv_handle *const keeper = [] {
        mpv_handle *handle = mpv_create();
        if (handle &&
            (mpv_set_option_string(handle, "vo", "null") < 0 || mpv_initialize(handle) < 0)) {
            mpv_terminate_destroy(handle);
            return static_cast<mpv_handle *>(nullptr);
        }
        return handle;
    }();
    Q_UNUSED(keeper);
}

} // namespace

std::shared_ptr<MpvCore> MpvCore::create() {
    returnLargeBuffersToTheSystem();
    keepLibavMessagesInsideMpv();
    mpv_handle *handle = mpv_create();
    if (!handle) {
        qCWarning(lcPlayer) << "mpv could not be created";
        return nullptr;
    }
    // Video goes to our render context. Decoding is in software (mpv's default), so no hardware
    // interop is probed when that context is made: probing costs time and writes to stderr.
    // mpv's built-in scripts (on-screen controls, statistics, console, web video) would each run
    // a Lua state on a thread of its own in every player, for nothing a player here uses.
    // The app's https media come through its relay; an https address mpv still meets (one a
    // playlist names in full) is verified against the system's certificates, never taken on
    // trust, since it may carry the session token. Nor is an address that fails handed to a
    // video-site downloader found on the PATH (mpv's ytdl hook is not one of the scripts): that
    // started a process per attempt of a healing stream, the token on its command line.
    // Everything else keeps mpv's defaults for embedding (no terminal, no config files).
    if (mpv_set_option_string(handle, "vo", "libmpv") < 0 ||
        mpv_set_option_string(handle, "gpu-hwdec-interop", "no") < 0 ||
        mpv_set_option_string(handle, "tls-verify", "yes") < 0 ||
        mpv_set_option_string(handle, "load-scripts", "no") < 0 ||
        mpv_set_option_string(handle, "ytdl", "no") < 0 || mpv_initialize(handle) < 0) {
        qCWarning(lcPlayer) << "mpv could not be initialised";
        mpv_terminate_destroy(handle);
        return nullptr;
    }
    ++liveCores;
    return std::shared_ptr<MpvCore>(new MpvCore(handle));
}

void MpvCore::fileEnded() {
    if (std::exchange(trimScheduled, true))
        return;
    QTimer::singleShot(fileEndTrimDelayMs, qApp, [] {
        trimScheduled = false;
        PlayerThreads::shutdown().start(&giveFreedMemoryBack);
    });
}

int MpvCore::liveCount() {
    return liveCores.load();
}

MpvCore::~MpvCore() {
    mpv_handle *handle = m_handle;
    // Off the GUI and render threads; at exit the pool waits for the handles still shutting down.
    PlayerThreads::shutdown().start([handle] {
        mpv_terminate_destroy(handle);
        giveFreedMemoryBack();
        --liveCores;
    });
}
