#include "ingame_ui/turn/hole_info_panel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/panel_text.h"
#include "ingame_ui/turn/distance_text.h"
#include "platform/fonts.h"
#include "platform/name_fitting.h"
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
    char name[GOLFER_NAME_SIZE + 1] = "";
    if (record.golfer < ROSTER_SIZE) {
        std::memcpy(name, GolferRoster[record.golfer].name, GOLFER_NAME_SIZE);
        name[GOLFER_NAME_SIZE] = '\0';
    }
    SelectGameFont(static_cast<int8_t>(-(font + 1)), 0, 0);
    DrawPanelText(AbbreviateName(name, static_cast<uint16_t>(std::max(0, c.nameWidth))), font, c.names, rowY,
                  TEXT_LEFT);
    char text[32];
    if (shotsLeft)
        std::snprintf(text, sizeof text, "%d", GameOptions.targetShots - record.strokes);
    else
        FormatDistance(record.distance, text, sizeof text);
    DrawPanelText(text, font, c.distance, rowY, TEXT_LEFT);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(record.strokes));
    DrawPanelText(text, font, c.strokes, rowY, TEXT_LEFT);
}

}  // namespace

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
    h = m.l2 + (4 * m.my);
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
    DrawFramedBox(x, y, w, h, static_cast<uint8_t>(flags & PANEL_STYLE_MASK));
    const PanelMetrics m = CurrentPanelMetrics();
    const int cx = PanelCentreX(this);
    DrawPanelText(InGameText(14, 24), 0, cx, y + m.to, TEXT_CENTRE);
    if (CompetitionState.PlayoffHoles != 0) {
        DrawPanelText(InGameText(14, 10), 4, cx, y + m.l2, TEXT_CENTRE);
    } else {
        char line[64];
        std::snprintf(line, sizeof line, "%s %d", InGameText(14, 8), HoleNumber + 1);
        DrawPanelText(line, 3, cx, y + m.l2, TEXT_CENTRE);
    }

    const int wDist = std::max(FontTextWidth(3, "999 yds"), FontTextWidth(3, InGameText(14, 9)));
    const int wStrokes = FontTextWidth(3, InGameText(14, 25));
    Columns c{};
    c.nameWidth = w - wDist - wStrokes - (4 * m.mx);
    c.names = x + m.mx;
    c.distance = x + w - m.mx - wDist;
    c.strokes = x + w - (2 * m.mx) - wDist - wStrokes;

    const int yH = y + m.l3;
    DrawPanelText(InGameText(9, GameType), 0, c.names, yH, TEXT_LEFT);
    DrawPanelText(InGameText(14, 25), 3, c.strokes, yH, TEXT_LEFT);
    const bool target = OnTargetCourse();
    DrawPanelText(target ? InGameText(36, 15) : InGameText(14, 9), 3, c.distance, yH, TEXT_LEFT);

    const int y0 = yH + (2 * m.my);
    const int k = HoleInfoListKind();
    const int players = ShownPlayers();
    if (k == 4 || k == 5) {
        DrawPanelText(InGameText(29, 21), 3, cx, yH + (4 * m.my), TEXT_CENTRE);
        const int rows[4] = {y0, y0 + m.my, y0 + (3 * m.my), y0 + (4 * m.my)};
        // Only the players the game has: a side may be short of its second player.
        for (int p = 0; p < 4 && p < players; ++p)
            DrawPlayerRow(p, rows[p], c, false);
    } else if (k >= 1 && k <= 3) {
        if (k == 2)
            DrawPanelText(InGameText(29, 21), 3, cx, yH + (3 * m.my), TEXT_CENTRE);
        for (int p = 0; p < 2 && p < players; ++p)
            DrawPlayerRow(p, y0 + (p * 2 * m.my), c, false);
    } else {
        for (int p = 0; p < players; ++p)
            DrawPlayerRow(p, y0 + (p * m.my), c, target);
    }
    PanelDrawWidgets(this);
}
