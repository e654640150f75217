#include "ingame_ui/post_shot_menu.h"

// Standing in until the after-shot menu is built: the player always continues.
int PostShotMenu()
{
    return 0;
}
