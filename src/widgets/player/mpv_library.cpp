// libmpv's functions, looked up in the library when the first player needs them. libmpv brings
// in some two hundred shared libraries (the codecs among them); linking it would make every
// start of the app load them before the sign-in screen shows. The definitions below stand in for
// the library's own, with the signatures of its headers.
#include "widgets/player/player_logging.h"

#include <QLibrary>
#include <mpv/client.h>
#include <mpv/render_gl.h>

namespace {

struct MpvLibrary {
    QLibrary library{QStringLiteral("mpv"), 2};
    bool loaded = false;

    MpvLibrary() {
        loaded = library.load();
        if (!loaded)
            qCWarning(lcPlayer, "libmpv could not be loaded: %s",
                      qPrintable(library.errorString()));
    }

    // The library's function named like `ours`, of the same type; nullptr when it is missing.
    template <typename Function> Function *find(Function *, const char *name) {
        return loaded ? reinterpret_cast<Function *>(library.resolve(name)) : nullptr;
    }
};

MpvLibrary &mpvLibrary() {
    static MpvLibrary library; // loaded once, on first use, from whichever thread comes first
    return library;
}

} // namespace

// Each stand-in resolves its function once and calls it.
#define KORVANE_MPV_FORWARD(name, ...)                                                             \
    static auto *real = mpvLibrary().find(&name, #name);                                           \
    return real(__VA_ARGS__)

extern "C" {

mpv_handle *mpv_create(void) {
    static auto *real = mpvLibrary().find(&mpv_create, "mpv_create");
    return real ? real() : nullptr; // without the library no player starts
}

int mpv_initialize(mpv_handle *ctx) {
    KORVANE_MPV_FORWARD(mpv_initialize, ctx);
}

void mpv_terminate_destroy(mpv_handle *ctx) {
    KORVANE_MPV_FORWARD(mpv_terminate_destroy, ctx);
}

int mpv_set_option_string(mpv_handle *ctx, const char *name, const char *data) {
    KORVANE_MPV_FORWARD(mpv_set_option_string, ctx, name, data);
}

int mpv_observe_property(mpv_handle *mpv, uint64_t reply_userdata, const char *name,
                         mpv_format format) {
    KORVANE_MPV_FORWARD(mpv_observe_property, mpv, reply_userdata, name, format);
}

void mpv_set_wakeup_callback(mpv_handle *ctx, void (*cb)(void *d), void *d) {
    KORVANE_MPV_FORWARD(mpv_set_wakeup_callback, ctx, cb, d);
}

mpv_event *mpv_wait_event(mpv_handle *ctx, double timeout) {
    KORVANE_MPV_FORWARD(mpv_wait_event, ctx, timeout);
}

int mpv_request_log_messages(mpv_handle *ctx, const char *min_level) {
    KORVANE_MPV_FORWARD(mpv_request_log_messages, ctx, min_level);
}

int mpv_set_property_async(mpv_handle *ctx, uint64_t reply_userdata, const char *name,
                           mpv_format format, void *data) {
    KORVANE_MPV_FORWARD(mpv_set_property_async, ctx, reply_userdata, name, format, data);
}

int mpv_set_property_string(mpv_handle *ctx, const char *name, const char *data) {
    KORVANE_MPV_FORWARD(mpv_set_property_string, ctx, name, data);
}

int mpv_command_async(mpv_handle *ctx, uint64_t reply_userdata, const char **args) {
    KORVANE_MPV_FORWARD(mpv_command_async, ctx, reply_userdata, args);
}

const char *mpv_error_string(int error) {
    static auto *real = mpvLibrary().find(&mpv_error_string, "mpv_error_string");
    return real ? real(error) : "libmpv is not available";
}

int mpv_render_context_create(mpv_render_context **res, mpv_handle *mpv, mpv_render_param *params) {
    KORVANE_MPV_FORWARD(mpv_render_context_create, res, mpv, params);
}

void mpv_render_context_set_update_callback(mpv_render_context *ctx, mpv_render_update_fn callback,
                                            void *callback_ctx) {
    KORVANE_MPV_FORWARD(mpv_render_context_set_update_callback, ctx, callback, callback_ctx);
}

uint64_t mpv_render_context_update(mpv_render_context *ctx) {
    KORVANE_MPV_FORWARD(mpv_render_context_update, ctx);
}

int mpv_render_context_render(mpv_render_context *ctx, mpv_render_param *params) {
    KORVANE_MPV_FORWARD(mpv_render_context_render, ctx, params);
}

void mpv_render_context_free(mpv_render_context *ctx) {
    KORVANE_MPV_FORWARD(mpv_render_context_free, ctx);
}

} // extern "C"
