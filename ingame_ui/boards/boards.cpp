/*
 * Builds and draws three column boards from the competition state, the roster and the target
 * counters. Each Open follows the same order: create the board with its row count, fill the cells,
 * make the lists, measure them, fit the panel to the screen, then place the columns in the width
 * that is left. Draw prints the headings over those columns and then the board itself. The
 * leaderboard and match board take their contents at Open, while the score card's numbers are
 * refilled by Activate.
 */
#include "ingame_ui/boards/boards.h"

#include <cstdlib>
#include <cstring>

#include "ingame_ui/boards/board_data.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/panel_layout.h"
#include "session/competition/competition_state.h"
#include "session/competition/cut_bracket_playoff.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/target_stats.h"

namespace {

enum { LB_PLACE, LB_NAME, LB_SCORE, LB_HOLES };
enum { MB_NAMES, MB_RESULTS, MB_HOLES };
enum { SC_CLUBS, SC_SHOTS, SC_MISSES, SC_OUTER, SC_INNER };

constexpr int HOLES = 18;
constexpr int RESULT_PAIRS = 8;  // MatchResults holds eight matches

int TO() { return UiLayout[TitleOffset]; }
int L2() { return UiLayout[LineTwoOffset]; }
int L3() { return UiLayout[LineThreeOffset]; }
int MX() { return UiLayout[TextMarginX]; }
int MY() { return UiLayout[TextMarginY]; }

// The even-par word, else the signed score.
void SetScore(ColumnBoard* board, int column, int row, int score, const char* even)
{
    if (score == 0)
        ColumnBoardSetText(board, column, row, even);
    else
        ColumnBoardSetNumber(board, column, row, MENU_SIGNED_VALUE, score);
}

// A field entry's holes byte as a count: not started and missed the cut count none,
// more than a round counts a round.
int HolesPlayed(int entry)
{
    if (entry < 0 || entry >= FIELD_CAPACITY)
        return 0;
    // The signed cast turns the markers 0xFF and 0xFE into -1 and -2, and these come back
    // negative. MatchBoardPanel::Open relies on the sign to tell them from a count and holds them
    // to 0 where it adds up holes.
    const int h = static_cast<int8_t>(CompetitionState.Field[entry].holes);
    return h > HOLES ? HOLES : h;
}

// Adds the golfer's holeScores for the first played holes, at most 18. The sum is a count of holes
// won as long as each entry holds 1 for a won hole and 0 otherwise.
int HolesWon(int golfer, int played)
{
    if (!BoardGolferValid(golfer))
        return 0;
    int won = 0;
    for (int h = 0; h < played && h < HOLES; ++h)
        won += GolferRoster[golfer].holeScores[h];
    return won;
}

// The round of a stroke-play tour event ends in the cut and its last pair has finished.
bool CutLineShows()
{
    if (!TourMode || GameType != GameTypeStrokePlay || CompetitionState.CompetitionStage != 4)
        return false;
    const int last = CompetitionState.LastFieldEntry;
    if (last < 0 || last >= FIELD_CAPACITY)
        return false;
    const uint8_t holes = CompetitionState.Field[last].holes;
    // As unsigned bytes the two markers are 255 and 254, so without the explicit tests they would
    // pass as a finished round.
    return holes != 0xFF && holes != 0xFE && holes >= HOLES;
}

}  // namespace

int LeaderboardRows()
{
    const int field = BoardFieldSize();
    int n = field;
    if (TourMode && GameType == GameTypeMatchPlay)
        n = field / BoardRound();
    else if (TourMode && GameType == GameTypeStrokePlay && CompetitionState.CompetitionRound >= 3)
        n = CompetitionState.CutCount;
    // CutCount is taken as it stands above, so this clamp is what keeps the row count between 0
    // and the field size.
    return n < 0 ? 0 : (n > field ? field : n);
}

int MatchBoardMatches()
{
    int n = (BoardFieldSize() / 2) / BoardRound();
    // One match at the least, even for an empty field: the board's 3 * n - 1 rows then come to 2
    // rather than a negative count.
    if (n < 1)
        n = 1;
    return n > FIELD_CAPACITY / 2 ? FIELD_CAPACITY / 2 : n;
}

// ---- Leaderboard

void LeaderboardPanel::Open()
{
    PanelInit(this);
    const int n = LeaderboardRows();
    ColumnBoardCreate(&board, 4, n);
    const CompetitionRecord& c = CompetitionState;
    // Without a cut line this is n, which no row index reaches, so no row gets marked.
    const int cutLine = CutLineShows() ? ComingCutCount() : n;
    const int pair = c.PlayingPair;
    // Pair k sits in field entries 2k and 2k + 1, so pair 3 is entries 6 and 7. A pair out of
    // range gives -1, which matches no row because the golfer of the row must be valid.
    const int pairA = pair >= 0 && pair < FIELD_CAPACITY / 2 ? BoardFieldGolfer(2 * pair) : -1;
    const int pairB = pair >= 0 && pair < FIELD_CAPACITY / 2 ? BoardFieldGolfer((2 * pair) + 1) : -1;
    for (int i = 0; i < n; ++i) {
        const LeaderboardEntry& e = c.Leaderboard[i];
        // Tied rows share a place and just the first shows it: scores -5, -3, -3, -1 give 1, 2,
        // blank, 4. This needs equal scores to stand next to each other in the leaderboard.
        if (i == 0 || e.score != c.Leaderboard[i - 1].score)
            ColumnBoardSetNumber(&board, LB_PLACE, i, MENU_VALUE, i + 1);
        ColumnBoardSetText(&board, LB_NAME, i, BoardGolferName(e.golfer));
        SetScore(&board, LB_SCORE, i, e.score, InGameText(20, 5));
        // A negative holes value leaves the cell empty, and so does a decided play-off for every
        // row.
        if (!c.PlayoffDecided && e.holes >= 0)
            ColumnBoardSetNumber(&board, LB_HOLES, i, MENU_VALUE, e.holes);
        if (i >= cutLine)
            ColumnBoardMarkRow(&board, i);
        // Once play-off holes are counted the playing pair is no longer highlighted.
        if (c.PlayoffHoles == 0 && BoardGolferValid(e.golfer) && (e.golfer == pairA || e.golfer == pairB))
            ColumnBoardHighlightRow(&board, i);
    }
    ColumnBoardMakeLists(&board);
    const int wPlace = ColumnBoardWidest(&board, LB_PLACE);
    const int wName = ColumnBoardWidest(&board, LB_NAME);
    const int wScore = TextWidthIn(3, InGameText(20, 3));
    const int wHoles = TextWidthIn(3, InGameText(20, 2));
    // The size asked for comes from the measured contents; PanelFitToScreen may change it, so
    // everything placed below is worked out from h and w as they are after that call.
    h = L3() + (3 * MY()) + ColumnBoardHeight(&board, LB_PLACE);
    w = wPlace + wName + wScore + wHoles + (5 * MX());
    PanelFitToScreen(this);
    PanelAddNormalButton(this);
    const int listH = h - L3() - (2 * MY());
    // The name column takes what the other three and the five margins leave. If the panel kept its
    // size this equals wName; any width lost or gained in fitting falls on the names alone.
    const int nameW = w - (5 * MX()) - wPlace - wScore - wHoles;
    const int top = y + L3() + MY();
    ColumnBoardPlace(&board, LB_PLACE, x + MX(), top, wPlace, listH);
    ColumnBoardPlace(&board, LB_NAME, x + (2 * MX()) + wPlace, top, nameW, listH);
    ColumnBoardPlace(&board, LB_SCORE, x + (3 * MX()) + wPlace + nameW, top, wScore, listH);
    ColumnBoardPlace(&board, LB_HOLES, x + (4 * MX()) + wPlace + nameW + wScore, top, wHoles, listH);
}

void LeaderboardPanel::Draw()
{
    DrawPanelBox(this);
    PrintIn(0, ALIGN_CENTRE, InGameText(20, 0), PanelCentreX(this), y + TO());
    const int wHoles = TextWidthIn(3, InGameText(20, 2));
    // The right edge x + w - MX is also where the holes column ends, so the heading lines up with
    // it; the score heading ends one margin and one holes width further left, as its column does.
    PrintIn(3, ALIGN_RIGHT, InGameText(20, 2), x + w - MX(), y + L3());
    PrintIn(3, ALIGN_RIGHT, InGameText(20, 3), x + w - (2 * MX()) - wHoles, y + L3());
    char day[64];
    FormatInto(day, sizeof day, "%s %d", InGameText(28, 0), CompetitionState.CompetitionRound);
    PrintIn(3, ALIGN_LEFT, day, x + MX(), y + L3());
    ColumnBoardDraw(&board);
    PanelDrawWidgets(this);
}

// ---- Match board

MatchBoardPanel::~MatchBoardPanel()
{
    delete[] texts;
}

void MatchBoardPanel::Open()
{
    PanelInit(this);
    const int n = MatchBoardMatches();
    // Three rows a match; the last match's blank row is the end item.
    ColumnBoardCreate(&board, 3, (3 * n) - 1);
    // Frees the buffer of an earlier Open that had no Close after it. MatchBoardMatches gives at
    // least 1, so the new one is not empty.
    delete[] texts;
    texts = new char[static_cast<size_t>(n) * MATCH_TEXT_SIZE];
    std::memset(texts, 0, static_cast<size_t>(n) * MATCH_TEXT_SIZE);
    const int current = BoardPlayerGolfer(CurrentPlayer);
    for (int k = 0; k < n; ++k) {
        const int a = BoardFieldGolfer(2 * k);
        const int b = BoardFieldGolfer((2 * k) + 1);
        const int row = 3 * k;
        char* text = texts + (static_cast<size_t>(k) * MATCH_TEXT_SIZE);
        ColumnBoardSetText(&board, MB_NAMES, row, BoardGolferName(a));
        ColumnBoardSetText(&board, MB_NAMES, row + 1, BoardGolferName(b));
        if (BoardGolferValid(current) && (current == a || current == b)) {
            ColumnBoardHighlightRow(&board, row);
            ColumnBoardHighlightRow(&board, row + 1);
        }
        // Without a valid first golfer the match keeps its names and shows no result.
        if (!BoardGolferValid(a))
            continue;
        // The first golfer's field entry speaks for the pair. h keeps its negative markers for the
        // tests below, while played is held to 0 for the sums.
        const int h = HolesPlayed(2 * k);
        const int played = h < 0 ? 0 : h;
        const int wonA = HolesWon(a, played);
        const int wonB = HolesWon(b, played);
        // Matches past the eighth have no results row, so the code below must cope with null: a
        // decided match is then taken as ended on the last hole.
        const int16_t* wonAt = k < RESULT_PAIRS ? CompetitionState.MatchResults[k] : nullptr;
        if (wonA != wonB) {
            const int d = std::abs(wonA - wonB);
            const int leader = wonA > wonB ? 0 : 1;
            const int left = HOLES - h;
            // The match is still open while the lead is no more than the holes left. With 5 wins
            // to 3 after 10 holes, d is 2 and left is 8, so the cell shows the lead and the holes
            // played.
            if (d <= left) {
                FormatInto(text, MATCH_TEXT_SIZE, "%d %s", d, InGameText(20, 10));
                if (h >= 0)
                    ColumnBoardSetNumber(&board, MB_HOLES, row, MENU_VALUE, h);
            } else if (wonAt && wonAt[leader] == HOLES) {
                // Decided on the last hole: there are no holes left to report, so the text takes
                // the lead alone.
                FormatInto(text, MATCH_TEXT_SIZE, InGameText(28, 13), d);
            } else {
                const int at = wonAt ? wonAt[leader] : HOLES;
                // Decided early. A lead of 3 with the leader's result at hole 16 passes 3 and 18 -
                // 16 = 2 to the text.
                FormatInto(text, MATCH_TEXT_SIZE, InGameText(28, 14), d, HOLES - at);
            }
            // The result stands on the leader's own line, the first or second row of the match.
            ColumnBoardSetText(&board, MB_RESULTS, row + leader, text);
        } else if (h >= HOLES) {
            // Level after the full round. A result of at least 1 for either side names the winner,
            // the first side being tested first; with neither, or with no results row, the match
            // shows as level.
            int winner = -1;
            if (wonAt && wonAt[0] >= 1)
                winner = 0;
            else if (wonAt && wonAt[1] >= 1)
                winner = 1;
            if (winner >= 0) {
                FormatInto(text, MATCH_TEXT_SIZE, "%s %d %s", InGameText(28, 12), h, InGameText(29, 17));
                ColumnBoardSetText(&board, MB_RESULTS, row + winner, text);
            } else {
                ColumnBoardSetText(&board, MB_RESULTS, row, InGameText(20, 11));
                ColumnBoardSetNumber(&board, MB_HOLES, row, MENU_VALUE, h);
            }
        } else if (h > 0) {
            // A level match under way. At 0 holes or a negative marker no branch is taken and both
            // cells stay empty.
            ColumnBoardSetText(&board, MB_RESULTS, row, InGameText(20, 11));
            ColumnBoardSetNumber(&board, MB_HOLES, row, MENU_VALUE, h);
        }
    }
    ColumnBoardMakeLists(&board);
    const int wScoreHeading = TextWidthIn(3, InGameText(20, 3));
    const int wHolesHeading = TextWidthIn(3, InGameText(20, 2));
    const int wResults = ColumnBoardWidest(&board, MB_RESULTS);
    const int wHolesItems = ColumnBoardWidest(&board, MB_HOLES);
    // The column has to hold its heading as well as its widest item, whichever is wider.
    const int wScore = wScoreHeading > wResults ? wScoreHeading : wResults;
    const int wHoles = wHolesHeading > wHolesItems ? wHolesHeading : wHolesItems;
    const int wName = ColumnBoardWidest(&board, MB_NAMES);
    h = L3() + (3 * MY()) + ColumnBoardHeight(&board, MB_NAMES);
    w = wName + wScore + wHoles + (4 * MX());
    PanelFitToScreen(this);
    PanelAddNormalButton(this);
    const int listH = h - L3() - (2 * MY());
    const int nameW = w - (4 * MX()) - wScore - wHoles;
    const int top = y + L3() + MY();
    // Kept as members because Draw prints the two headings at the same positions.
    scoreColumnX = x + (2 * MX()) + nameW;
    holesColumnX = x + (3 * MX()) + nameW + wScore;
    ColumnBoardPlace(&board, MB_NAMES, x + MX(), top, nameW, listH);
    ColumnBoardPlace(&board, MB_RESULTS, scoreColumnX, top, wScore, listH);
    ColumnBoardPlace(&board, MB_HOLES, holesColumnX, top, wHoles, listH);
}

void MatchBoardPanel::Close()
{
    delete[] texts;
    // Nulled so that the delete[] in the destructor or in the next Open has nothing to free twice.
    texts = nullptr;
    ColumnBoardPanel::Close();
}

void MatchBoardPanel::Draw()
{
    DrawPanelBox(this);
    PrintIn(0, ALIGN_CENTRE, InGameText(20, 9), PanelCentreX(this), y + TO());
    const int round = BoardRound();
    char caption[64];
    if (round == 1)
        FormatInto(caption, sizeof caption, "%s %d", InGameText(20, 13), 1);
    else
        FormatInto(caption, sizeof caption, "%s", InGameText(20, round == 2 ? 14 : round == 3 ? 15 : 16));
    PrintIn(3, ALIGN_CENTRE, caption, PanelCentreX(this), y + L2());
    PrintIn(3, ALIGN_LEFT, InGameText(20, 2), holesColumnX, y + L3());
    PrintIn(3, ALIGN_LEFT, InGameText(20, 3), scoreColumnX, y + L3());
    ColumnBoardDraw(&board);
    PanelDrawWidgets(this);
}

// ---- Score card

namespace {

const GolferProfile* CurrentGolfer()
{
    const int golfer = BoardPlayerGolfer(CurrentPlayer);
    return BoardGolferValid(golfer) ? &GolferRoster[golfer] : nullptr;
}

// Counts the clubs up to the first CLUB_NONE, so clubs after a gap are not seen. A null golfer
// gives 0, and the card then has no rows.
int BagClubs(const GolferProfile* golfer)
{
    int n = 0;
    while (golfer && n < GOLFER_BAG_SIZE && golfer->bag[n] != CLUB_NONE)
        ++n;
    return n;
}

}  // namespace

void ScoreCardPanel::Open()
{
    PanelInit(this);
    const GolferProfile* golfer = CurrentGolfer();
    const int clubs = BagClubs(golfer);
    ColumnBoardCreate(&board, 5, clubs);
    for (int s = 0; s < clubs; ++s) {
        ColumnBoardSetText(&board, SC_CLUBS, s, InGameText(1, golfer->bag[s]));
        // Zeros stand in each number cell until Activate runs ScoreCardFillValues, so the counters
        // are read each time the card is activated rather than once at Open.
        for (int c = SC_SHOTS; c <= SC_INNER; ++c)
            ColumnBoardSetNumber(&board, c, s, MENU_VALUE, 0);
    }
    ColumnBoardMakeLists(&board, true);
    for (int c = SC_SHOTS; c <= SC_INNER; ++c)
        ColumnBoardSetAlignment(&board, c, 1);
    int width[5];
    for (int c = 0; c < 5; ++c) {
        heading[c] = InGameText(36, c);
        width[c] = TextWidthIn(3, heading[c]);
    }
    const int widestClub = ColumnBoardWidest(&board, SC_CLUBS);
    if (widestClub > width[SC_CLUBS])
        width[SC_CLUBS] = widestClub;
    h = L3() + MY() + ColumnBoardHeight(&board, SC_CLUBS);
    w = width[0] + width[1] + width[2] + width[3] + width[4] + (6 * MX());
    PanelFitToScreen(this);
    PanelAddNormalButton(this);
    // The club names absorb any width change from fitting; the number columns keep the width of
    // their headings.
    const int clubsW = w - (6 * MX()) - width[1] - width[2] - width[3] - width[4];
    // Offsets count from the panel's left edge, and Draw uses the same ones for the headings. With
    // a margin of 10, clubs 80 wide and shots 40 wide, they start 10, 100, 150.
    columnOffset[SC_CLUBS] = MX();
    columnOffset[SC_SHOTS] = (2 * MX()) + clubsW;
    columnOffset[SC_MISSES] = columnOffset[SC_SHOTS] + width[SC_SHOTS] + MX();
    columnOffset[SC_OUTER] = columnOffset[SC_MISSES] + width[SC_MISSES] + MX();
    columnOffset[SC_INNER] = columnOffset[SC_OUTER] + width[SC_OUTER] + MX();
    for (int c = 0; c < 5; ++c)
        ColumnBoardPlace(&board, c, x + columnOffset[c], y + L2() + MY(), c == SC_CLUBS ? clubsW : width[c],
                         h - L2() - (2 * MY()));
}

void ScoreCardFillValues(ScoreCardPanel* panel)
{
    const TargetStats* stats = TargetStatsOfPlayer(CurrentPlayer);
    // Bounded by the board and by the counter table, since either may be the shorter one.
    for (int s = 0; s < panel->board.rows && s < TARGET_STATS_CLUBS; ++s) {
        // Three counters lie together for each bag slot, so slot 4 starts at index 12. Row and
        // slot agree because BagClubs stops at the first gap. A player without stats gets zeros.
        const uint8_t* counters = stats ? &stats->counters[3 * s] : nullptr;
        const int inner = counters ? counters[TARGET_COUNTER_ZONE1] : 0;
        const int outer = counters ? counters[TARGET_COUNTER_ZONE2] : 0;
        const int missed = counters ? counters[TARGET_COUNTER_MISS] : 0;
        // Shots are not stored but summed: 2 inner, 3 outer and 1 missed make 6.
        ColumnBoardSetNumber(&panel->board, SC_SHOTS, s, MENU_VALUE, inner + outer + missed);
        ColumnBoardSetNumber(&panel->board, SC_MISSES, s, MENU_VALUE, missed);
        ColumnBoardSetNumber(&panel->board, SC_OUTER, s, MENU_VALUE, outer);
        ColumnBoardSetNumber(&panel->board, SC_INNER, s, MENU_VALUE, inner);
    }
}

void ScoreCardPanel::Activate()
{
    ScoreCardFillValues(this);
}

void ScoreCardPanel::Draw()
{
    DrawPanelBox(this);
    PrintIn(0, ALIGN_CENTRE, InGameText(36, 5), x + (w / 2), y + TO());
    for (int c = 0; c < 5; ++c)
        PrintIn(3, ALIGN_LEFT, heading[c], x + columnOffset[c], y + L2());
    ColumnBoardDraw(&board);
    PanelDrawWidgets(this);
}

