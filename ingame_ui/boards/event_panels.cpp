/*
 * Fills three competition boards from the session's field, leaderboard and round, and draws their
 * titles and headings around them. Each Open follows the same path: create the board, write the
 * rows, make the lists, measure the columns, size and fit the panel, then place the columns inside
 * the final rectangle. Rows have to be written before measuring, and placing has to wait for the
 * fitted size. Draw prints the box and captions first, then the board and the panel's widgets,
 * using the geometry that Open left behind.
 */
#include "ingame_ui/boards/event_panels.h"

#include <cstring>

#include "ingame_ui/boards/board_data.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/panel_layout.h"
#include "session/competition/competition_state.h"
#include "session/competition/standings.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"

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

// A level score is shown as a word instead of a zero; other scores go in as signed numbers.
void SetScore(ColumnBoard* board, int column, int row, int score)
{
    if (score == 0)
        ColumnBoardSetText(board, column, row, InGameText(23, 0));
    else
        ColumnBoardSetNumber(board, column, row, MENU_SIGNED_VALUE, score);
}

int HandicapOf(int golfer)
{
    return BoardGolferValid(golfer) ? GolferRoster[golfer].handicap : 0;
}

}  // namespace

void FormatTeeTime(char* buffer, int size, int pair)
{
    // Counted in minutes from 8:00: pair 5 gives 480 + 75 = 555, printed as 9:15, and pair 31
    // gives 945, printed as 15:45.
    const int minutes = (8 * 60) + (15 * pair);
    FormatInto(buffer, static_cast<size_t>(size), "%d:%02d", minutes / 60, minutes % 60);
}

// Starts from half the field, dropping an odd golfer, and narrows that by the kind of event. In
// the tour's match play BoardRound() is the divisor and must not be 0. From the third stroke-play
// round the cut count decides: a field of 100 with a cut count of 70 gives 35 pairs, which the
// tee-time limit brings down to 32.
int PairingsPairs()
{
    const int field = BoardFieldSize();
    int n = field / 2;
    if (TourMode && GameType == GameTypeMatchPlay)
        n = n / BoardRound();
    else if (TourMode && GameType == GameTypeStrokePlay && CompetitionState.CompetitionRound >= 3)
        n = CompetitionState.CutCount / 2;
    if (n > field / 2)
        n = field / 2;
    if (n > TEE_TIME_PAIRS)
        n = TEE_TIME_PAIRS;
    return n < 0 ? 0 : n;
}

void PairLabel(char* buffer, int size, int k)
{
    const size_t n = static_cast<size_t>(size);
    if (n == 0)
        return;
    // Emptied first, so a knock-out pair beyond the labelled ones keeps an empty label. In round 2
    // the first four pairs are numbered 1 to 4, in round 3 the first two are 1 and 2, and from
    // round 4 on the two pairs have a text each.
    buffer[0] = '\0';
    const int round = CompetitionState.CompetitionRound;
    const bool bracket = TourMode && GameType == GameTypeMatchPlay && round >= 2;
    if (!bracket)
        FormatTeeTime(buffer, size, k);
    else if (round == 2 && k < 4)
        FormatInto(buffer, n, "%s %d", InGameText(28, 8), k + 1);
    else if (round == 3 && k < 2)
        FormatInto(buffer, n, "%s %d", InGameText(28, 9), k + 1);
    else if (round >= 4 && k < 2)
        FormatInto(buffer, n, "%s", InGameText(28, k == 0 ? 10 : 11));
}

// ---- Pairings

PairingsPanel::~PairingsPanel()
{
    delete[] labels;
}

void PairingsPanel::Open()
{
    PanelInit(this);
    const int n = PairingsPairs();
    // A pair takes two name rows and a blank row that separates it from the next; the last pair
    // has no separator. Four pairs give 11 rows, with the pairs starting at rows 0, 3, 6 and 9.
    ColumnBoardCreate(&board, 3, n > 0 ? (3 * n) - 1 : 0);
    delete[] labels;
    // The label items point into this block, so it has to live as long as the board shows them.
    // The previous block is freed only after ColumnBoardCreate has dropped the items that pointed
    // to it. At least one label is allocated even with no pairs.
    labels = new char[static_cast<size_t>(n > 0 ? n : 1) * PAIR_LABEL_SIZE];
    std::memset(labels, 0, static_cast<size_t>(n > 0 ? n : 1) * PAIR_LABEL_SIZE);
    for (int k = 0; k < n; ++k) {
        const int a = BoardFieldGolfer(2 * k);
        const int b = BoardFieldGolfer((2 * k) + 1);
        const int row = 3 * k;
        char* label = labels + (static_cast<size_t>(k) * PAIR_LABEL_SIZE);
        PairLabel(label, PAIR_LABEL_SIZE, k);
        ColumnBoardSetText(&board, 0, row, label);
        ColumnBoardSetText(&board, 1, row, BoardGolferName(a));
        ColumnBoardSetText(&board, 1, row + 1, BoardGolferName(b));
        if (ChampionshipMode) {
            // Handicaps are shown negated, so 12 appears as -12. A golfer who is not valid leaves
            // the cell blank.
            if (BoardGolferValid(a))
                ColumnBoardSetNumber(&board, 2, row, MENU_VALUE, -HandicapOf(a));
            if (BoardGolferValid(b))
                ColumnBoardSetNumber(&board, 2, row + 1, MENU_VALUE, -HandicapOf(b));
        }
        if (BoardGolferValid(a) && IsCreatedGolfer(a))
            ColumnBoardHighlightRow(&board, row);
        if (BoardGolferValid(b) && IsCreatedGolfer(b))
            ColumnBoardHighlightRow(&board, row + 1);
    }
    ColumnBoardMakeLists(&board);
    // Without a championship the third column is blank and gets zero width.
    const int wScore = ChampionshipMode ? TextWidthIn(3, InGameText(20, 3)) : 0;
    const int wLabel = ColumnBoardWidest(&board, 0);
    const int wNames = ColumnBoardWidest(&board, 1);
    const int wTitle = TextWidthIn(0, BoardEventName());
    // One pair of margins separates the three columns and the other pair borders the box. If the
    // columns are wider than the title and the fit leaves the width alone, namesW below comes out
    // as exactly wNames; a wider title gives its spare room to the names.
    w = Max(wTitle, wLabel + wNames + wScore + (2 * MX())) + (2 * MX());
    h = L3() + (3 * MY()) + ColumnBoardHeight(&board, 0);
    // The list rectangles are worked out from x, y, w and h after this call, so they follow
    // whatever size and position it leaves.
    PanelFitToScreen(this);
    PanelAddNormalButton(this);
    const int listH = h - L3() - (2 * MY());
    const int namesW = w - (4 * MX()) - wLabel - wScore;
    const int top = y + L3() + MY();
    ColumnBoardPlace(&board, 0, x + MX(), top, wLabel, listH);
    ColumnBoardPlace(&board, 1, x + (2 * MX()) + wLabel, top, namesW, listH);
    ColumnBoardPlace(&board, 2, x + (3 * MX()) + wLabel + namesW, top, wScore, listH);
}

void PairingsPanel::Close()
{
    delete[] labels;
    // Nulled so that the destructor's delete[] has nothing left to free, and a later Open can
    // allocate afresh.
    labels = nullptr;
    ColumnBoardPanel::Close();
}

void PairingsPanel::Draw()
{
    DrawPanelBox(this);
    const int cx = PanelCentreX(this);
    if (TourMode) {
        PrintIn(0, ALIGN_CENTRE, BoardEventName(), x + (w / 2), y + TO());
        const int round = CompetitionState.CompetitionRound;
        char caption[128];
        // Outside match play the caption carries the round number. Match play always prints 1 for
        // the opening round, then switches to a fixed text for round 2, round 3 and anything
        // later.
        if (GameType != GameTypeMatchPlay)
            FormatInto(caption, sizeof caption, "%s %d %s", InGameText(28, 0), round, InGameText(28, 5));
        else if (round <= 1)
            FormatInto(caption, sizeof caption, "%s %d %s", InGameText(28, 1), 1, InGameText(28, 5));
        else
            FormatInto(caption, sizeof caption, "%s", InGameText(28, round == 2 ? 2 : round == 3 ? 3 : 4));
        PrintIn(3, ALIGN_CENTRE, caption, cx, y + L2());
    } else {
        PrintIn(0, ALIGN_CENTRE, InGameText(28, 5), x + (w / 2), y + TO());
        PrintIn(3, ALIGN_CENTRE, BoardEventName(), cx, y + L2());
        PrintIn(3, ALIGN_RIGHT, InGameText(20, 3), x + w - MX(), y + L3());
    }
    ColumnBoardDraw(&board);
    PanelDrawWidgets(this);
}

// ---- Missed cut

void MissedCutPanel::Open()
{
    PanelInit(this);
    const int field = BoardFieldSize();
    int first = 0;
    // The board takes everything from the first entry marked 0xFE to the end of the field, so it
    // relies on the marked golfers standing together at the end. With no marked entry, first
    // reaches field and the board has no rows.
    while (first < field && CompetitionState.Field[first].holes != 0xFE)
        ++first;
    const int rows = field - first;
    ColumnBoardCreate(&board, 3, rows);
    for (int r = 0; r < rows; ++r) {
        const FieldEntry& e = CompetitionState.Field[first + r];
        // The place continues the count of the whole field: if first is 60, the top row shows 61.
        ColumnBoardSetNumber(&board, 0, r, MENU_VALUE, first + r + 1);
        ColumnBoardSetText(&board, 1, r, BoardGolferName(e.golfer));
        SetScore(&board, 2, r, e.score);
        if (BoardGolferValid(e.golfer) && IsCreatedGolfer(e.golfer))
            ColumnBoardHighlightRow(&board, r);
    }
    ColumnBoardMakeLists(&board);
    const int line = LineOf(3);
    // Reserves four text lines and a margin under the list; listH below subtracts the same
    // amounts, so an unchanged height gives the list exactly its measured height.
    h = (4 * line) + L2() + MY() + ColumnBoardHeight(&board, 0);
    w = ColumnBoardWidest(&board, 0) + ColumnBoardWidest(&board, 1) + ColumnBoardWidest(&board, 2) + (2 * MX());
    for (int i = 0; i < 4; ++i)
        w = Max(w, TextWidthIn(3, InGameText(32, i)));
    w += 2 * MX();
    PanelFitToScreen(this);
    PanelAddNormalButton(this);
    // The place and score columns are sized from a sample number and the heading, not from their
    // items; the names take what remains.
    const int wPlace = TextWidthIn(3, "99");
    const int wScore = TextWidthIn(3, InGameText(20, 3));
    const int nameW = w - (5 * MX()) - wPlace - wScore;
    const int listH = h - L2() - (4 * line) - MY();
    ColumnBoardPlace(&board, 0, x + MX(), y + L2(), wPlace, listH);
    ColumnBoardPlace(&board, 1, x + (2 * MX()) + wPlace, y + L2(), nameW, listH);
    ColumnBoardPlace(&board, 2, x + (3 * MX()) + wPlace + nameW, y + L2(), wScore, listH);
}

void MissedCutPanel::Draw()
{
    DrawPanelBox(this);
    const int cx = PanelCentreX(this);
    PrintIn(0, ALIGN_CENTRE, InGameText(29, 23), cx, y + TO());
    PrintIn(3, ALIGN_RIGHT, InGameText(20, 3), x + w - (2 * MX()), y + L2());
    ColumnBoardDraw(&board);
    const int line = LineOf(3);
    for (int i = 0; i < 4; ++i)
        PrintIn(3, ALIGN_CENTRE, InGameText(32, i), cx, y + h - MY() - ((3 - i) * line));
    PanelDrawWidgets(this);
}

// ---- Event result

void EventResultPanel::Open()
{
    PanelInit(this);
    const int rows = BoardFieldSize();
    const bool matchPlay = GameType == GameTypeMatchPlay;
    ColumnBoardCreate(&board, 4, rows);
    const LeaderboardEntry* places = CompetitionState.Leaderboard;
    for (int i = 0; i < rows; ++i) {
        const LeaderboardEntry& e = places[i];
        // Tied golfers show the place only once: scores -8, -5, -5, -3 give 1, 2, blank, 4. Match
        // play numbers each row, since equal scores mean nothing there. Testing i == 0 first also
        // keeps places[i - 1] from reading before the table.
        if (i == 0 || matchPlay || e.score != places[i - 1].score)
            ColumnBoardSetNumber(&board, 0, i, MENU_VALUE, i + 1);
        ColumnBoardSetText(&board, 1, i, BoardGolferName(e.golfer));
        // Outside match play a negative holes value leaves both prize and score blank. The prize
        // is asked for by zero-based row, one less than the place number.
        if (matchPlay || e.holes >= 0)
            ColumnBoardSetNumber(&board, 3, i, MENU_MONEY, static_cast<int>(PrizeForPosition(i)));
        if (!matchPlay && e.holes >= 0)
            SetScore(&board, 2, i, e.score);
    }
    ColumnBoardMakeLists(&board);
    const int wPlace = ColumnBoardWidest(&board, 0);
    const int wName = ColumnBoardWidest(&board, 1);
    const int wScore = ColumnBoardWidest(&board, 2);
    const int wPrize = ColumnBoardWidest(&board, 3);
    // The margin under the list is added to the box: a list given its own height less a
    // margin would always scroll and hide its last places.
    h = L3() + MY() + ColumnBoardHeight(&board, 0);
    w = wPlace + wName + wScore + wPrize + (5 * MX());
    PanelFitToScreen(this);
    PanelAddNormalButton(this);
    const int listH = h - L3() - MY();
    const int nameW = w - (5 * MX()) - wPlace - wScore - wPrize;
    const int top = y + L3();
    // Kept for Draw, which starts the score heading at the left edge of this column.
    scoreColumnX = x + (3 * MX()) + wPlace + nameW;
    ColumnBoardPlace(&board, 0, x + MX(), top, wPlace, listH);
    ColumnBoardPlace(&board, 1, x + (2 * MX()) + wPlace, top, nameW, listH);
    ColumnBoardPlace(&board, 2, scoreColumnX, top, wScore, listH);
    ColumnBoardPlace(&board, 3, x + (4 * MX()) + wPlace + nameW + wScore, top, wPrize, listH);
}

void EventResultPanel::Draw()
{
    DrawPanelBox(this);
    PrintIn(0, ALIGN_CENTRE, InGameText(29, 20), PanelCentreX(this), y + TO());
    // Match play leaves the score column empty, so its heading is left out too.
    if (GameType != GameTypeMatchPlay)
        PrintIn(3, ALIGN_LEFT, InGameText(20, 3), scoreColumnX, y + L2());
    ColumnBoardDraw(&board);
    PanelDrawWidgets(this);
}

