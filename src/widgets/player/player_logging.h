#pragma once

#include <QLoggingCategory>

// mpv's own warnings and errors, and the player's failures. Off below warnings by default: mpv's
// messages may quote stream addresses, which carry the session token.
Q_DECLARE_LOGGING_CATEGORY(lcPlayer)
