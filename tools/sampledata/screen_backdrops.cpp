#include "tools/sampledata/screen_backdrops.h"

#include "tools/sampledata/control_sprites.h"
#include "tools/sampledata/pictures.h"

const char* const RECORD_LABELS[RECORD_LABEL_COUNT] = {
    "CHAMPIONSHIP SEASONS", "CHAMPIONSHIP EVENTS", "CHAMPIONSHIP WINS", "TOUR SEASONS",
    "TOUR EVENTS",          "TOUR WINS",           "SEASON MONEY",      "CAREER MONEY",
    "SCORING AVERAGE",      "BEST ROUND",          "LONGEST DRIVE",     "HOLES IN ONE",
};

namespace {

// A panel: the face inside an edge line, the whole rectangle (x, y, w, h).
void Panel(Canvas& c, int x, int y, int w, int h)
{
    FillRect(c, x, y, w, h, SCREEN_PANEL_EDGE);
    FillRect(c, x + 1, y + 1, w - 2, h - 2, SCREEN_PANEL_FACE);
}

// A line across a panel from edge to edge, at row y.
void Divider(Canvas& c, int x, int y, int w)
{
    FillRect(c, x + 1, y, w - 2, 1, SCREEN_PANEL_EDGE);
}

// The place of a picture: exactly (x, y, w, h) in the fill, with an edge line just outside,
// so the picture drawn there covers the fill and leaves the line.
void Slot(Canvas& c, int x, int y, int w, int h, uint32_t fill)
{
    FillRect(c, x - 1, y - 1, w + 2, h + 2, SCREEN_PANEL_EDGE);
    FillRect(c, x, y, w, h, fill);
}

// The clubs screen: the owner's name at (311, 81) centred; the club boxes in three columns
// of six from (144, 126), 120 apart and 22 down, the putter's at (384, 258), with the reset
// button at (496, 237); the spinner at (51, 194) over the count centred at x 85; the still
// or movie at (153, 289), the badge at (258, 300), the large picture at (299, 289) and the
// distance and description centred on x 269 at y 347 and 357.
Canvas ClubsBackdrop()
{
    Canvas c = FrontEndLayout();
    Panel(c, 231, 88, 160, 21);
    Panel(c, 134, 114, 424, 166);
    // The boxes draw only a ticked or a hovered tick: an unticked box is this one.
    for (int club = 0; club < 18; club++)
        DrawEmptyTickBox(c, 144 + (120 * (club / 6)), 126 + (22 * (club % 6)), SAMPLE_CONTROL_ARROW);
    DrawEmptyTickBox(c, 384, 258, SAMPLE_CONTROL_ARROW);
    Panel(c, 43, 186, 88, 108);
    Panel(c, 143, 283, 366, 87);
    Slot(c, 153, 289, 96, 54, SCREEN_SLOT);
    Slot(c, 299, 289, 200, 54, SCREEN_SLOT);
    return c;
}

// The golfer screen: its 3D preview window drawn on a plain stage, which the selectors at
// its sides and the name panel across its top stand on.
Canvas GolferBackdrop()
{
    Canvas c = FrontEndLayout();
    Slot(c, GOLFER_STAGE_X, GOLFER_STAGE_Y, GOLFER_STAGE_WIDTH, GOLFER_STAGE_HEIGHT, GOLFER_STAGE);
    return c;
}

// The records screen: the ranking list at (92, 90), 185 wide and 250 high, its down arrow
// at (166, 320) on a tab below the list's panel, clear of the score grid; the chosen
// golfer's card under the name centred at x 390 (y 109) and the twelve values; the badge's
// place at (502, 154); the score grid with its labels at x 273 and the columns centred at
// x 334 + 31c, rows at y 340 and 356.
Canvas RecordsBackdrop()
{
    Canvas c = FrontEndLayout();
    Panel(c, 158, 300, 52, 46);
    Panel(c, 86, 84, 197, 242);
    FillRect(c, 159, 325, 50, 1, SCREEN_PANEL_FACE);  // the tab opens into the list's panel

    Panel(c, 290, 114, 200, 205);
    Divider(c, 290, 139, 200);
    for (int k = 0; k < RECORD_LABEL_COUNT; k++)
        DrawSampleText(c, RECORD_LABEL_X, 162 + (13 * k) - GLYPH_ROWS, RECORD_LABELS[k], 1, SCREEN_LABEL);
    Panel(c, 496, 148, 48, 52);

    constexpr int GRID_X = 257, GRID_Y = 329, FIRST_COLUMN = 318, COLUMN = 31, COLUMNS = 6, ROW = 16;
    const int width = (FIRST_COLUMN + (COLUMN * COLUMNS) + 1) - GRID_X;
    Panel(c, GRID_X, GRID_Y, width, (2 * ROW) + 1);
    Divider(c, GRID_X, GRID_Y + ROW, width);
    for (int column = 0; column < COLUMNS; column++)
        FillRect(c, FIRST_COLUMN + (COLUMN * column), GRID_Y, 1, (2 * ROW) + 1, SCREEN_PANEL_EDGE);
    return c;
}

// The save screen: the file list at (81, 132), 185 wide with six rows; the name of the
// player file's golfer at (273, 143) and the spinner at (477, 143); the preview's frame
// (272, 173, 200 x 95) with its title centred at y 193 above a divider; the prompt's frame
// (146, 290, 350 x 80), its two lines at y 314 and 326 above a divider and the entry or
// the buttons below it.
Canvas SaveLoadBackdrop()
{
    Canvas c = FrontEndLayout();
    Panel(c, 75, 127, 194, 161);
    Panel(c, 272, 144, 200, 22);
    Panel(c, 475, 139, 82, 60);
    Panel(c, 272, 173, 200, 95);
    Divider(c, 272, 199, 200);
    // The prompt's frame starts a little below its area, clear of the list's panel.
    Panel(c, 146, 293, 350, 77);
    Divider(c, 146, 333, 350);
    return c;
}

}  // namespace

int IsScreenBackdrop(const std::string& name)
{
    return name == "CLUBSCRN" || name == "GOLFRSET" || name == "RECSCRN" || name == "SAVELOAD";
}

Canvas ScreenBackdrop(const std::string& name)
{
    if (name == "CLUBSCRN")
        return ClubsBackdrop();
    if (name == "GOLFRSET")
        return GolferBackdrop();
    if (name == "RECSCRN")
        return RecordsBackdrop();
    if (name == "SAVELOAD")
        return SaveLoadBackdrop();
    return FrontEndLayout();
}
