/*
 * Builds and draws the panels that announce how a hole-by-hole match, a round or a competition
 * ended. Open turns the session's scores, hole number and winner into finished texts, measures
 * them and sizes the panel; Draw prints from those texts and measurements, so Open must have run
 * first. The match-play and pairs panels share one wording routine, which consumes the play-off
 * flag as it reads it. That is why the wording is made once in Open and not while drawing.
 */
#include "ingame_ui/boards/result_panels.h"

#include <cstdlib>

#include "ingame_ui/boards/board_data.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/panel_layout.h"
#include "platform/text/name_fitting.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/stroke_rules.h"
#include "simulation/course/course_list.h"

namespace {

int TO() { return UiLayout[TitleOffset]; }
int L2() { return UiLayout[LineTwoOffset]; }
int L3() { return UiLayout[LineThreeOffset]; }
int MX() { return UiLayout[TextMarginX]; }
int MY() { return UiLayout[TextMarginY]; }

int Max(int a, int b)
{
    return a > b ? a : b;
}

// Clamps the session's count to 0..MAX_PLAYERS, so loops over it stay inside the player table.
int Players_()
{
    return PlayerCount < 0 ? 0 : (PlayerCount > MAX_PLAYERS ? MAX_PLAYERS : PlayerCount);
}

// The score of player i; 0 for a player outside the session.
int ScoreOf(int player)
{
    return player >= 0 && player < Players_() ? Players[player].score : 0;
}

const char* PlayerName(int player)
{
    return BoardGolferName(BoardPlayerGolfer(player));
}

void ShortNameAt(int alignment, const char* name, int maxWidth, int x, int y)
{
    UseGameFont(3);
    // A negative width is raised to 0 before the cast; as a 16-bit unsigned value, -1 would become
    // 65535 and count as ample room.
    const char* fitted = AbbreviateName(name, static_cast<uint16_t>(maxWidth < 0 ? 0 : maxWidth));
    PrintIn(3, alignment, fitted, x, y);
}

}  // namespace

// Words the end of a match won by d. A decided play-off has its own wording and ignores d;
// otherwise the margin stands alone when the last hole has been passed, or is given with the holes
// left. The two margin texts serve as the format strings, so 28/13 must take one integer and 28/14
// two.
void FinalMatchWording(char* buffer, int size, int d)
{
    const size_t n = static_cast<size_t>(size);
    if (CompetitionState.PlayoffDecided) {
        // Worded once: the next result panel words the margin.
        CompetitionState.PlayoffDecided = 0;
        FormatInto(buffer, n, "%s %s", InGameText(23, 1), InGameText(29, 10));
        return;
    }
    const bool frontNine = NineSelection == 1;
    // HoleNumber counts from 0, so 18 holes are over above 17 and the front nine above 8. With
    // HoleNumber 16 and d 3 on the full course, the second text gets 3 and 18 - 16 = 2; on the
    // front nine, HoleNumber 7 also leaves 2.
    const bool over = HoleNumber > 17 || (frontNine && HoleNumber > 8);
    if (over)
        FormatInto(buffer, n, InGameText(28, 13), d);
    else
        FormatInto(buffer, n, InGameText(28, 14), d, (frontNine ? 9 : 18) - HoleNumber);
}

// ---- Match result

void MatchResultPanelInit(MatchResultPanel* panel, int winner)
{
    // Anything other than 1 counts as player 0, so 1 - winner is always the other of the two. To
    // be called before Open, which reads the winner.
    panel->winner = winner == 1 ? 1 : 0;
}

void MatchResultPanel::Open()
{
    PanelInit(this);
    title = InGameText(29, 20);
    winnerName = PlayerName(winner);
    loserName = PlayerName(1 - winner);
    const int d = ScoreOf(winner) - ScoreOf(1 - winner);
    char result[RESULT_TEXT_SIZE];
    // Here the holes left are counted from 17, not from 18 as in FinalMatchWording: HoleNumber 14
    // with a lead of 4 gives 4 and 3.
    if (d <= 2 && HoleNumber >= 17)
        FormatInto(result, sizeof result, InGameText(28, 13), d);
    else
        FormatInto(result, sizeof result, InGameText(28, 14), d, 17 - HoleNumber);
    // The space is part of the text, on the side that touches the name: before the winner's
    // result, after the loser's wording. The measured widths thus already include the gap.
    FormatInto(winnerText, sizeof winnerText, " %s", result);
    FormatInto(loserText, sizeof loserText, "%s ", InGameText(28, 16));
    const int first = TextWidthIn(3, winnerName) + TextWidthIn(3, winnerText);
    const int second = TextWidthIn(3, loserName) + TextWidthIn(3, loserText);
    w = Max(TextWidthIn(0, title), Max(first, second)) + (2 * MX());
    // Two and a half text rows below the second line's offset; the fraction is cut off.
    h = static_cast<int>(L2() + (2.5 * MY()));
    PanelFitToScreen(this);
    PanelAddNormalButton(this);
}

void MatchResultPanel::Draw()
{
    DrawPanelBox(this);
    const int cx = PanelCentreX(this);
    PrintIn(0, ALIGN_CENTRE, title, cx, y + TO());
    const int inner = w - (2 * MX());
    struct Line {
        const char* name;
        const char* text;
        bool nameFirst;
        int y;
    } const lines[] = {{winnerName, winnerText, true, y + L2()}, {loserName, loserText, false, y + L2() + MY()}};
    for (const Line& line : lines) {
        const int textW = TextWidthIn(3, line.text);
        int nameW = TextWidthIn(3, line.name);
        // Only the name gives way when a line is too wide; the result text keeps its full width.
        // With 200 inside, a text of 80 and a name of 150, the name is abbreviated to 120 and the
        // line fills the 200.
        if (nameW + textW > inner)
            nameW = inner - textW;
        const int total = nameW + textW;
        // Name and text are pushed to opposite ends of a centred span of their joint width, so
        // they meet in the middle. The loser's line is mirrored, with its text first.
        if (line.nameFirst) {
            ShortNameAt(ALIGN_LEFT, line.name, nameW, cx - (total / 2), line.y);
            PrintIn(3, ALIGN_RIGHT, line.text, cx + (total / 2), line.y);
        } else {
            PrintIn(3, ALIGN_LEFT, line.text, cx - (total / 2), line.y);
            ShortNameAt(ALIGN_RIGHT, line.name, nameW, cx + (total / 2), line.y);
        }
    }
    PanelDrawWidgets(this);
}

// ---- Score result

void ScoreResultPanel::Open()
{
    PanelInit(this);
    const int count = Players_();
    // One row per player below the heading offset.
    h = L3() + (count * MY());
    w = TextWidthIn(0, InGameText(29, 6));
    const bool skins = GameType == GameTypeSkins;
    nameWidth = moneyWidth = scoreWidth = 0;
    for (int i = 0; i < count; ++i) {
        const PlayerRecord& p = Players[i];
        const int golfer = BoardPlayerGolfer(i);
        moneyText[i][0] = '\0';
        if (skins)
            FormatInto(moneyText[i], RESULT_ROW_SIZE, " $%ld", static_cast<long>(p.skinsMoney));
        char suffix[RESULT_ROW_SIZE] = "";
        if (!skins) {
            const int handicap = BoardGolferValid(golfer) ? GolferRoster[golfer].handicap : 0;
            // The net score is the score less the handicap: +4 with a handicap of 12 gives -8, and
            // the row reads "+4 (-8)". Gross and net are replaced by the even word separately,
            // each when it is 0.
            const int net = p.score - handicap;
            if (net == 0)
                FormatInto(suffix, sizeof suffix, " (%s)", InGameText(23, 0));
            else
                FormatInto(suffix, sizeof suffix, " (%+d)", net);
        }
        if (p.score == 0)
            FormatInto(scoreText[i], RESULT_ROW_SIZE, "%s%s", InGameText(23, 0), suffix);
        else
            FormatInto(scoreText[i], RESULT_ROW_SIZE, "%+d%s", p.score, suffix);
        nameWidth = Max(nameWidth, TextWidthIn(3, BoardGolferName(golfer)));
        moneyWidth = Max(moneyWidth, TextWidthIn(3, moneyText[i]));
        scoreWidth = Max(scoreWidth, TextWidthIn(3, scoreText[i]));
    }
    // The column that is not shown gets width 0, so the sums here and in Draw can add both widths
    // in either kind of game. The score column is also made wide enough for its heading.
    if (!skins) {
        scoreWidth = Max(scoreWidth, TextWidthIn(3, InGameText(29, 7)));
        moneyWidth = 0;
    } else {
        scoreWidth = 0;
    }
    w = Max(w, nameWidth + moneyWidth + scoreWidth) + (3 * MX());
    PanelFitToScreen(this);
    PanelAddNormalButton(this);
}

void ScoreResultPanel::Draw()
{
    DrawPanelBox(this);
    PrintIn(0, ALIGN_CENTRE, InGameText(29, 6), PanelCentreX(this), y + TO());
    const bool skins = GameType == GameTypeSkins;
    if (!skins)
        PrintIn(3, ALIGN_RIGHT, InGameText(29, 7), x + w - MX(), y + L2());
    // Undoes the width sum made in Open: the names get at least their measured width unless the
    // fit narrowed the panel, and ShortNameAt then abbreviates them.
    const int nameW = w - moneyWidth - scoreWidth - (3 * MX());
    for (int i = 0; i < Players_(); ++i) {
        const int rowY = y + L3() + (i * MY());
        ShortNameAt(ALIGN_LEFT, PlayerName(i), nameW, x + MX(), rowY);
        PrintIn(3, ALIGN_RIGHT, skins ? moneyText[i] : scoreText[i], x + w - MX(), rowY);
    }
    PanelDrawWidgets(this);
}

// ---- Match play result

void MatchPlayResultPanel::Open()
{
    PanelInit(this);
    FormatInto(title, sizeof title, "%s", InGameText(29, 6));
    line1[0] = line2[0] = '\0';
    // Any winner value other than player 0 or 1 is taken as a halved match.
    halved = HoleWinner != 0 && HoleWinner != 1;
    if (!halved) {
        const int winner = HoleWinner;
        char result[RESULT_TEXT_SIZE];
        // The margin is made positive, as the winner may be either player. This call also clears a
        // set play-off flag.
        FinalMatchWording(result, sizeof result, std::abs(ScoreOf(0) - ScoreOf(1)));
        FormatInto(line1, sizeof line1, "%s %s", PlayerName(winner), result);
        // The text is itself the format string and must take exactly one name.
        FormatInto(line2, sizeof line2, InGameText(28, 15), PlayerName(1 - winner));
    } else {
        FormatInto(line1, sizeof line1, "%s", PlayerName(0));
        FormatInto(line2, sizeof line2, "%s", PlayerName(1));
    }
    h = L3() + (3 * MY());
    w = Max(Max(TextWidthIn(0, title), TextWidthIn(3, line1)), Max(TextWidthIn(3, line2), TextWidthIn(3, InGameText(29, 12)))) +
        (2 * MX());
    PanelFitToScreen(this);
    PanelAddNormalButton(this);
}

void MatchPlayResultPanel::Draw()
{
    DrawPanelBox(this);
    const int cx = PanelCentreX(this);
    PrintIn(0, ALIGN_CENTRE, title, cx, y + TO());
    PrintIn(3, ALIGN_CENTRE, line1, cx, y + L3());
    // The second line stays two rows below the first in both cases; the row between them is filled
    // only when the match was halved.
    PrintIn(3, ALIGN_CENTRE, line2, cx, y + L3() + (2 * MY()));
    if (halved)
        PrintIn(3, ALIGN_CENTRE, InGameText(29, 12), cx, y + L3() + MY());
    PanelDrawWidgets(this);
}

// ---- Pairs result

void PairsResultPanel::Open()
{
    PanelInit(this);
    FormatInto(title, sizeof title, "%s", InGameText(29, 6));
    name1[0] = name2[0] = resultText[0] = middleText[0] = name3[0] = name4[0] = runnersUpText[0] = '\0';
    // One row per winning player: the winner, the partner, then the opposing pair. Players 0 and 1
    // are one side, 2 and 3 the other, so winner 3 lists 3, 2, 0, 1. Without a winner the first
    // row serves, which keeps the players in order.
    static const int ORDER[4][4] = {{0, 1, 2, 3}, {1, 0, 2, 3}, {2, 3, 0, 1}, {3, 2, 0, 1}};
    const bool won = HoleWinner >= 0 && HoleWinner <= 3;
    const int* order = won ? ORDER[HoleWinner] : ORDER[0];
    FormatInto(name1, sizeof name1, "%s", PlayerName(order[0]));
    FormatInto(name2, sizeof name2, "%s", PlayerName(order[1]));
    FormatInto(name3, sizeof name3, "%s", PlayerName(order[2]));
    FormatInto(name4, sizeof name4, "%s", PlayerName(order[3]));
    if (won) {
        // The margin compares player 0 with player 2, the first of each side, whichever of the
        // four won.
        FinalMatchWording(resultText, sizeof resultText, std::abs(ScoreOf(0) - ScoreOf(2)));
        FormatInto(runnersUpText, sizeof runnersUpText, "%s", InGameText(28, 16));
    } else {
        // This text is also the sign of a halved match: Draw chooses its layout by whether it is
        // empty.
        FormatInto(middleText, sizeof middleText, "%s", InGameText(29, 12));
    }
    const int wResult = TextWidthIn(3, resultText);
    const int wRunners = TextWidthIn(3, runnersUpText);
    int widest = TextWidthIn(0, title);
    widest = Max(widest, TextWidthIn(3, middleText));
    // Each name is measured together with the text beside it and one margin between them, so the
    // wider of the two sides sets the width.
    widest = Max(widest, TextWidthIn(3, name1) + wResult + MX());
    widest = Max(widest, TextWidthIn(3, name2) + wResult + MX());
    widest = Max(widest, TextWidthIn(3, name3) + wRunners + MX());
    widest = Max(widest, TextWidthIn(3, name4) + wRunners + MX());
    h = L3() + (5 * MY());
    w = widest + (2 * MX());
    PanelFitToScreen(this);
    PanelAddNormalButton(this);
}

void PairsResultPanel::Draw()
{
    DrawPanelBox(this);
    const int cx = PanelCentreX(this);
    PrintIn(0, ALIGN_CENTRE, title, cx, y + TO());
    const int top = y + L3();
    if (middleText[0] == '\0') {
        const int wResult = TextWidthIn(3, resultText);
        const int nameW = Max(TextWidthIn(3, name1), TextWidthIn(3, name2));
        const int total = nameW + wResult + MX();
        // Name column, gap and result are centred as one block. With names 100 wide, a result of
        // 60 and a margin of 10, the block is 170: the result starts at cx + 25 and the names end
        // at cx + 15.
        const int xr = cx + (total / 2) - wResult;
        // Half a row down puts the result level with the middle of the two names beside it; the
        // runners-up below use 3.5 in the same way between rows 3 and 4.
        PrintIn(3, ALIGN_LEFT, resultText, xr, static_cast<int>(top + (0.5 * MY())));
        PrintIn(3, ALIGN_RIGHT, name1, xr - MX(), top);
        PrintIn(3, ALIGN_RIGHT, name2, xr - MX(), top + MY());
        const int wRunners = TextWidthIn(3, runnersUpText);
        const int nameW2 = Max(TextWidthIn(3, name3), TextWidthIn(3, name4));
        const int total2 = nameW2 + wRunners + MX();
        const int xl = cx - (total2 / 2);
        PrintIn(3, ALIGN_LEFT, runnersUpText, xl, static_cast<int>(top + (3.5 * MY())));
        // The runners-up mirror the winners, with the wording on the left and the names aligned
        // left after it.
        PrintIn(3, ALIGN_LEFT, name3, xl + wRunners + MX(), top + (3 * MY()));
        PrintIn(3, ALIGN_LEFT, name4, xl + wRunners + MX(), top + (4 * MY()));
    } else {
        // The null entry holds the middle row for the halved text, between the two sides' names.
        const char* const names[] = {name1, name2, nullptr, name3, name4};
        for (int i = 0; i < 5; ++i) {
            if (names[i])
                ShortNameAt(ALIGN_CENTRE, names[i], w - MX(), cx, top + (i * MY()));
            else
                PrintIn(3, ALIGN_CENTRE, middleText, cx, top + (i * MY()));
        }
    }
    PanelDrawWidgets(this);
}

// ---- Day completed, competition over

void DayCompletedPanel::Open()
{
    PanelInit(this);
    // The tour's match play has its own wording. The chosen pointer is kept, so Draw prints the
    // same text that was measured here.
    text = InGameText(29, TourMode && GameType == GameTypeMatchPlay ? 5 : 3);
    h = LineOf(0) + MY();
    w = TextWidthIn(0, text) + (2 * MX());
    PanelFitToScreen(this);
    PanelAddNormalButton(this);
}

void DayCompletedPanel::Draw()
{
    DrawPanelBox(this);
    PrintIn(0, ALIGN_CENTRE, text, PanelCentreX(this), y + LineOf(0));
    PanelDrawWidgets(this);
}

void CompetitionOverPanel::Open()
{
    PanelInit(this);
    const int line = LineOf(0);
    // Room for two title-font lines and a bottom margin; Draw steps by the same line height, so
    // the two must change together.
    h = (2 * line) + MY();
    w = Max(TextWidthIn(0, InGameText(29, 4)), TextWidthIn(0, InGameText(29, 23))) + (2 * MX());
    PanelFitToScreen(this);
    PanelAddNormalButton(this);
}

void CompetitionOverPanel::Draw()
{
    DrawPanelBox(this);
    const int line = LineOf(0);
    PrintIn(0, ALIGN_CENTRE, InGameText(29, 4), PanelCentreX(this), y + line);
    PrintIn(0, ALIGN_CENTRE, InGameText(29, 23), PanelCentreX(this), y + (2 * line));
    PanelDrawWidgets(this);
}
