// The game session's messages and waits, as the session calls them: the senders of the
// round, hole, pin, current player and money, the walks, the two barriers and the poll.
// Outside a network game every sender does nothing, both barriers return at once and
// the poll reports that nothing happened, so the same session code runs a local game.
#pragma once

#include "network/game_messages.h"
#include "network/net_dispatch.h"
#include "network/net_wrapper.h"

#include <cstdint>

// Clears the chat panel's input line at the start of a game.
void ClearChatInput();
