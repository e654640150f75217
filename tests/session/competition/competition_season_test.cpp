// Whole events and a whole season as the session plays them, the human pair's strokes
// scripted: what each event leaves for the next.
#include "tests/session/competition/competition_fixture.h"

#include "ingame_ui/flow/panel_runs.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/competition/standings.h"

#include <algorithm>

namespace {

using CompetitionSeason = CompetitionTest;

// Gives the 0-based place in the ranking, or -1 for a golfer who is not in it; the stored rank is
// one higher.
int RankingPlace(int golfer)
{
    for (int p = 0; p < 88; ++p) {
        if (CompetitionState.RankingList[p] == golfer)
            return p;
    }
    return -1;
}

// The human holes every hole in two, the computer golfers play par.
int Strong(int golfer, int hole)
{
    // Two strokes on each of 18 holes make 36 against a par of 72, so every stroke-play round ends
    // 36 under.
    return golfer == 84 ? 2 : TEST_PARS[hole];
}

}  // namespace

TEST_F(CompetitionSeason, FourEventsTheInvitationalAndTheNextSeason)
{
    // The counts are set by hand to match the four created golfers, 84 to 87: one professional and
    // three amateurs.
    GolferRoster[84].category = CATEGORY_PROFESSIONAL;
    CreatedProCount = 1;
    CreatedAmateurCount = 3;
    // Each entry of next is the following entry of events: after event 3 comes the invitational,
    // -1, and then event 0 again.
    const int events[] = {0, 1, 2, 3, -1, 0};
    const int next[] = {1, 2, 3, -1, 0, 1};
    uint32_t money = 0;
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(events[k]);
        // Checked before StartTour writes the same number, which would hide a wrong hand-over from
        // the event before.
        ASSERT_EQ(CompetitionState.TourEvent, events[k]);
        StartTour(events[k], 1);
        ResetPanelRunLog();
        // Taken before the event because event 3 moves the whole season's money over. With 100 won
        // earlier and a prize of 300, the career grows by 400, and 400 - 100 gives the prize back.
        const uint32_t career = GolferRoster[84].careerMoney;
        const int rounds = PlayEvent(Strong);
        EXPECT_EQ(rounds, 4);
        EXPECT_EQ(CompetitionState.TourEvent, next[k]);
        EXPECT_EQ(CompetitionState.ChampionshipStage, 0);
        EXPECT_EQ(CompetitionState.Leaderboard[0].golfer, 84);
        // Event 3 ends the season: the season's money has gone to the career.
        const uint32_t won = (events[k] == 3) ? GolferRoster[84].careerMoney - career - money : GolferRoster[84].seasonMoney - money;
        EXPECT_EQ(won, CompetitionState.PrizeTable[0]);
        // After event 3 this is 0, so the invitational's winnings are measured from an empty
        // season.
        money = GolferRoster[84].seasonMoney;
        EXPECT_EQ(GolferRoster[84].rank, RankingPlace(84) + 1);
        EXPECT_EQ(BuiltInProCount + BuiltInAmateurCount, 84);
        EXPECT_EQ(CreatedProCount, 1);
        EXPECT_EQ(CreatedAmateurCount, 3);
        // Events and wins run on across the season's end, unlike the season's money.
        EXPECT_EQ(GolferRoster[84].tourEvents, k + 1);
        EXPECT_EQ(GolferRoster[84].tourWins, k + 1);
        const std::vector<std::string> panels = Panels();
        EXPECT_EQ(std::count(panels.begin(), panels.end(), "TourEventPanel"), 1);
        EXPECT_EQ(std::count(panels.begin(), panels.end(), "EventResultPanel"), 1);
        // The panel closes each of the first three rounds; the fourth ends with the event's own
        // panels.
        EXPECT_EQ(std::count(panels.begin(), panels.end(), "DayCompletedPanel"), 3);
        EXPECT_EQ(std::count(panels.begin(), panels.end(), "ProWinnerPanel"), 1);
        EXPECT_EQ(std::count(panels.begin(), panels.end(), "TourCompletedPanel"), events[k] == 3 ? 1 : 0);
        if (events[k] == 3) {
            EXPECT_EQ(GolferRoster[84].seasonMoney, 0u);
            EXPECT_EQ(GolferRoster[84].seasons, 1);
            EXPECT_LT(RankingPlace(84), 8);
        }
    }
    // Stroke-play statistics: every round 36 under.
    EXPECT_EQ(static_cast<int16_t>(GolferRoster[84].bestRound), -36);
    EXPECT_EQ(static_cast<int16_t>(GolferRoster[84].averageScore), -36);
    // Only the four stroke-play events count, 0, 1, 3 and 0 again, at four rounds each; event 2
    // and the invitational are match play.
    EXPECT_EQ(GolferRoster[84].rounds, 16);
}

TEST_F(CompetitionSeason, TheTwoChampionshipEvents)
{
    GolferRoster[84].handicap = 20;
    GolferRoster[85].handicap = 4;
    // Both stages run in one test, so the handicap that the first leaves is the one the second
    // starts from.
    for (int stage : {0, 1}) {
        SCOPED_TRACE(stage);
        StartChampionship(stage, 2);
        ResetPanelRunLog();
        const int rounds = PlayEvent([](int golfer, int hole) { return golfer == 84 ? TEST_PARS[hole] + 1 : TEST_PARS[hole]; });
        EXPECT_EQ(rounds, 1);
        // Stage 0 leads to stage 1, and stage 1 back to 0, which completes one championship
        // season.
        EXPECT_EQ(CompetitionState.ChampionshipStage, stage == 0 ? 1 : 0);
        EXPECT_EQ(GolferRoster[84].championshipEvents, stage + 1);
        const std::vector<std::string> panels = Panels();
        EXPECT_EQ(std::count(panels.begin(), panels.end(), "AmateurWinnerPanel"), 1);
        EXPECT_EQ(std::count(panels.begin(), panels.end(), "EventResultPanel"), 0);
    }
    // 18 over gross is 2 under net with 20: 20 + (-2 / 3) stays 20, twice; golfer 85
    // at par is 4 under net: 4 - 2, then 2 under with 2: 2 - 1.
    EXPECT_EQ(GolferRoster[84].handicap, 20);
    EXPECT_EQ(GolferRoster[85].handicap, 1);
    EXPECT_EQ(GolferRoster[84].championshipSeasons, 1);
    EXPECT_EQ(GolferRoster[84].seasonMoney, 0u);
}
