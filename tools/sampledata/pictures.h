// The sample install's pictures, drawn here: the legal screen, the loading backdrop,
// the display driver's logo, the mouse pointer and the in-game interface pieces.
#pragma once

#include "tools/sampledata/canvas.h"
#include "tools/sampledata/sprite_files.h"

#include <vector>

inline constexpr int PICTURE_WIDTH = 640;
inline constexpr int PICTURE_HEIGHT = 480;

Canvas LegalPicture();
Canvas LoadingPicture();
Canvas DriverLogoPicture();
// An arrow with its tip at (0, 0), on black (the colour key).
Canvas MousePointerPicture();
// Fills each frame's rectangle of the in-game interface sheet with its piece.
void DrawInGameSpriteSheet(Canvas& sheet, const std::vector<SpriteFrameRecord>& frames);

// Colours at known places of the pictures, for checks of what was presented.
inline constexpr uint32_t LEGAL_BACKGROUND = 0x102040;  // at (8, 8)
inline constexpr uint32_t LOADING_SKY_TOP = 0x4080D0;   // at (8, 0)
inline constexpr uint32_t LOGO_BACKGROUND = 0x000000;   // at (8, 8)
inline constexpr uint32_t LOGO_DISC = 0x20A040;         // at (320, 110)
