/*
 * Entering this screen only loads its backdrop; it makes no controls.
 */
#include "frontend/placeholder_screen.h"

void PlaceholderScreen::Enter()
{
    LoadScreenBackdrop(this);
}
