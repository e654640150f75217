/*
 * Shows the golfers in ranking order beside the record of the chosen one. Enter ranks the golfers
 * before it builds the rows, because a row number is a position in CompetitionState.RankingList.
 * Update turns a click into chosenRow, and the name and figures look the golfer up from that row
 * through GolferOfRow. Two formatting functions turn a profile into text for the list and for
 * Draw. The controls are released on Leave and again, if need be, in the destructor.
 */
#include "frontend/screens/records_screen.h"

#include "frontend/controls/buttons.h"
#include "frontend/controls/list_box.h"
#include "frontend/controls/text_panels.h"
#include "frontend/shell/screen_parts.h"
#include "platform/display/fonts.h"
#include "platform/text/name_fitting.h"
#include "session/competition/competition_state.h"
#include "session/golfer_roster.h"
#include "session/players.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int PRO_BADGE_FRAME = 22;
constexpr int LIST_VISIBLE_ROWS = 12;

// Rows shown: the built-in golfers and the created golfers of the human players.
int ListedGolfers()
{
    // A negative human count is taken as 0, so it can't hide built-in golfers; the clamp then
    // keeps rows within the ranking.
    const int count = BuiltInProCount + BuiltInAmateurCount + std::max<int>(0, HumanPlayerCount);
    return std::clamp(count, 0, RANKED_GOLFERS);
}

// Gives -1 both for a row outside the list and for a ranking entry outside the roster, so callers
// need just one test before using GolferRoster.
int GolferOfRow(int row)
{
    if (row < 0 || row >= ListedGolfers())
        return -1;
    const int golfer = CompetitionState.RankingList[row];
    return (golfer >= 0 && golfer < ROSTER_SIZE) ? golfer : -1;
}

}  // namespace

// A nonzero handicap is written with a minus sign, so 12 appears as -12, while zero appears as a
// plain 0 with one more space before the column mark.
void FormatRankRow(const GolferProfile& golfer, char* out, size_t outSize)
{
    SetFont(FrontEndFonts[FONT9]);
    const char* name = AbbreviateName(golfer.name, 100);
    if (golfer.handicap != 0)
        std::snprintf(out, outSize, "%s   %s-%d", name ? name : "", LIST_COLUMN_MARK, golfer.handicap);
    else
        std::snprintf(out, outSize, "%s    %s%d", name ? name : "", LIST_COLUMN_MARK, 0);
}

// Draw prints v[k] on line k, so the order here is the order on the screen.
void FormatRecordValues(const GolferProfile& g, char v[RECORD_VALUE_LINES][RECORD_VALUE_SIZE])
{
    const int counts[] = {g.championshipSeasons, g.championshipEvents, g.championshipWins,
                          g.seasons,             g.tourEvents,         g.tourWins};
    for (int k = 0; k < 6; k++)
        std::snprintf(v[k], RECORD_VALUE_SIZE, "%d", counts[k]);
    // The cast makes the argument match %lu whatever the width of the money field.
    std::snprintf(v[6], RECORD_VALUE_SIZE, "$%lu", static_cast<unsigned long>(g.seasonMoney));
    std::snprintf(v[7], RECORD_VALUE_SIZE, "$%lu", static_cast<unsigned long>(g.careerMoney));
    // Kept relative to par in unsigned words: three under par is stored as 65533.
    std::snprintf(v[8], RECORD_VALUE_SIZE, "%d", static_cast<int16_t>(g.averageScore));
    // Signed for the same reason as the average: a best round of 65531 is shown as -5.
    std::snprintf(v[9], RECORD_VALUE_SIZE, "%d", static_cast<int16_t>(g.bestRound));
    std::snprintf(v[10], RECORD_VALUE_SIZE, "%d", g.longestDrive);
    std::snprintf(v[11], RECORD_VALUE_SIZE, "%d", g.holesInOne);
}

RecordsScreen::RecordsScreen(const ScreenDescriptor& descriptor) : FrontEndScreen(descriptor) {}

RecordsScreen::~RecordsScreen()
{
    FreeParts();
}

void RecordsScreen::FreeParts()
{
    FreeScreenSprites(statsSprites);
    DestroyScreenControl(statsBox, FramedBoxDestroy);
    DestroyScreenControl(rankList, ListBoxDestroy);
    DestroyScreenControl(nameButton, TextButtonDestroy);
    DestroyScreenControl(scoreGrid, FramedBoxDestroy);
}

int RecordsScreen::ChosenGolfer() const
{
    return GolferOfRow(chosenRow);
}

void RecordsScreen::ShowChosenName()
{
    const int golfer = ChosenGolfer();
    // With no golfer behind the row the name is blanked, so an earlier one doesn't stay on the
    // screen.
    TextButtonSetText(nameButton, golfer >= 0 ? GolferRoster[golfer].name : "");
}

void RecordsScreen::Enter()
{
    LoadScreenBackdrop(this);
    statsSprites = LoadScreenSprites("stats");
    // Must come before the rows are built, or they would follow the old order.
    RankGolfers();

    FramedBoxRecord box{};
    box.x = 290;
    box.y = 139;
    box.width = 200;
    box.rows = 11;
    statsBox = MakeScreenControl<FramedBox>(box, FramedBoxCreate);

    const int count = ListedGolfers();
    // Sized up front so that the strings don't move while texts holds pointers to them.
    std::vector<std::string> rows(static_cast<size_t>(count));
    std::vector<const char*> texts(static_cast<size_t>(count));
    for (int i = 0; i < count; i++) {
        char row[CONTROL_TEXT_SIZE];
        const int golfer = GolferOfRow(i);
        // A bad entry becomes a blank row instead of being left out, which keeps row i equal to
        // ranking position i.
        if (golfer >= 0)
            FormatRankRow(GolferRoster[golfer], row, sizeof row);
        else
            row[0] = '\0';
        rows[i] = row;
        texts[i] = rows[i].c_str();
    }
    const ListBoxRecord list = StatsListRecord(92, 90, FrontEndText(9, 2), LIST_VISIBLE_ROWS);
    rankList = NewControlPart<ListBox>();
    // If the list can't be created the pointer is set to null, and Update then stops after the
    // plain control updates.
    if (rankList && !ListBoxCreate(rankList, &list, texts.data(), count)) {
        FreeControlPart(rankList);
        rankList = nullptr;
    }
    if (rankList)
        rankList->showFrame = 0;

    // The first in the ranking is chosen until a row is clicked; ShowChosenName below reads this.
    chosenRow = 0;
    TextButtonRecord n{};
    n.x = 390;
    n.y = 109;
    n.width = 200;
    n.height = 21;
    CopyControlText(n.hint, sizeof n.hint, FrontEndText(9, 0));
    SetSmallControlFonts(n);
    nameButton = MakeScreenControl<TextButton>(n, TextButtonCreate);
    ShowChosenName();

    FramedBoxRecord grid{};
    grid.x = 257;
    grid.y = 329;
    grid.width = 263;
    grid.height = 32;
    grid.columns = 6;
    grid.rows = 2;
    scoreGrid = MakeScreenControl<FramedBox>(grid, FramedBoxCreateGrid);
}

void RecordsScreen::Update(char* hint, int hintLength)
{
    FramedBoxUpdate(statsBox);
    ListBoxUpdate(rankList);
    FramedBoxGridUpdate(scoreGrid);
    if (!rankList)
        return;
    // A click that lies past the last row leaves the choice as it is.
    if (rankList->clicked && rankList->chosen < rankList->count) {
        chosenRow = rankList->chosen;
        ShowChosenName();
    }
    // Applied after ListBoxUpdate on every frame, so the chosen row stays highlighted when the
    // pointer is elsewhere.
    if (chosenRow >= 0 && chosenRow < rankList->count && rankList->rows) {
        TextButton& row = rankList->rows[chosenRow];
        row.state = CONTROL_PRESSED;
        row.currentFont = row.pressedFont;
    }
    if (rankList->state == CONTROL_HOVER || rankList->state == CONTROL_PRESSED)
        CopyHint(hint, hintLength, FrontEndText(9, 2));
}

void RecordsScreen::Draw()
{
    SetTextAlignment(1);
    TextButtonDraw(nameButton);
    SetFont(FrontEndFonts[FONTSW]);
    SetTextAlignment(0);
    PrintStringAt(FrontEndText(11, 12), 273, 340);
    PrintStringAt(FrontEndText(11, 13), 273, 356);
    static const char* const LABELS[RECORD_SCORE_COLUMNS] = {"-3", "-2", "-1", "PAR", "+1", "+2"};
    const int golfer = ChosenGolfer();
    for (int c = 0; c < RECORD_SCORE_COLUMNS; c++) {
        SetTextAlignment(1);
        // Columns are 31 apart, from 334 for -3 to 489 for +2. The counts below use the same
        // formula and so stand under their labels.
        PrintStringAt(LABELS[c], 334 + (31 * c), 340);
    }
    // Without a golfer only the labels and the list are drawn.
    if (golfer >= 0) {
        const GolferProfile& g = GolferRoster[golfer];
        if (g.category == CATEGORY_PROFESSIONAL)
            DrawControlFrame(statsSprites, PRO_BADGE_FRAME, 502, 154);
        char values[RECORD_VALUE_LINES][RECORD_VALUE_SIZE];
        FormatRecordValues(g, values);
        SetTextAlignment(2);
        // Lines are 13 apart, so the last value, k = 11, is drawn at 162 + 143 = 305.
        for (int k = 0; k < RECORD_VALUE_LINES; k++)
            PrintStringAt(values[k], 475, 162 + (13 * k));
        // The order must match LABELS: albatrosses under -3, pars under PAR, double bogeys under
        // +2.
        const int counts[RECORD_SCORE_COLUMNS] = {g.albatrosses, g.eagles, g.birdies, g.pars, g.bogeys,
                                                  g.doubleBogeys};
        SetTextAlignment(1);
        for (int c = 0; c < RECORD_SCORE_COLUMNS; c++) {
            char count[RECORD_VALUE_SIZE];
            std::snprintf(count, sizeof count, "%d", counts[c]);
            PrintStringAt(count, 334 + (31 * c), 356);
        }
    }
    // Restores the default alignment before the list is drawn and for whatever prints next.
    SetTextAlignment(0);
    ListBoxDraw(rankList, statsSprites);
}

void RecordsScreen::Leave()
{
    FreeParts();
}
