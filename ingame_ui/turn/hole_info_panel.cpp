/*
 * Lays out and draws a box with a title, column headings and one row per player. Open picks the
 * height from the list kind, and Draw asks for the kind again each frame to place the rows, so a
 * change to the row offsets in Draw needs the matching height in Open. Column positions are worked
 * out once per Draw and passed to DrawPlayerRow, which reads the roster and player globals itself.
 */
#include "ingame_ui/turn/hole_info_panel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/panel_layout.h"
#include "ingame_ui/turn/distance_text.h"
#include "platform/display/fonts.h"
#include "platform/text/name_fitting.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/target_stats.h"
#include "simulation/course/course_list.h"

namespace {

bool OnTargetCourse()
{
    return TargetStatsHolder && *TargetStatsHolder;
}

// Bounds the count before it serves as a loop limit over Players or as a number of lines in the
// box height.
int ShownPlayers()
{
    return std::clamp<int>(PlayerCount, 0, MAX_PLAYERS);
}

struct Columns {
    int names, distance, strokes, nameWidth;
};

void DrawPlayerRow(int player, int rowY, const Columns& c, bool shotsLeft)
{
    const PlayerRecord& record = Players[player];
    const int font = player == CurrentPlayer ? 5 : 3;
    // One byte longer than the roster field, so a name that fills the field still gets a
    // terminator. A golfer number outside the roster leaves the name empty, and the rest of the
    // row is still drawn.
    char name[GOLFER_NAME_SIZE + 1] = "";
    if (record.golfer < ROSTER_SIZE) {
        std::memcpy(name, GolferRoster[record.golfer].name, GOLFER_NAME_SIZE);
        name[GOLFER_NAME_SIZE] = '\0';
    }
    // The name is fitted in the font it is drawn in.
    UseGameFont(font);
    PrintIn(font, ALIGN_LEFT, AbbreviateName(name, static_cast<uint16_t>(std::max(0, c.nameWidth))), c.names, rowY);
    char text[32];
    if (shotsLeft)
        std::snprintf(text, sizeof text, "%d", GameOptions.targetShots - record.strokes);
    else
        FormatDistance(record.distance, text, sizeof text);
    PrintIn(font, ALIGN_LEFT, text, c.distance, rowY);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(record.strokes));
    PrintIn(font, ALIGN_LEFT, text, c.strokes, rowY);
}

}  // namespace

// Open and Draw both branch on this value, so they agree on the layout as long as GameType and
// PlayerCount stay the same between them.
int HoleInfoListKind()
{
    if ((GameType == GameTypeStrokePlay || GameType == GameTypeSkins) && PlayerCount != 2)
        return 0;
    return GameType;
}

void HoleInfoPanel::Open()
{
    PanelInit(this);
    const PanelMetrics m = CurrentPanelMetrics();
    const int k = HoleInfoListKind();
    w = 22 * m.mx;
    // One line more than the rows take: PanelAddNormalButton puts the button on the
    // box's bottom edge, which without it lies on the last player's row.
    h = m.l2 + (5 * m.my);
    if (k >= 1 && k <= 3)
        h += 3 * m.my;
    else if (k == 4 || k == 5)
        h += 5 * m.my;
    else
        h += ShownPlayers() * m.my;
    PanelFitToScreen(this);
    PanelAddNormalButton(this);
}

void HoleInfoPanel::Draw()
{
    DrawPanelBox(this);
    const PanelMetrics m = CurrentPanelMetrics();
    const int cx = PanelCentreX(this);
    PrintIn(0, ALIGN_CENTRE, InGameText(14, 24), cx, y + m.to);
    if (CompetitionState.PlayoffHoles != 0) {
        PrintIn(4, ALIGN_CENTRE, InGameText(14, 10), cx, y + m.l2);
    } else {
        char line[64];
        std::snprintf(line, sizeof line, "%s %d", InGameText(14, 8), HoleNumber + 1);
        PrintIn(3, ALIGN_CENTRE, line, cx, y + m.l2);
    }

    const int wDist = std::max(TextWidthIn(3, "999 yds"), TextWidthIn(3, InGameText(14, 9)));
    const int wStrokes = TextWidthIn(3, InGameText(14, 25));
    Columns c{};
    // The four margins are the left edge, the gap before the strokes, the gap before the distance
    // and the right edge. In a narrow box the result can fall below zero, which DrawPlayerRow
    // raises to 0.
    c.nameWidth = w - wDist - wStrokes - (4 * m.mx);
    c.names = x + m.mx;
    c.distance = x + w - m.mx - wDist;
    c.strokes = x + w - (2 * m.mx) - wDist - wStrokes;

    const int yH = y + m.l3;
    PrintIn(0, ALIGN_LEFT, InGameText(9, GameType), c.names, yH);
    PrintIn(3, ALIGN_LEFT, InGameText(14, 25), c.strokes, yH);
    const bool target = OnTargetCourse();
    PrintIn(3, ALIGN_LEFT, target ? InGameText(36, 15) : InGameText(14, 9), c.distance, yH);

    const int y0 = yH + (2 * m.my);
    const int k = HoleInfoListKind();
    const int players = ShownPlayers();
    if (k == 4 || k == 5) {
        PrintIn(3, ALIGN_CENTRE, InGameText(29, 21), cx, yH + (4 * m.my));
        const int rows[4] = {y0, y0 + m.my, y0 + (3 * m.my), y0 + (4 * m.my)};
        // Only the players the game has: a side may be short of its second player.
        for (int p = 0; p < 4 && p < players; ++p)
            DrawPlayerRow(p, rows[p], c, false);
    } else if (k >= 1 && k <= 3) {
        if (k == 2)
            PrintIn(3, ALIGN_CENTRE, InGameText(29, 21), cx, yH + (3 * m.my));
        for (int p = 0; p < 2 && p < players; ++p)
            DrawPlayerRow(p, y0 + (p * 2 * m.my), c, false);
    } else {
        for (int p = 0; p < players; ++p)
            DrawPlayerRow(p, y0 + (p * m.my), c, target);
    }
    PanelDrawWidgets(this);
}
