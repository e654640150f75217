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
