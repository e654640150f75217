#include "tools/sampledata/pictures.h"

#include "tools/sampledata/screen_backdrops.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

void Centred(Canvas& c, int y, const std::string& text, int scale, uint32_t colour)
{
    DrawSampleText(c, (c.width - SampleTextWidth(text, scale)) / 2, y, text, scale, colour);
}

}  // namespace

Canvas LegalPicture()
{
    Canvas c = MakeCanvas(PICTURE_WIDTH, PICTURE_HEIGHT, LEGAL_BACKGROUND);
    FillRect(c, 40, 40, 560, 4, 0xC0A040);
    FillRect(c, 40, 436, 560, 4, 0xC0A040);
    Centred(c, 80, "QUARVEL GOLF 2", 5, 0xF0F0F0);
    Centred(c, 150, "Linux edition", 2, 0xC0C0C0);
    const char* lines[] = {
        "Copyright Tarnbeck Studios. All rights reserved.",
        "",
        "This program and its pictures, courses, texts and sounds",
        "are protected by copyright. Copying, hiring, lending or",
        "public performance without permission is prohibited.",
        "",
        "The courses of this edition are sample courses.",
    };
    int y = 210;
    for (const char* line : lines) {
        Centred(c, y, line, 2, 0xE0E0E0);
        y += 24;
    }
    Centred(c, 400, "Loading, please wait...", 2, 0xC0A040);
    return c;
}

Canvas LoadingPicture()
{
    Canvas c = MakeCanvas(PICTURE_WIDTH, PICTURE_HEIGHT, 0);
    FillGradient(c, 0, 0, PICTURE_WIDTH, 300, LOADING_SKY_TOP, 0xB0D8F0);
    FillEllipse(c, 520, 80, 36, 36, 0xFFF0A0);
    FillGradient(c, 0, 300, PICTURE_WIDTH, 180, 0x40A040, 0x206020);
    FillEllipse(c, 180, 330, 260, 50, 0x50B850);
    FillEllipse(c, 470, 360, 110, 24, 0x70D070);
    // The flag on the green.
    FillRect(c, 468, 250, 3, 110, 0xF0F0F0);
    FillRect(c, 471, 250, 34, 20, 0xE02020);
    FillEllipse(c, 469, 360, 6, 3, 0x101010);
    Centred(c, 410, "LOADING", 5, 0xFFFFFF);
    return c;
}

Canvas FrontEndLayout()
{
    Canvas c = MakeCanvas(PICTURE_WIDTH, PICTURE_HEIGHT, BACK_COLOUR);
    FillRect(c, 0, 10, 570, 40, BACK_TITLE_BAND);
    FillRect(c, 575, 0, PICTURE_WIDTH - 575, PICTURE_HEIGHT, BACK_ICON_COLUMN);
    FillRect(c, 0, 415, 570, 46, BACK_HISTORY_STRIP);
    return c;
}

Canvas FrontEndBackdrop(const char* name)
{
    if (IsScreenBackdrop(name))
        return ScreenBackdrop(name);
    Canvas c = FrontEndLayout();
    // No caption of its own: every part of the backdrop is some screen's place for a
    // control, the course logo, a title or the history.
    FillRect(c, 40, 300, 490, 1, 0x284838);
    return c;
}

Canvas PromoPicture()
{
    Canvas c = MakeCanvas(PICTURE_WIDTH, PICTURE_HEIGHT, PROMO_COLOUR);
    FillEllipse(c, 320, 220, 160, 120, 0xC08030);
    Centred(c, 200, "QUARVEL GOLF 2", 4, 0xFFF0D0);
    Centred(c, 260, "sample promotion", 2, 0xFFE0A0);
    return c;
}

Canvas DriverLogoPicture()
{
    Canvas c = MakeCanvas(PICTURE_WIDTH, PICTURE_HEIGHT, LOGO_BACKGROUND);
    FillEllipse(c, 320, 200, 120, 120, 0x106020);
    FillEllipse(c, 320, 200, 100, 100, LOGO_DISC);
    FillRect(c, 300, 150, 40, 100, 0xF0F0F0);
    FillRect(c, 270, 150, 100, 20, 0xF0F0F0);
    Centred(c, 360, "SCENE", 6, 0xF0F0F0);
    Centred(c, 420, "software renderer", 2, 0xA0A0A0);
    return c;
}

Canvas MousePointerPicture()
{
    Canvas c = MakeCanvas(12, 19, 0);
    // Rows of the arrow: o outline, w white body.
    const char* rows[] = {
        "o...........", "oo..........", "owo.........", "owwo........", "owwwo.......", "owwwwo......",
        "owwwwwo.....", "owwwwwwo....", "owwwwwwwo...", "owwwwwwwwo..", "owwwwwwwwwo.", "owwwwwwoooo.",
        "owwwowwo....", "owwoowwo....", "owo..owwo...", "oo...owwo...", "o.....owwo..", "......owwo..",
        ".......oo...",
    };
    for (int y = 0; y < 19; y++)
        for (int x = 0; x < 12; x++)
            if (rows[y][x] != '.')
                c.pixels[static_cast<size_t>(y) * 12 + x] = rows[y][x] == 'w' ? 0xFFFFFF : 0x333333;
    return c;
}

namespace {

// A bevelled piece of a box set: each pixel's colour by its distance from the piece's
// outer edges (none for the centre), light outside, dark toward the centre.
void BevelPiece(Canvas& sheet, const SpriteFrameRecord& f, int piece, const BoxColours& colours)
{
    const int w = f.right - f.left;
    const int h = f.bottom - f.top;
    const int row = piece / 3;  // 0 top, 1 middle, 2 bottom
    const int column = piece % 3;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            int depth = 99;
            if (row == 0)
                depth = std::min(depth, y);
            if (row == 2)
                depth = std::min(depth, h - 1 - y);
            if (column == 0)
                depth = std::min(depth, x);
            if (column == 2)
                depth = std::min(depth, w - 1 - x);
            const uint32_t colour = depth == 0   ? colours.highlight
                                    : depth == 1 ? colours.light
                                    : depth == 2 ? colours.mid
                                    : depth == 3 ? colours.shadow
                                                 : colours.centre;
            FillRect(sheet, f.left + x, f.top + y, 1, 1, colour);
        }
    }
}

// A triangle pointing up or down, w wide and h high, in the colour on black.
void Arrow(Canvas& sheet, const SpriteFrameRecord& f, bool up, uint32_t colour)
{
    const int w = f.right - f.left;
    const int h = f.bottom - f.top;
    for (int y = 0; y < h; y++) {
        const int fromTip = up ? y : h - 1 - y;
        const int half = ((fromTip + 1) * w) / (2 * h);
        FillRect(sheet, f.left + (w / 2) - half, f.top + y, 2 * half, 1, colour);
    }
}

constexpr uint32_t DIAL_FACE = 0x204020;
constexpr uint32_t DIAL_RING = 0xE0E0E0;
constexpr uint32_t DIAL_STRIP = 0x303030;

// An arrow pointing left or right across its frame.
void SideArrow(Canvas& sheet, const SpriteFrameRecord& f, bool left, uint32_t colour)
{
    const int w = f.right - f.left;
    const int h = f.bottom - f.top;
    for (int x = 0; x < w; x++) {
        const int fromTip = left ? x : w - 1 - x;
        const int half = ((fromTip + 1) * h) / (2 * w);
        FillRect(sheet, f.left + x, f.top + (h / 2) - half, 1, 2 * half, colour);
    }
}

// The wind dial: a compass ring with its four points in the left square, and a scale
// strip with a tick at each quarter on the right.
void WindDial(Canvas& sheet, const SpriteFrameRecord& f)
{
    const int h = f.bottom - f.top;
    const int w = f.right - f.left;
    FillRect(sheet, f.left, f.top, w, h, DIAL_FACE);
    const double r = (h / 2.0) - 1.5;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < h; ++x) {
            const double px = x - ((h - 1) / 2.0), py = y - ((h - 1) / 2.0);
            const double d = std::sqrt((px * px) + (py * py));
            if (std::fabs(d - r) < 0.8)
                FillRect(sheet, f.left + x, f.top + y, 1, 1, DIAL_RING);
        }
    }
    const int c = h / 2;
    FillRect(sheet, f.left + c - 1, f.top + 1, 2, 4, DIAL_RING);
    FillRect(sheet, f.left + c - 1, f.top + h - 5, 2, 4, DIAL_RING);
    FillRect(sheet, f.left + 1, f.top + c - 1, 4, 2, DIAL_RING);
    FillRect(sheet, f.left + h - 5, f.top + c - 1, 4, 2, DIAL_RING);
    FillRect(sheet, f.left + h, f.top, w - h, h, DIAL_STRIP);
    for (int k = 0; k <= 4; ++k)
        FillRect(sheet, f.left + h, f.top + (k * (h - 1)) / 4, (w - h) / 2, 1, DIAL_RING);
}

// The slide menu's tab: a rounded strip with a chevron pointing left.
void Tab(Canvas& sheet, const SpriteFrameRecord& f)
{
    const int w = f.right - f.left;
    const int h = f.bottom - f.top;
    FillRect(sheet, f.left + 1, f.top, w - 1, h, BOX_A.light);
    FillRect(sheet, f.left, f.top + 1, 1, h - 2, BOX_A.light);
    FillRect(sheet, f.left + 2, f.top + 2, w - 3, h - 4, BOX_A.centre);
    for (int k = 0; k < (h - 6) / 2; k++) {
        const int x = f.left + (w / 2) - (((h - 6) / 2) / 2) + std::abs(k - (((h - 6) / 2) / 2));
        FillRect(sheet, x, f.top + 3 + (2 * k), 2, 2, 0xFFE040);
    }
}

// The ground colours the display library shades each lie with.
constexpr uint32_t LIE_SHADES[16] = {
    0x4C8C3C, 0x3F7A32, 0x336628, 0x2E5FA8, 0x8CDC5C, 0x5AB446, 0xE0D096, 0xD8C486,
    0xCCB878, 0xC0AC6C, 0x62BC4A, 0x8A7A5A, 0x7A7A7A, 0x9A8A6A, 0x58B040, 0x505050,
};
constexpr uint32_t WINDOW_FRAME = 0xC0C0C0;
constexpr uint32_t DIGIT_INK = 0x202020;
constexpr uint32_t WIND_ARROW = 0xF0F0F0;

// The lie whose icon a frame is (frames 0..16), -2 for none; frame 0 shows water above
// the green, frame 1 the tee and the fairway.
int LieOfIcon(int frame)
{
    static const int LIES[17] = {-3, 5, 0, 1, 2, -2, -2, 7, 8, 9, -2, 14, 6, 11, 12, 13, 10};
    return frame >= 0 && frame <= 16 ? LIES[frame] : -2;
}

// A lie icon: a swatch of the lie's shade with a darker rim where it is big enough (the
// window frame's pieces among them stay plain swatches).
void LieIcon(Canvas& sheet, const SpriteFrameRecord& f, int lie)
{
    const int w = f.right - f.left, h = f.bottom - f.top;
    if (lie == -3) {
        FillRect(sheet, f.left, f.top, w, h / 2, LIE_SHADES[3]);
        FillRect(sheet, f.left, f.top + (h / 2), w, h - (h / 2), LIE_SHADES[4]);
        return;
    }
    const uint32_t shade = LIE_SHADES[lie & 15];
    FillRect(sheet, f.left, f.top, w, h, w >= 16 ? (shade >> 1) & 0x7F7F7F : shade);
    if (w >= 16)
        FillRect(sheet, f.left + 1, f.top + 1, w - 2, h - 2, shade);
}

void Digit(Canvas& sheet, const SpriteFrameRecord& f, int digit)
{
    FillRect(sheet, f.left, f.top, 8, 8, WINDOW_FRAME);
    const uint8_t* rows = SampleGlyphRows(static_cast<unsigned>('0' + digit));
    for (int y = 0; y < GLYPH_ROWS; ++y)
        for (int x = 0; x < GLYPH_COLUMNS; ++x)
            if (rows[y] & (0x10 >> x))
                FillRect(sheet, f.left + 1 + x, f.top + y, 1, 1, DIGIT_INK);
}

// An arrow turned k/32 of a turn clockwise from pointing up the screen.
void WindArrow(Canvas& sheet, const SpriteFrameRecord& f, int k)
{
    const double turn = (k * 2.0 * 3.14159265358979) / 32.0;
    const double c = std::cos(turn), s = std::sin(turn);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const double px = x - 7.5, py = y - 7.5;
            const double u = (px * c) + (py * s);
            const double v = (-px * s) + (py * c);
            const bool shaft = std::fabs(u) <= 1.0 && v >= -3.0 && v <= 7.0;
            const bool head = v >= -7.5 && v < -2.0 && std::fabs(u) <= (v + 7.5) * 0.9;
            if (shaft || head)
                FillRect(sheet, f.left + x, f.top + y, 1, 1, WIND_ARROW);
        }
    }
}

// A raised button with a "+" (plus) or a "-" on it.
void SignButton(Canvas& sheet, const SpriteFrameRecord& f, bool plus)
{
    const int w = f.right - f.left, h = f.bottom - f.top;
    FillRect(sheet, f.left, f.top, w, h, BOX_A.light);
    FillRect(sheet, f.left + 1, f.top + 1, w - 2, h - 2, PLAIN_FACE);
    FillRect(sheet, f.left + 3, f.top + (h / 2) - 1, w - 6, 2, ARROW_COLOUR);
    if (plus)
        FillRect(sheet, f.left + (w / 2) - 1, f.top + 2, 2, h - 4, ARROW_COLOUR);
}

// The track: a dark groove with light edges, keyed on both sides.
void Track(Canvas& sheet, const SpriteFrameRecord& f)
{
    const int w = f.right - f.left, h = f.bottom - f.top;
    FillRect(sheet, f.left, f.top, w, h, 0);
    FillRect(sheet, f.left + 1, f.top, w - 2, h, BOX_A.shadow);
    FillRect(sheet, f.left + 2, f.top, w - 4, h, 0x101010);
}

// The knob: a bright bar with a dark middle line.
void Knob(Canvas& sheet, const SpriteFrameRecord& f)
{
    const int w = f.right - f.left, h = f.bottom - f.top;
    FillRect(sheet, f.left, f.top, w, h, BOX_A.highlight);
    FillRect(sheet, f.left + 1, f.top + 1, w - 2, h - 2, 0xFFE040);
    FillRect(sheet, f.left + 2, f.top + (h / 2), w - 4, 1, 0x806000);
}

// A HUD button: a raised face with one large letter, and a bar at the left or right
// edge for the two spin states of the aim picture.
void ModePicture(Canvas& sheet, const SpriteFrameRecord& f, char letter, int spinBar)
{
    const int w = f.right - f.left, h = f.bottom - f.top;
    FillRect(sheet, f.left, f.top, w, h, BOX_A.light);
    FillRect(sheet, f.left + 1, f.top + 1, w - 2, h - 2, HUD_BUTTON_FACE);
    DrawSampleText(sheet, f.left + 3, f.top + 1, std::string(1, letter), 2, HUD_BUTTON_LETTER);
    if (spinBar != 0)
        FillRect(sheet, spinBar < 0 ? f.left + 1 : f.right - 3, f.top + 3, 2, h - 6, HOVER_OUTLINE);
}

// The hole badge: a green disc with a light rim, keyed round it.
void HoleBadge(Canvas& sheet, const SpriteFrameRecord& f)
{
    const int w = f.right - f.left, h = f.bottom - f.top;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const int dx = (2 * x) + 1 - w, dy = (2 * y) + 1 - h;
            const int d = (dx * dx) + (dy * dy);
            const int r = w * w;
            const uint32_t colour = d > r ? 0 : d > (r * 3) / 5 ? BOX_A.highlight : HUD_BADGE_FACE;
            FillRect(sheet, f.left + x, f.top + y, 1, 1, colour);
        }
}

}  // namespace

void DrawInGameSpriteSheet(Canvas& sheet, const std::vector<SpriteFrameRecord>& frames)
{
    for (size_t i = 0; i < frames.size(); i++) {
        const SpriteFrameRecord& f = frames[i];
        const int w = f.right - f.left;
        const int h = f.bottom - f.top;
        const int index = static_cast<int>(i);
        if (index >= 17 && index <= 26) {
            Digit(sheet, f, index - 17);
        } else if (index == 27) {
            DrawSampleText(sheet, f.left, f.top, "mph", 1, WIND_ARROW);
        } else if (index >= 28 && index <= 59) {
            WindArrow(sheet, f, index - 28);
        } else if (LieOfIcon(index) != -2) {
            LieIcon(sheet, f, LieOfIcon(index));
        } else if (index >= IN_GAME_BOX_SET_A && index < IN_GAME_BOX_SET_A + 9) {
            BevelPiece(sheet, f, index - IN_GAME_BOX_SET_A, BOX_A);
        } else if (index >= IN_GAME_BOX_SET_B && index < IN_GAME_BOX_SET_B + 9) {
            BevelPiece(sheet, f, index - IN_GAME_BOX_SET_B, BOX_B);
        } else if (index == 78 || index == 79) {
            Tab(sheet, f);
        } else if (index == 80 || index == 81) {
            Arrow(sheet, f, index == 80, ARROW_COLOUR);
        } else if (index == 98 || index == 99) {
            SideArrow(sheet, f, index == 98, ARROW_COLOUR);
        } else if (index == 94) {
            WindDial(sheet, f);
        } else if (index == 83) {
            FillRect(sheet, f.left, f.top, w, h, PLAIN_FACE);
        } else if (index == 82) {
            HoleBadge(sheet, f);
        } else if (index >= 84 && index <= 91) {
            // Camera, practice, take shot, aim with spin 2, aim, aim with spin 1, menu, watch.
            static const char LETTERS[] = "CPTAAAMW";
            const int spin = index == 87 ? 1 : index == 89 ? -1 : 0;
            ModePicture(sheet, f, LETTERS[index - 84], spin);
        } else if (index == 93) {
            ModePicture(sheet, f, 'V', 0);  // the camera button: the view of the last point
        } else if (index == 105) {
            FillRect(sheet, f.left, f.top, w, h, 0);  // the badge's overlay: all colour key
        } else if (index == 100 || index == 101) {
            SignButton(sheet, f, index == 100);
        } else if (index == 102) {
            Track(sheet, f);
        } else if (index == 103) {
            Knob(sheet, f);
        } else if (index == 95) {
            // The hover highlight: an outline, the colour key inside.
            FillRect(sheet, f.left, f.top, w, h, HOVER_OUTLINE);
            FillRect(sheet, f.left + 1, f.top + 1, w - 2, h - 2, 0);
        } else if (index == 104) {
            FillRect(sheet, f.left, f.top, w, h, SHADOW_PIECE);
        } else if (index == 106) {
            FillRect(sheet, f.left, f.top, w, h, 0);  // the default overlay: all colour key
        } else if (index >= 10 && index <= 17) {
            FillRect(sheet, f.left, f.top, w, h, 0xC0C0C0);  // view window frame
        } else {
            FillRect(sheet, f.left, f.top, w, h, 0x6080A0);
            if (w > 4 && h > 4)
                FillRect(sheet, f.left + 1, f.top + 1, w - 2, h - 2, 0x405f80);
        }
    }
}
