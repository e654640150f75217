#include "platform/display_modes.h"

// Stand-in answers: the default driver, which offers no mode yet.
int GetGameDriver()
{
    return 0;
}

int GetGameMode(int)
{
    return -1;
}
