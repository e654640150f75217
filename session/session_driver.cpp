#include "session/session_driver.h"

uint8_t QuitGameRequested = 0;
uint8_t CommentaryEnabled = 0;
uint8_t PinIndex = 0xFF;
uint8_t ResumingSave = 0;
uint8_t SessionOver = 0;
int16_t ShotReplayPending = 0;
uint8_t SideALast = 0;
uint8_t SideBLast = 0;
uint8_t RoundReservedByte = 0;

// Standing in until the session driver is built: the session ends at once.
void PlayGameSession()
{
}

void ResetSessionDriverGlobals()
{
    QuitGameRequested = 0;
    CommentaryEnabled = 0;
    PinIndex = 0xFF;
    ResumingSave = 0;
    SessionOver = 0;
    ShotReplayPending = 0;
    SideALast = 0;
    SideBLast = 0;
    RoundReservedByte = 0;
}
