#include "ingame_ui/ingame_resources.h"

// Standing in until the in-game interface is built: nothing loaded or drawn.
void LoadInGameFonts()
{
}

// Standing in until the in-game interface is built: nothing loaded or drawn.
void FreeInGameFonts()
{
}

// Standing in until the in-game interface is built: nothing loaded or drawn.
void LoadInGameSprites()
{
}

// Standing in until the in-game interface is built: nothing loaded or drawn.
void FreeInGameSprites()
{
}

// Standing in until the in-game interface is built: nothing loaded or drawn.
void ShowLoadingPanel()
{
}
