#include "session/session_driver.h"

uint8_t QuitGameRequested = 0;

// Standing in until the session driver is built: the session ends at once.
void PlayGameSession()
{
}
