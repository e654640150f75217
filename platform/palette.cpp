#include "platform/palette.h"

// Standing in until the palette module is built: no palette is loaded.
void LoadPaletteFile(const char* /*name*/)
{
}

// Standing in: there is no game palette to realise yet.
int RealizeGamePalette()
{
    return 0;
}

// Standing in: there is no identity palette yet.
int RestoreSystemPalette()
{
    return 0;
}

// Standing in: nothing to free yet.
void FreeGamePalette()
{
}

// Standing in: no identity palette is made yet.
void CreateIdentityPalette()
{
}

// Standing in: no identity palette exists yet.
void DeleteIdentityPalette()
{
}
