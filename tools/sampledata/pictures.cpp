#include "tools/sampledata/pictures.h"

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

void DrawInGameSpriteSheet(Canvas& sheet, const std::vector<SpriteFrameRecord>& frames)
{
    for (size_t i = 0; i < frames.size(); i++) {
        const SpriteFrameRecord& f = frames[i];
        const int w = f.right - f.left;
        const int h = f.bottom - f.top;
        uint32_t colour = 0x6080A0;
        if (i >= 10 && i <= 17)
            colour = 0xC0C0C0;  // view window frame
        else if (i >= 60 && i <= 68)
            colour = i == 64 ? 0x203050 : 0x8090B0;  // box set A, dark centre
        else if (i >= 69 && i <= 77)
            colour = i == 73 ? 0x302040 : 0xA080B0;  // box set B
        else if (i == 83)
            colour = 0x304060;  // plain box face
        else if (i == 104)
            colour = 0x101010;  // shadow
        FillRect(sheet, f.left, f.top, w, h, colour);
        if (w > 4 && h > 4 && !(i >= 60 && i <= 77) && i != 83 && i != 104)
            FillRect(sheet, f.left + 1, f.top + 1, w - 2, h - 2, colour - 0x202020);
    }
}
