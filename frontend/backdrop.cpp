#include "frontend/backdrop.h"

// Standing in until backdrops are built: none is loaded.
void LoadBackdrop(const char* /*name*/)
{
}

// Standing in: nothing is drawn.
void DrawBackdrop()
{
}

// Standing in: none is loaded.
void FreeBackdrop()
{
}
