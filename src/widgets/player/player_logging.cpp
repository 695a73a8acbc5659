/*
 * Defines the log category shared by the player's code.
 */
#include "widgets/player/player_logging.h"

Q_LOGGING_CATEGORY(lcPlayer, "korvane.player", QtWarningMsg)
