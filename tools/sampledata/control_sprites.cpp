#include "tools/sampledata/control_sprites.h"

#include "tools/sampledata/image_files.h"
#include "tools/sampledata/sprite_files.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

struct FramePicture {
    int width = 4;
    int height = 4;
    std::function<void(Canvas&)> draw;  // none: all colour key, a blank
};

using Frames = std::vector<FramePicture>;

constexpr int SHEET_WIDTH = 440;

// The frames packed in rows on one sheet, written as the set "gfx2\<name>" with its
// bitmap <name> at both depths.
int WriteControlSet(const std::string& install, const std::string& name, const Frames& frames, std::string* error)
{
    std::vector<SpriteFrameRecord> records;
    int x = 0, y = 0, rowHeight = 0;
    for (const FramePicture& f : frames) {
        if (x + f.width > SHEET_WIDTH) {
            x = 0;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        SpriteFrameRecord r;
        r.left = x;
        r.top = y;
        r.right = x + f.width;
        r.bottom = y + f.height;
        r.width = static_cast<uint16_t>(f.width);
        r.height = static_cast<uint16_t>(f.height);
        records.push_back(r);
        x += f.width + 1;
        if (f.height > rowHeight)
            rowHeight = f.height;
    }
    Canvas sheet = MakeCanvas(SHEET_WIDTH, y + rowHeight, 0);
    for (size_t i = 0; i < frames.size(); i++) {
        if (!frames[i].draw)
            continue;
        Canvas piece = MakeCanvas(frames[i].width, frames[i].height, 0);
        frames[i].draw(piece);
        Paste(sheet, piece, records[i].left, records[i].top);
    }
    if (!WritePictureAtBothDepths(install, name, sheet) ||
        !WriteBytes(InstallPath(install, "gfx2\\" + name + ".DSL"), BuildSpriteSetFile(records, {name}))) {
        if (error)
            *error = "cannot write the sprite set " + name;
        return 0;
    }
    return 1;
}

FramePicture Picture(int width, int height, std::function<void(Canvas&)> draw)
{
    return FramePicture{width, height, std::move(draw)};
}

// A face with a border line round it and its corner pixels left out.
void Button(Canvas& c, uint32_t face)
{
    FillRect(c, 0, 0, c.width, c.height, SAMPLE_CONTROL_BORDER);
    FillRect(c, 1, 1, c.width - 2, c.height - 2, face);
    for (int x : {0, c.width - 1})
        for (int y : {0, c.height - 1})
            FillRect(c, x, y, 1, 1, 0);
}

// A solid triangle pointing left, right, up or down, filling the box (x, y, w, h).
enum Pointing { LEFT, RIGHT, UP, DOWN };
void Triangle(Canvas& c, int x, int y, int w, int h, Pointing to, uint32_t colour)
{
    if (to == LEFT || to == RIGHT) {
        for (int i = 0; i < w; i++) {
            const int reach = ((i + 1) * h) / (2 * w);  // half height at column i from the tip
            const int column = to == LEFT ? x + i : x + w - 1 - i;
            FillRect(c, column, y + (h / 2) - reach, 1, (2 * reach) + (h % 2), colour);
        }
    } else {
        for (int j = 0; j < h; j++) {
            const int reach = ((j + 1) * w) / (2 * h);
            const int row = to == UP ? y + j : y + h - 1 - j;
            FillRect(c, x + (w / 2) - reach, row, (2 * reach) + (w % 2), 1, colour);
        }
    }
}

// An arrow button: a face with a triangle in the state's colour.
FramePicture ArrowButton(int w, int h, Pointing to, uint32_t colour)
{
    return Picture(w, h, [=](Canvas& c) {
        Button(c, SAMPLE_CONTROL_FACE);
        Triangle(c, (w / 2) - 5, (h / 2) - 4, 11, 8, to, colour);
    });
}

// The top or bottom of a list: a face band with border lines on three sides.
FramePicture ListEnd(int width, bool top)
{
    return Picture(width, 29, [=](Canvas& c) {
        FillRect(c, 0, 0, c.width, c.height, SAMPLE_CONTROL_BORDER);
        FillRect(c, 2, top ? 2 : 0, c.width - 4, c.height - 2, SAMPLE_CONTROL_FACE);
        FillRect(c, 2, top ? 26 : 0, c.width - 4, 3, SAMPLE_CONTROL_PANEL);
        FillRect(c, 0, top ? 0 : c.height - 1, 1, 1, 0);
        FillRect(c, c.width - 1, top ? 0 : c.height - 1, 1, 1, 0);
    });
}

// A text panel piece: the face between border lines at top and bottom, and at the left or
// right end for the end pieces.
FramePicture PanelPiece(int width, int side)
{
    return Picture(width, 21, [=](Canvas& c) {
        FillRect(c, 0, 0, c.width, c.height, SAMPLE_CONTROL_FACE);
        FillRect(c, 0, 0, c.width, 1, SAMPLE_CONTROL_BORDER);
        FillRect(c, 0, c.height - 1, c.width, 1, SAMPLE_CONTROL_BORDER);
        if (side != 0) {
            const int x = side < 0 ? 0 : c.width - 1;
            FillRect(c, x, 0, 1, c.height, SAMPLE_CONTROL_BORDER);
            FillRect(c, x, 0, 1, 1, 0);
            FillRect(c, x, c.height - 1, 1, 1, 0);
        }
    });
}

// The partner button: a disc with "VS" on it.
FramePicture PartnerButton(uint32_t face, uint32_t text)
{
    return Picture(41, 42, [=](Canvas& c) {
        FillEllipse(c, 20, 21, 20, 20, SAMPLE_CONTROL_BORDER);
        FillEllipse(c, 20, 21, 18, 18, face);
        DrawSampleText(c, 20 - (SampleTextWidth("VS", 2) / 2), 14, "VS", 2, text);
    });
}

Frames NameselFrames()
{
    Frames f(18);
    f[1] = ListEnd(279, true);
    f[5] = ListEnd(279, false);
    f[2] = ArrowButton(36, 19, UP, SAMPLE_CONTROL_PRESSED);
    f[3] = ArrowButton(36, 19, UP, SAMPLE_CONTROL_HOVER);
    f[4] = ArrowButton(36, 19, UP, SAMPLE_CONTROL_ARROW);
    f[7] = ArrowButton(36, 19, DOWN, SAMPLE_CONTROL_ARROW);
    f[8] = ArrowButton(36, 19, DOWN, SAMPLE_CONTROL_HOVER);
    f[9] = ArrowButton(36, 19, DOWN, SAMPLE_CONTROL_PRESSED);
    f[10] = PartnerButton(SAMPLE_CONTROL_FACE, SAMPLE_CONTROL_ARROW);
    f[11] = PartnerButton(SAMPLE_CONTROL_FACE, SAMPLE_CONTROL_HOVER);
    f[12] = PartnerButton(SAMPLE_CONTROL_PANEL, SAMPLE_CONTROL_PRESSED);
    f[13] = PanelPiece(12, -1);
    f[14] = PanelPiece(20, 0);
    f[15] = PanelPiece(12, 1);
    f[16] = ListEnd(428, true);
    f[17] = ListEnd(428, false);
    return f;
}

// A framed box piece: the panel colour with a border line 4 pixels in, turning down (or
// up) at the corners.
enum BoxPiece { EDGE, TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT };
FramePicture BoxFrame(BoxPiece piece)
{
    return Picture(10, 10, [=](Canvas& c) {
        FillRect(c, 0, 0, 10, 10, SAMPLE_CONTROL_PANEL);
        const bool left = piece == TOP_LEFT || piece == BOTTOM_LEFT;
        const bool top = piece == TOP_LEFT || piece == TOP_RIGHT;
        if (piece == EDGE) {
            FillRect(c, 0, 4, 10, 2, SAMPLE_CONTROL_BORDER);
            return;
        }
        FillRect(c, left ? 4 : 0, 4, 6, 2, SAMPLE_CONTROL_BORDER);
        FillRect(c, left ? 4 : 4, top ? 4 : 0, 2, 6, SAMPLE_CONTROL_BORDER);
    });
}

// The professional badge: a gold disc with "PRO".
FramePicture ProBadge()
{
    return Picture(36, 40, [](Canvas& c) {
        FillEllipse(c, 18, 20, 17, 19, SAMPLE_CONTROL_BORDER);
        FillEllipse(c, 18, 20, 14, 16, SAMPLE_CONTROL_FACE);
        DrawSampleText(c, 18 - (SampleTextWidth("PRO", 1) / 2), 16, "PRO", 1, SAMPLE_CONTROL_HOVER);
    });
}

Frames StatsFrames()
{
    Frames f(23);
    // The list arrows of the records and file lists: normal, pressed, hover.
    f[7] = ArrowButton(36, 19, UP, SAMPLE_CONTROL_ARROW);
    f[8] = ArrowButton(36, 19, UP, SAMPLE_CONTROL_PRESSED);
    f[9] = ArrowButton(36, 19, UP, SAMPLE_CONTROL_HOVER);
    f[10] = ArrowButton(36, 19, DOWN, SAMPLE_CONTROL_ARROW);
    f[11] = ArrowButton(36, 19, DOWN, SAMPLE_CONTROL_PRESSED);
    f[12] = ArrowButton(36, 19, DOWN, SAMPLE_CONTROL_HOVER);
    f[22] = ProBadge();
    f[2] = BoxFrame(TOP_LEFT);
    f[3] = BoxFrame(EDGE);
    f[4] = BoxFrame(TOP_RIGHT);
    f[5] = BoxFrame(BOTTOM_RIGHT);
    f[6] = BoxFrame(BOTTOM_LEFT);
    return f;
}

// The option selector's background: a label band on the face above a value band in the
// panel colour, framed; side -1 the left end, 0 a middle tile, 1 the right end.
FramePicture SelectorPiece(int width, int side)
{
    return Picture(width, 40, [=](Canvas& c) {
        FillRect(c, 0, 0, c.width, 20, SAMPLE_CONTROL_FACE);
        FillRect(c, 0, 20, c.width, 20, SAMPLE_CONTROL_PANEL);
        FillRect(c, 0, 0, c.width, 1, SAMPLE_CONTROL_BORDER);
        FillRect(c, 0, 20, c.width, 1, SAMPLE_CONTROL_BORDER);
        FillRect(c, 0, 39, c.width, 1, SAMPLE_CONTROL_BORDER);
        if (side != 0) {
            const int x = side < 0 ? 0 : c.width - 1;
            FillRect(c, x, 0, 1, 40, SAMPLE_CONTROL_BORDER);
            FillRect(c, x, 0, 1, 1, 0);
            FillRect(c, x, 39, 1, 1, 0);
        }
    });
}

FramePicture SmallArrow(Pointing to, uint32_t colour)
{
    return Picture(9, 10, [=](Canvas& c) { Triangle(c, 1, 0, 8, 10, to, colour); });
}

// A tick box: an outline square, with a tick when ticked.
FramePicture Tick(uint32_t outline, bool ticked, uint32_t mark)
{
    return Picture(TICK_BOX_WIDTH, TICK_BOX_HEIGHT, [=](Canvas& c) {
        DrawEmptyTickBox(c, 0, 0, outline);
        if (ticked) {
            for (int i = 0; i < 4; i++)
                FillRect(c, 3 + i, 8 + i, 2, 2, mark);
            for (int i = 0; i < 6; i++)
                FillRect(c, 7 + i, 10 - i, 2, 2, mark);
        }
    });
}

Frames MultiselFrames()
{
    Frames f(24);
    f[1] = SelectorPiece(29, -1);
    f[3] = SelectorPiece(56, 1);
    f[4] = SelectorPiece(20, 0);
    f[16] = SmallArrow(LEFT, SAMPLE_CONTROL_ARROW);
    f[17] = SmallArrow(RIGHT, SAMPLE_CONTROL_ARROW);
    f[7] = SmallArrow(LEFT, SAMPLE_CONTROL_HOVER);
    f[8] = SmallArrow(RIGHT, SAMPLE_CONTROL_HOVER);
    f[5] = SmallArrow(LEFT, SAMPLE_CONTROL_PRESSED);
    f[6] = SmallArrow(RIGHT, SAMPLE_CONTROL_PRESSED);
    f[14] = Tick(SAMPLE_CONTROL_HOVER, false, 0);
    f[15] = Tick(SAMPLE_CONTROL_ARROW, true, SAMPLE_CONTROL_ARROW);
    f[10] = Tick(SAMPLE_CONTROL_HOVER, true, SAMPLE_CONTROL_HOVER);
    // The filled check box: its left piece with the empty tick box, and its right end.
    f[18] = Picture(30, 21, [](Canvas& c) {
        FillRect(c, 0, 0, c.width, c.height, SAMPLE_CONTROL_PANEL);
        FillRect(c, 1, 2, 13, 13, SAMPLE_CONTROL_BORDER);
        FillRect(c, 2, 3, 11, 11, SAMPLE_CONTROL_PANEL);
    });
    f[20] = Picture(15, 21, [](Canvas& c) {
        FillRect(c, 0, 0, c.width, c.height, SAMPLE_CONTROL_PANEL);
        FillRect(c, c.width - 2, 0, 2, c.height, SAMPLE_CONTROL_BORDER);
    });
    // The slider: a caption band, the 111-pixel groove from (31, 26) and the two step
    // arrows where the slider's invisible arrow spots lie; its knob and its fill.
    f[21] = Picture(160, 45, [](Canvas& c) {
        FillRect(c, 0, 0, c.width, c.height, SAMPLE_CONTROL_PANEL);
        FillRect(c, 0, 0, c.width, 20, SAMPLE_CONTROL_FACE);
        FillRect(c, 0, 0, c.width, 1, SAMPLE_CONTROL_BORDER);
        FillRect(c, 0, 20, c.width, 1, SAMPLE_CONTROL_BORDER);
        FillRect(c, 0, 44, c.width, 1, SAMPLE_CONTROL_BORDER);
        FillRect(c, 0, 0, 1, c.height, SAMPLE_CONTROL_BORDER);
        FillRect(c, c.width - 1, 0, 1, c.height, SAMPLE_CONTROL_BORDER);
        FillRect(c, 31, 26, 111, 12, SAMPLE_CONTROL_BORDER);
        FillRect(c, 32, 27, 109, 10, 0);
        Triangle(c, 13, 27, 10, 12, LEFT, SAMPLE_CONTROL_ARROW);
        Triangle(c, 148, 27, 10, 12, RIGHT, SAMPLE_CONTROL_ARROW);
    });
    f[22] = Picture(12, 14, [](Canvas& c) {
        FillRect(c, 0, 0, c.width, c.height, SAMPLE_CONTROL_BORDER);
        FillRect(c, 2, 2, c.width - 4, c.height - 4, SAMPLE_CONTROL_HOVER);
    });
    f[23] = Picture(4, 10, [](Canvas& c) { FillRect(c, 0, 0, c.width, c.height, SAMPLE_CONTROL_PRESSED); });
    return f;
}

Frames PlayrnumFrames()
{
    Frames f(13);
    f[0] = Picture(48, 50, [](Canvas& c) {
        FillRect(c, 0, 0, c.width, c.height, SAMPLE_CONTROL_BORDER);
        FillRect(c, 2, 2, c.width - 4, c.height - 4, SAMPLE_CONTROL_PANEL);
        DrawSampleText(c, 5, 20, "NO.", 1, SAMPLE_CONTROL_ARROW);
    });
    const struct {
        int frame;
        Pointing to;
        uint32_t colour;
    } arrows[] = {
        {1, DOWN, SAMPLE_CONTROL_ARROW},  {3, DOWN, SAMPLE_CONTROL_PRESSED}, {5, DOWN, SAMPLE_CONTROL_HOVER}, {11, DOWN, SAMPLE_CONTROL_FOCUSED},
        {2, UP, SAMPLE_CONTROL_ARROW},    {4, UP, SAMPLE_CONTROL_PRESSED},   {6, UP, SAMPLE_CONTROL_HOVER},   {12, UP, SAMPLE_CONTROL_FOCUSED},
    };
    for (const auto& a : arrows)
        f[a.frame] = ArrowButton(26, 21, a.to, a.colour);
    for (int digit = 1; digit <= 4; digit++) {
        f[6 + digit] = Picture(20, 30, [digit](Canvas& c) {
            FillRect(c, 0, 0, c.width, c.height, SAMPLE_CONTROL_FACE);
            DrawSampleText(c, 10 - (SampleTextWidth(std::to_string(digit), 3) / 2), 4, std::to_string(digit), 3,
                           SAMPLE_CONTROL_ARROW);
        });
    }
    return f;
}

// The icon bar's pictures, one of its own for each button, drawn over the face in the
// ink colour in the top 21 rows of a 56-pixel-wide frame.
void Line(Canvas& c, int x0, int y0, int x1, int y1, int thickness, uint32_t ink)
{
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int k = 0; k <= steps; k++) {
        const int x = x0 + (steps ? ((x1 - x0) * k) / steps : 0);
        const int y = y0 + (steps ? ((y1 - y0) * k) / steps : 0);
        FillRect(c, x, y, thickness, thickness, ink);
    }
}

void DrawIconPicture(Canvas& c, int icon, uint32_t face, uint32_t ink)
{
    switch (icon) {
    case 0:  // swing: the arc of the club head over a ball on its tee
        FillEllipse(c, 28, 17, 14, 13, ink);
        FillEllipse(c, 28, 17, 12, 11, face);
        FillRect(c, 10, 17, 36, 14, face);
        FillEllipse(c, 42, 18, 2, 2, ink);
        FillRect(c, 42, 20, 1, 2, ink);
        break;
    case 1:  // weather: a cloud
        FillEllipse(c, 21, 14, 6, 5, ink);
        FillEllipse(c, 29, 10, 8, 7, ink);
        FillEllipse(c, 37, 14, 6, 5, ink);
        FillRect(c, 16, 14, 27, 5, ink);
        break;
    case 2:  // clubs: a shaft and its head
        Line(c, 36, 2, 27, 16, 2, ink);
        FillRect(c, 19, 16, 11, 4, ink);
        FillRect(c, 19, 15, 3, 1, ink);
        break;
    case 3:  // records: a trophy
        FillEllipse(c, 28, 6, 8, 6, ink);
        FillRect(c, 20, 2, 17, 4, ink);
        FillRect(c, 17, 3, 3, 5, ink);
        FillRect(c, 37, 3, 3, 5, ink);
        FillRect(c, 27, 11, 3, 5, ink);
        FillRect(c, 22, 16, 13, 4, ink);
        break;
    case 4:  // network: two machines and the line between them
        for (int x : {12, 33}) {
            FillRect(c, x, 4, 12, 9, ink);
            FillRect(c, x + 2, 6, 8, 5, face);
            FillRect(c, x + 4, 13, 4, 2, ink);
            FillRect(c, x + 1, 15, 10, 2, ink);
        }
        FillRect(c, 24, 8, 9, 1, ink);
        FillRect(c, 18, 18, 21, 1, ink);
        break;
    case 5:  // save: a disk
        FillRect(c, 20, 2, 17, 18, ink);
        FillRect(c, 23, 2, 11, 6, face);
        FillRect(c, 30, 3, 2, 4, ink);
        FillRect(c, 23, 12, 11, 6, face);
        break;
    case 6:  // audio: a speaker and its sound
        FillRect(c, 16, 8, 5, 6, ink);
        for (int k = 0; k < 6; k++)
            FillRect(c, 21 + k, 8 - k, 1, 6 + (2 * k), ink);
        for (int r : {4, 8}) {
            FillEllipse(c, 29, 11, r + 1, r + 2, ink);
            FillEllipse(c, 29, 11, r, r + 1, face);
        }
        FillRect(c, 16, 0, 14, 21, face);
        FillRect(c, 16, 8, 5, 6, ink);
        for (int k = 0; k < 6; k++)
            FillRect(c, 21 + k, 8 - k, 1, 6 + (2 * k), ink);
        break;
    case 7:  // display: a monitor on its stand
        FillRect(c, 17, 2, 22, 14, ink);
        FillRect(c, 19, 4, 18, 10, face);
        FillRect(c, 26, 16, 4, 2, ink);
        FillRect(c, 22, 18, 12, 2, ink);
        break;
    case 8:  // options: a check list
        for (int row = 0; row < 3; row++) {
            const int y = 2 + (6 * row);
            FillRect(c, 17, y, 5, 5, ink);
            FillRect(c, 18, y + 1, 3, 3, face);
            FillRect(c, 25, y + 2, 14, 2, ink);
        }
        Line(c, 18, 4, 19, 6, 1, ink);
        Line(c, 19, 6, 22, 1, 1, ink);
        break;
    case 9:  // golfer: a head in a cap
        FillEllipse(c, 28, 12, 6, 7, ink);
        FillEllipse(c, 28, 12, 4, 5, face);
        FillRect(c, 22, 3, 13, 4, ink);
        FillRect(c, 30, 6, 10, 2, ink);
        FillRect(c, 26, 12, 1, 1, ink);
        FillRect(c, 30, 12, 1, 1, ink);
        FillRect(c, 27, 15, 3, 1, ink);
        break;
    default:  // chat: a speech bubble
        FillEllipse(c, 28, 9, 13, 7, ink);
        FillEllipse(c, 28, 9, 11, 5, face);
        Line(c, 22, 15, 18, 20, 2, ink);
        FillRect(c, 22, 8, 12, 1, ink);
        FillRect(c, 22, 11, 8, 1, ink);
        break;
    }
}

// The icon bar: frame 0 unused, then for buttons 0-10 the normal (1-11), hover (12-22) and
// focused (23-33) looks, each its own picture over its word. The frames are 34 rows high:
// the bar's closest buttons (AUDIO and DISPLAY) stand 37 rows apart.
Frames OpticonFrames()
{
    static const char* const WORDS[11] = {"SWING", "WEATHER", "CLUBS", "RECORDS", "NETWORK", "SAVE",
                                          "AUDIO", "DISPLAY", "OPTIONS", "GOLFER", "CHAT"};
    Frames f(34);
    f[0] = Picture(4, 4, nullptr);
    const uint32_t faces[3] = {SAMPLE_ICON_NORMAL, SAMPLE_ICON_HOVER, SAMPLE_ICON_FOCUSED};
    for (int look = 0; look < 3; look++)
        for (int i = 0; i < 11; i++) {
            const uint32_t face = faces[look];
            const char* word = WORDS[i];
            f[static_cast<size_t>(1 + (11 * look) + i)] = Picture(56, 34, [face, word, i](Canvas& c) {
                FillRect(c, 0, 0, c.width, c.height, face);
                FillRect(c, 0, 0, c.width, 1, SAMPLE_CONTROL_BORDER);
                FillRect(c, 0, c.height - 1, c.width, 1, SAMPLE_CONTROL_BORDER);
                DrawIconPicture(c, i, face, SAMPLE_CONTROL_ARROW);
                FillRect(c, 0, 0, c.width, 1, SAMPLE_CONTROL_BORDER);
                DrawSampleText(c, (c.width - SampleTextWidth(word, 1)) / 2, 23, word, 1, SAMPLE_CONTROL_ARROW);
            });
        }
    return f;
}

// The history and title icons: game type (0), network guest (1), skins (2), course (3),
// a spare (4) and players (5), lit as 6-11.
Frames MficonsFrames()
{
    static const char* const WORDS[6] = {"GAME", "GUEST", "SKINS", "COURSE", "", "PLAYERS"};
    Frames f(12);
    for (int lit = 0; lit < 2; lit++)
        for (int i = 0; i < 6; i++) {
            const uint32_t face = lit ? SAMPLE_HISTORY_LIT : SAMPLE_HISTORY_ICON;
            const char* word = WORDS[i];
            f[static_cast<size_t>((6 * lit) + i)] = Picture(54, 35, [face, word](Canvas& c) {
                FillRect(c, 0, 0, c.width, c.height, face);
                FillRect(c, 0, 0, 1, c.height, SAMPLE_CONTROL_BORDER);
                FillRect(c, c.width - 1, 0, 1, c.height, SAMPLE_CONTROL_BORDER);
                DrawSampleText(c, (c.width - SampleTextWidth(word, 1)) / 2, 14, word, 1, SAMPLE_CONTROL_ARROW);
            });
        }
    return f;
}

}  // namespace

// The club pictures: 0-18 the stills of the clubs (a wood's round head, an iron's
// numbered blade, a wedge's letter, the putter's flat head), 19 the picture of no club,
// 20-38 the large pictures, 39-56 the badges of clubs 0-17.
constexpr uint32_t CLUB_STEEL = 0xB8C0C8;
constexpr uint32_t CLUB_WOOD = 0x7A4A22;
constexpr uint32_t CLUB_SKY = 0x1E3C28;

void ClubHead(Canvas& c, int club, int x, int y, int scale)
{
    const int w = 24 * scale, h = 12 * scale;
    FillRect(c, x + w - (2 * scale), y - (30 * scale), 2 * scale, 30 * scale, CLUB_STEEL);  // the shaft
    if (club < 6) {
        FillEllipse(c, x + (w / 2), y + (h / 2), w / 2, h / 2, CLUB_WOOD);
        DrawSampleText(c, x + (w / 2) - 3, y + (h / 2) - 3, std::to_string(club + 1), 1, SAMPLE_CONTROL_ARROW);
    } else if (club < 15) {
        FillRect(c, x, y, w, h, CLUB_STEEL);
        DrawSampleText(c, x + (w / 2) - 3, y + (h / 2) - 3, std::to_string(club - 5), 1, SAMPLE_CONTROL_PANEL);
    } else if (club < 18) {
        FillRect(c, x, y - (2 * scale), w, h + (4 * scale), CLUB_STEEL);
        DrawSampleText(c, x + (w / 2) - 3, y + (h / 2) - 3, std::string(1, "SPL"[club - 15]), 1,
                       SAMPLE_CONTROL_PANEL);
    } else {
        FillRect(c, x - (4 * scale), y + (h / 2), w + (4 * scale), h / 2, CLUB_STEEL);
    }
}

Frames ClubstilFrames()
{
    Frames f(57);
    for (int club = 0; club < 19; club++) {
        f[club] = Picture(96, 54, [club](Canvas& c) {
            FillRect(c, 0, 0, c.width, c.height, CLUB_SKY);
            ClubHead(c, club, 30, 32, 1);
        });
        f[20 + club] = Picture(200, 54, [club](Canvas& c) {
            FillRect(c, 0, 0, c.width, c.height, SAMPLE_CONTROL_PANEL);
            ClubHead(c, club, 76, 24, 2);
        });
        if (club < 18)
            f[39 + club] = Picture(36, 40, [club](Canvas& c) {
                FillEllipse(c, 18, 20, 17, 19, SAMPLE_CONTROL_BORDER);
                FillEllipse(c, 18, 20, 15, 17, SAMPLE_CONTROL_FACE);
                static const char* const SHORT[18] = {"1W", "2W", "3W", "4W", "5W", "6W", "1I", "2I", "3I",
                                                      "4I", "5I", "6I", "7I", "8I", "9I", "SW", "PW", "LW"};
                DrawSampleText(c, 18 - (SampleTextWidth(SHORT[club], 1) / 2), 16, SHORT[club], 1,
                               SAMPLE_CONTROL_ARROW);
            });
    }
    f[19] = Picture(200, 54, [](Canvas& c) {
        FillRect(c, 0, 0, c.width, c.height, SAMPLE_CONTROL_PANEL);
        DrawSampleText(c, 100 - (SampleTextWidth("CHOOSE A CLUB", 2) / 2), 20, "CHOOSE A CLUB", 2,
                       SAMPLE_CONTROL_ARROW);
    });
    return f;
}

void DrawEmptyTickBox(Canvas& c, int x, int y, uint32_t outline)
{
    FillRect(c, x + 1, y + 2, 13, 13, outline);
    FillRect(c, x + 2, y + 3, 11, 11, SAMPLE_CONTROL_PANEL);
}

int WriteControlSprites(const std::string& install, std::string* error)
{
    return WriteControlSet(install, "namesel", NameselFrames(), error) &&
           WriteControlSet(install, "stats", StatsFrames(), error) &&
           WriteControlSet(install, "multisel", MultiselFrames(), error) &&
           WriteControlSet(install, "playrnum", PlayrnumFrames(), error) &&
           WriteControlSet(install, "opticon", OpticonFrames(), error) &&
           WriteControlSet(install, "mficons", MficonsFrames(), error) &&
           WriteControlSet(install, "clubstil", ClubstilFrames(), error);
}
