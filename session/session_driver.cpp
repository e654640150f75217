#include "session/session_driver.h"

uint8_t QuitGameRequested = 0;
uint8_t CommentaryEnabled = 0;
uint8_t PinIndex = 0xFF;

void ResetSessionDriverGlobals()
{
    QuitGameRequested = 0;
    CommentaryEnabled = 0;
    PinIndex = 0xFF;
}

// Standing in until the session driver is built: the session ends at once.
void PlayGameSession()
{
}
