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
// The front end's layout every backdrop shares: the title band, the icon column and the
// history strip on the dark ground.
Canvas FrontEndLayout();
// The front end's backdrops: "BACK" and the screens' own ones in its layout (the four of
// tools/sampledata/screen_backdrops.h drawn for their screens, any other naming its
// screen); and the promotional picture of "-plug".
Canvas FrontEndBackdrop(const char* name);
Canvas PromoPicture();
// An arrow with its tip at (0, 0), on black (the colour key).
Canvas MousePointerPicture();
// Fills each frame's rectangle of the in-game interface sheet with its piece.
void DrawInGameSpriteSheet(Canvas& sheet, const std::vector<SpriteFrameRecord>& frames);

// The in-game sprite set's box sets (nine 8 x 8 pieces from these frames) and the
// colours of its pieces, for checks of drawn panels.
inline constexpr int IN_GAME_BOX_SET_A = 60;
inline constexpr int IN_GAME_BOX_SET_B = 69;
struct BoxColours {
    uint32_t highlight, light, mid, shadow, centre;  // from the outer edge inward
};
inline constexpr BoxColours BOX_A = {0xD0D8F0, 0xA0B0D0, 0x6070A0, 0x303848, 0x182848};
inline constexpr BoxColours BOX_B = {0xE0C0E0, 0xB090C0, 0x806090, 0x403048, 0x281830};
inline constexpr uint32_t PLAIN_FACE = 0x304060;
inline constexpr uint32_t SHADOW_PIECE = 0x101010;
inline constexpr uint32_t HOVER_OUTLINE = 0xFFE040;
inline constexpr uint32_t ARROW_COLOUR = 0xE0E0E0;
// The HUD's pictures: the mode and camera buttons (frames 84-91, 93) and the badge (82).
inline constexpr uint32_t HUD_BUTTON_FACE = 0x284878;
inline constexpr uint32_t HUD_BUTTON_LETTER = 0xF0F0F0;
inline constexpr uint32_t HUD_BADGE_FACE = 0x207040;

// Colours at known places of the pictures, for checks of what was presented.
inline constexpr uint32_t LEGAL_BACKGROUND = 0x102040;  // at (8, 8)
inline constexpr uint32_t LOADING_SKY_TOP = 0x4080D0;   // at (8, 0)
inline constexpr uint32_t LOGO_BACKGROUND = 0x000000;   // at (8, 8)
inline constexpr uint32_t LOGO_DISC = 0x20A040;         // at (320, 110)
// The front-end backdrop, dark and quiet where the shell and the screens write.
inline constexpr uint32_t BACK_COLOUR = 0x102818;          // at (300, 250)
inline constexpr uint32_t BACK_HISTORY_STRIP = 0x183828;   // at (120, 440): y 415-460
inline constexpr uint32_t BACK_ICON_COLUMN = 0x14301E;     // at (620, 200): from x 575
inline constexpr uint32_t BACK_TITLE_BAND = 0x1A3A2A;      // at (60, 20): the title's band
inline constexpr uint32_t PROMO_COLOUR = 0x603010;         // at (8, 8)
// The movies' own colours (tools/sampledata/movie_files.h).
inline constexpr uint32_t MOVIE_LOGO_BADGE = 0x3366CC;
inline constexpr uint32_t MOVIE_INTRO_SKY_TOP = 0x2858A8;  // row 0 of the intro at full light
inline constexpr uint32_t MOVIE_INTRO_TITLE = 0xF0C040;
inline constexpr uint32_t MOVIE_CREDITS_BACK = 0x000033;
inline constexpr uint32_t MOVIE_COIN = 0xCC9933;
