// The sample season's roster file: it loads as a roster-only file, every golfer's
// records hold together, some scores are under par, and its ranks are the ranking.
#include "tests/session/session_state.h"

#include "session/competition/competition_state.h"
#include "session/golfer_roster.h"
#include "session/saves/save_files.h"
#include "session/session_driver.h"
#include "tools/sampledata/save_files.h"

#include <gtest/gtest.h>

#include <string>

TEST(SampleSeason, LoadsAsARosterWithRecordsThatHoldTogether)
{
    ResetSessionState();
    const std::vector<uint8_t> file = SampleSeasonBytes();
    ASSERT_EQ(file.size(), static_cast<size_t>(ROSTER_FILE_SIZE));
    std::string why;
    ASSERT_EQ(LoadGameFileBytes(file.data(), file.size(), &why), SAVE_DONE) << why;
    EXPECT_EQ(ResumingSave, 0) << "roster only";
    int underPar = 0;
    for (int i = 0; i < 84; i++) {
        const GolferProfile& g = GolferRoster[i];
        EXPECT_LE(g.tourWins, g.tourEvents) << i;
        EXPECT_LE(g.championshipWins, g.championshipEvents) << i;
        EXPECT_GT(g.rounds, 0) << i;
        EXPECT_LE(static_cast<int16_t>(g.bestRound), static_cast<int16_t>(g.averageScore)) << i;
        underPar += static_cast<int16_t>(g.bestRound) < 0 ? 1 : 0;
        EXPECT_EQ(g.category == CATEGORY_PROFESSIONAL, g.handicap == 0) << i;
    }
    EXPECT_GT(underPar, 0);
    RankGolfers();
    for (int i = 0; i < 84; i++)
        EXPECT_EQ(CompetitionState.RankingList[i], i) << "the file's ranks are the ranking";
    ResetSessionState();
}
