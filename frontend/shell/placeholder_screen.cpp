/*
 * Entering this screen loads its backdrop and does nothing else.
 */
#include "frontend/shell/placeholder_screen.h"

void PlaceholderScreen::Enter()
{
    LoadScreenBackdrop(this);
}
