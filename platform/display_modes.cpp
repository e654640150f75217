#include "platform/display_modes.h"

// Standing in until display modes are built: the display counts as set.
int SetStartDisplay()
{
    return 0;
}

// Standing in: the display counts as set.
int SetGameDisplay()
{
    return 0;
}

// Stand-in answers: the default driver, which offers no mode yet.
int GetGameDriver()
{
    return 0;
}

int GetGameMode(int)
{
    return -1;
}
