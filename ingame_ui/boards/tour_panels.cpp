/*
 * Four tour panels are built here from the season and event state. Each Open gathers its texts,
 * derives a width and height from them and the layout table, has the panel fitted to the screen,
 * and then places any list from the fitted x, y, w and h. Draw prints at the same layout offsets
 * from the panel's corner, so a change to an offset in one needs the matching change in the other.
 * The list panels fix the number of rows before creating their board, then fill it, make its lists
 * and measure those.
 */
#include "ingame_ui/boards/tour_panels.h"

#include <algorithm>

#include "ingame_ui/boards/board_data.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/panel_layout.h"
#include "session/competition/competition_state.h"
#include "session/competition/event_results.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "simulation/course/course_list.h"

namespace {

// These read the layout table at each use, so Open and Draw must see the same table for the texts
// to land inside the frame measured for them.
int TO() { return UiLayout[TitleOffset]; }
int L2() { return UiLayout[LineTwoOffset]; }
int L3() { return UiLayout[LineThreeOffset]; }
int MX() { return UiLayout[TextMarginX]; }
int MY() { return UiLayout[TextMarginY]; }

int Max(int a, int b)
{
    return a > b ? a : b;
}

// The event number counts just in tour mode; in any other mode the answer is false whatever
// TourEvent holds.
bool Invitational()
{
    return TourMode && CompetitionState.TourEvent == INVITATIONAL_EVENT;
}

// The professionals: the built-in ones and the created ones, held to the ranking list.
int Professionals()
{
    // The result serves as a loop bound and a start index in RankingList and is subtracted from
    // RANKED_GOLFERS, so the clamp also keeps row counts from going negative.
    const int p = BuiltInProCount + CreatedProCount;
    return p < 0 ? 0 : (p > RANKED_GOLFERS ? RANKED_GOLFERS : p);
}

// A list of one column of names, centred.
void MakeNameList(ColumnBoard* board)
{
    // Call this once the rows are filled and before the board's height or widest text is asked
    // for, as both panels using it do.
    ColumnBoardMakeLists(board);
    ColumnBoardSetAlignment(board, 0, 2);
}

}  // namespace

// ---- Tour event

void TourEventFieldLine(char* buffer, int size)
{
    // The size must be positive: the cast would turn a negative one into a huge limit.
    const size_t n = static_cast<size_t>(size);
    if (TourMode)
        FormatInto(buffer, n, "%s       %d %s", EventPurseTexts[EventTableIndex()], CompetitionState.FieldSize,
                   InGameText(25, 0));
    else
        FormatInto(buffer, n, "%d %s", CompetitionState.FieldSize, InGameText(25, 0));
}

void TourEventPanel::Open()
{
    PanelInit(this);
    // Without a course list, or without a record for the number, course is null; the name is then
    // empty and Draw leaves out both course lines.
    course = Courses ? CourseListFind(Courses, CourseNumber) : nullptr;
    tourCaption = InGameText(26, TourMode ? 1 : 0);
    eventName = BoardEventName();
    courseName = course && course->name ? course->name : "";
    // The widest of the three texts plus a margin on each side.
    w = Max(Max(TextWidthIn(0, tourCaption), TextWidthIn(0, eventName)), TextWidthIn(3, courseName)) + (2 * MX());
    h = L3() + MY();
    // Room for the course name and the par line. With L3 60 and MY 10 the height grows from 70 to
    // 100, and Draw puts the par line at 90, one MY above the bottom edge.
    if (!Invitational())
        h += 3 * MY();
    if (TextWidthIn(5, courseName) + MX() > w)
        w = TextWidthIn(5, courseName) + MX();
    PanelFitToScreen(this);
    // Draw adds the two nine-hole totals for its par line, so they are computed once here and not
    // in each frame.
    ComputeParTotals();
    PanelAddNormalButton(this);
}

void TourEventPanel::Draw()
{
    DrawPanelBox(this);
    const int cx = PanelCentreX(this);
    PrintIn(0, ALIGN_CENTRE, tourCaption, cx, y + TO());
    PrintIn(0, ALIGN_CENTRE, eventName, cx, y + L2());
    char line[128];
    TourEventFieldLine(line, sizeof line);
    PrintIn(3, ALIGN_CENTRE, line, cx, y + L3());
    // An invitational has no room for these lines, as Open left out the extra height.
    if (!Invitational() && course) {
        PrintIn(3, ALIGN_CENTRE, courseName, cx, y + L3() + (2 * MY()));
        FormatInto(line, sizeof line, "%s %d", InGameText(14, 7), static_cast<int>(FrontNinePar + BackNinePar));
        PrintIn(3, ALIGN_CENTRE, line, cx, y + L3() + (3 * MY()));
    }
    PanelDrawWidgets(this);
}

// ---- Rankings

void RankingsPanel::Open()
{
    PanelInit(this);
    // The board needs its row count before it is created, so the list is walked twice. Both passes
    // must apply the same test, or rows would stay blank or golfers be dropped.
    const int p = Professionals();
    int rows = 0;
    for (int i = 0; i < p; ++i) {
        const int g = CompetitionState.RankingList[i];
        if (BoardGolferValid(g) && GolferRoster[g].category == CATEGORY_PROFESSIONAL)
            ++rows;
    }
    ColumnBoardCreate(&board, 3, rows);
    int row = 0;
    for (int i = 0; i < p && row < rows; ++i) {
        const int g = CompetitionState.RankingList[i];
        // The row advances just for accepted golfers, so skipped places leave no gap: if place 1
        // of places 0 to 3 is no professional, places 0, 2 and 3 fill rows 0, 1 and 2.
        if (!BoardGolferValid(g) || GolferRoster[g].category != CATEGORY_PROFESSIONAL)
            continue;
        // The number shown is the golfer's own rank from the roster, not the row, so skipped
        // places do not shift it.
        ColumnBoardSetNumber(&board, 0, row, MENU_VALUE, GolferRoster[g].rank);
        ColumnBoardSetText(&board, 1, row, GolferRoster[g].name);
        ColumnBoardSetNumber(&board, 2, row, MENU_MONEY, static_cast<int>(GolferRoster[g].seasonMoney));
        ++row;
    }
    ColumnBoardMakeLists(&board);
    const int wRank = ColumnBoardWidest(&board, 0);
    const int wName = ColumnBoardWidest(&board, 1);
    const int wMoney = ColumnBoardWidest(&board, 2);
    h = L3() + (3 * MY()) + ColumnBoardHeight(&board, 0);
    // The title and the winnings heading are counted too: the columns alone leave them
    // running over the frame.
    w = std::max({wRank + wName + wMoney + (4 * MX()), TextWidthIn(0, InGameText(29, 25)) + (2 * MX()),
                  TextWidthIn(3, InGameText(29, 26)) + (2 * MX())});
    PanelFitToScreen(this);
    PanelAddNormalButton(this);
    // If the fit leaves h alone, this is the lists' full height plus one MY; a smaller h shortens
    // all three lists alike.
    const int listH = h - L3() - (2 * MY());
    // The name column takes what the other two and four margins leave. With w 400, MX 10, rank 30
    // and money 80 it is 250 wide: the columns start at 10, 50 and 310, and the last ends at 390,
    // one margin from the edge.
    const int nameW = w - (4 * MX()) - wRank - wMoney;
    const int top = y + L3() + MY();
    ColumnBoardPlace(&board, 0, x + MX(), top, wRank, listH);
    ColumnBoardPlace(&board, 1, x + (2 * MX()) + wRank, top, nameW, listH);
    ColumnBoardPlace(&board, 2, x + (3 * MX()) + wRank + nameW, top, wMoney, listH);
}

void RankingsPanel::Draw()
{
    DrawPanelBox(this);
    PrintIn(0, ALIGN_CENTRE, InGameText(29, 25), PanelCentreX(this), y + TO());
    // This right edge is also that of the winnings column as Open places it, so heading and column
    // stay in line.
    PrintIn(3, ALIGN_RIGHT, InGameText(29, 26), x + w - MX(), y + L3());
    ColumnBoardDraw(&board);
    PanelDrawWidgets(this);
}

// ---- Tour update

void TourUpdatePanel::Open()
{
    PanelInit(this);
    // Names come in roster order, not by rank. The counting pass sizes the board, and the row
    // limit in the second pass keeps the writing inside it.
    int rows = 0;
    for (int g = 0; g < ROSTER_SIZE; ++g)
        if (PromotedAsScratchAmateur(g))
            ++rows;
    ColumnBoardCreate(&board, 1, rows);
    int row = 0;
    for (int g = 0; g < ROSTER_SIZE && row < rows; ++g)
        if (PromotedAsScratchAmateur(g))
            ColumnBoardSetText(&board, 0, row++, GolferRoster[g].name);
    MakeNameList(&board);
    h = L3() + MY() + ColumnBoardHeight(&board, 0);
    w = Max(TextWidthIn(0, InGameText(29, 18)), TextWidthIn(3, InGameText(29, 19))) + (2 * MX());
    PanelFitToScreen(this);
    PanelAddNormalButton(this);
    // Takes off just what was added around the list's height above, so the list keeps its full
    // height unless the fit changed h.
    ColumnBoardPlace(&board, 0, x + MX(), y + L3(), w - (2 * MX()), h - L3() - MY());
}

void TourUpdatePanel::Draw()
{
    DrawPanelBox(this);
    const int cx = PanelCentreX(this);
    PrintIn(0, ALIGN_CENTRE, InGameText(29, 18), cx, y + TO());
    PrintIn(3, ALIGN_CENTRE, InGameText(29, 19), cx, y + L2());
    ColumnBoardDraw(&board);
    PanelDrawWidgets(this);
}

// ---- Tour completed

void TourCompletedPanel::Open()
{
    PanelInit(this);
    // The six places just below the professionals, where the exchange has put the
    // professionals who lost their status; the list's end stops it early.
    const int first = Professionals();
    // Never negative, since Professionals stops at RANKED_GOLFERS. With three places left below
    // the professionals the board has three rows, with none it is empty, and first + k stays
    // inside the list.
    int rows = RANKED_GOLFERS - first;
    rows = rows > SEASON_EXCHANGES ? SEASON_EXCHANGES : rows;
    ColumnBoardCreate(&board, 1, rows);
    for (int k = 0; k < rows; ++k)
        ColumnBoardSetText(&board, 0, k, BoardGolferName(CompetitionState.RankingList[first + k]));
    MakeNameList(&board);
    title = InGameText(29, 13);
    leaderName = BoardGolferName(CompetitionState.RankingList[0]);
    cancelledCaption = InGameText(29, 15);
    numberOneCaption = InGameText(29, 14);
    w = Max(Max(TextWidthIn(0, title), TextWidthIn(0, leaderName)),
            Max(Max(TextWidthIn(3, cancelledCaption), TextWidthIn(3, numberOneCaption)), ColumnBoardWidest(&board, 0))) +
        (2 * MX());
    h = L3() + (3 * MY()) + ColumnBoardHeight(&board, 0);
    PanelFitToScreen(this);
    PanelAddNormalButton(this);
    // With L2 40, L3 60, MY 10 and a list 90 high, h is 180; the list starts at 70 and gets 100,
    // ending at 170, one MY above the bottom edge.
    ColumnBoardPlace(&board, 0, x + MX(), y + L2() + (3 * MY()), w - (2 * MX()), h - L2() - (4 * MY()));
}

void TourCompletedPanel::Draw()
{
    DrawPanelBox(this);
    const int cx = PanelCentreX(this);
    PrintIn(0, ALIGN_CENTRE, title, cx, y + TO());
    PrintIn(3, ALIGN_CENTRE, numberOneCaption, cx, y + L2());
    // The half step makes the sum a double and the cast drops its fraction: y + L2 of 100 with MY
    // 15 gives 122.
    PrintIn(0, ALIGN_CENTRE, leaderName, cx, static_cast<int>(y + L2() + (1.5 * MY())));
    // This offset is also the list's top in Open; move the two together.
    PrintIn(3, ALIGN_CENTRE, cancelledCaption, cx, y + L2() + (3 * MY()));
    ColumnBoardDraw(&board);
    PanelDrawWidgets(this);
}

// The list sees the input first, so that it can scroll, but its answer is dropped: the default
// handling alone decides what the panel returns. The list is tested for null before use.
int TourCompletedPanel::Update(const InputState* input)
{
    if (board.lists[0])
        (void)MenuListHandleInput(board.lists[0], input);
    return PanelUpdateDefault(this, input);
}
