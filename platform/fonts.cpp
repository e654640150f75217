#include "platform/fonts.h"

// Standing in until fonts are built: no text state yet.
void SetTextAlignment(int /*alignment*/)
{
}

// Standing in: no fonts are loaded.
void LoadFrontEndFonts()
{
}

// Standing in: no fonts are loaded.
void FreeFrontEndFonts()
{
}
