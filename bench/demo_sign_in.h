#pragma once

#include "demo_server_process.h"
#include "ui_driver.h"

#include <QSize>
#include <cstdio>

// Starts the demo server and signs the app in to it in a window of `window`; says why on
// stderr and returns false when either fails.
inline bool startAndSignIn(DemoServerProcess &server, UiDriver &ui, QSize window) {
    if (!server.start()) {
        std::fprintf(stderr, "demo server: %s\n", qPrintable(server.error()));
        return false;
    }
    ui.resize(window.width(), window.height());
    if (!ui.signIn(server.baseUrl(), server.mail(), server.password())) {
        std::fprintf(stderr, "sign-in failed\n");
        return false;
    }
    return true;
}
