#include "network/session_messages.h"

// Standing in until the chat panel is built: no input line to clear.
void ClearChatInput() {}
