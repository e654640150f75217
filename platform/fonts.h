// Bitmap fonts and text drawing through one global text state.
#pragma once

// 0 left-aligned text.
void SetTextAlignment(int alignment);

void LoadFrontEndFonts();
void FreeFrontEndFonts();
