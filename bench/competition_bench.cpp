// A whole four-round stroke-play tour event of 48 golfers through the steps the session
// calls: the field, the pairs, every round's start, the schedule after each of the
// human pair's holes with the leaderboard, the cut, the field in leaderboard order and
// the event's end with prizes, statistics and rankings. The human pair's holes are
// stubs (par each); each board runs answered after one frame, with no display to see it.
// And the whole first event of the tour as the game plays it, with real shots: one
// created golfer (84) played by the computer, headless, its frames unseen (the runner on
// the sample install that `make test` writes, its registry named by BIRDWOOD_REGISTRY).
#include "ingame_ui/flow/panel_runs.h"
#include "platform/core/random.h"
#include "session/competition/competition_rounds.h"
#include "session/competition/competition_state.h"
#include "session/competition/cut_bracket_playoff.h"
#include "session/competition/field_simulation.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/rule_helpers.h"
#include "session/competition/standings.h"
#include "session/stroke_rules.h"
#include "simulation/course/course_list.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

const int PARS[18] = {4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 3, 4, 5, 4, 4, 3, 5, 4};

void MakeCourse()
{
    if (Courses)
        return;
    Courses = static_cast<CourseList*>(std::calloc(1, sizeof(CourseList)));
    CourseListInit(Courses);
    Course* course = CreateCourse("course\\", "Bench", "", COURSE_KIND_NORMAL, 1, 18);
    for (int h = 0; h < 18; ++h)
        course->holes[h].par = static_cast<int16_t>(PARS[h]);
    CourseListAdd(Courses, course);
    CourseNumber = 1;
}

// The human pair plays its hole in par; then the field moves on.
void PlayRound(int round)
{
    CompetitionState.CompetitionRound = static_cast<int16_t>(round);
    StartFieldRound();
    LoadHumanPairPlayers();
    for (int hole = 0; hole < 400; ++hole) {
        const int pair = CompetitionState.PlayingPair;
        for (int side = 0; side < 2; ++side) {
            FieldEntry& entry = CompetitionState.Field[(2 * pair) + side];
            entry.holes = entry.holes == 0xFF ? 1 : static_cast<uint8_t>(entry.holes + 1);
        }
        AdvanceFieldAfterHole();
        BuildLeaderboard();
        if (RoundFinished)
            break;
    }
    UpdateRoundStatistics();
}

void BM_StrokePlayEvent(benchmark::State& state)
{
    MakeCourse();
    SetRandomState(1);
    BuildGolferRoster();
    static GolferProfile roster[ROSTER_SIZE];
    std::memcpy(roster, GolferRoster, sizeof(roster));
    static int16_t ranking[RANKED_GOLFERS];
    std::memcpy(ranking, CompetitionState.RankingList, sizeof(ranking));
    SetPanelRunAnswer(1);
    int rounds = 0;
    for (auto _ : state) {
        std::memcpy(GolferRoster, roster, sizeof(roster));
        std::memcpy(CompetitionState.RankingList, ranking, sizeof(ranking));
        ResetPanelRunLog();
        TourMode = 1;
        ChampionshipMode = 0;
        GameType = GameTypeStrokePlay;
        CompetitionState.TourEvent = 0;
        CompetitionState.PlayoffHoles = 0;
        HumanPlayerCount = 1;
        Players[0].golfer = 84;
        CopyStageScoreTable(1);
        BuildCompetitionField();
        PairField();
        PlayRound(1);
        CopyStageScoreTable(2);
        PairField();
        PlayRound(2);
        BuildLeaderboard();
        MakeCut();
        if (CompetitionState.CompetitionRound < 4) {
            for (int round = 3; round <= 4; ++round) {
                CopyStageScoreTable(1);
                FieldFromLeaderboard(0);
                PlayRound(round);
            }
            BuildLeaderboard();
        }
        CompetitionState.CompetitionRound = 4;
        benchmark::DoNotOptimize(FinishCompetitionRound());
        benchmark::DoNotOptimize(GolferRoster[CompetitionState.Leaderboard[0].golfer].seasonMoney);
        ++rounds;
    }
    state.counters["events"] = rounds;
}
BENCHMARK(BM_StrokePlayEvent)->Unit(benchmark::kMillisecond);

void BM_TourEventWithRealShots(benchmark::State& state)
{
    namespace fs = std::filesystem;
    const char* registry = std::getenv("BIRDWOOD_REGISTRY");
    const fs::path install = registry ? fs::path(registry).parent_path() / "install" : fs::path();
    if (!registry || !fs::exists(install / "holerun")) {
        state.SkipWithError("no sample install (make test writes it)");
        return;
    }
    // A copy of the registry and of DATA: the event's saves stay out of the sample install.
    std::string pattern = (fs::temp_directory_path() / "birdwood-bench-tour-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const fs::path scratch = pattern;
    std::error_code ec;
    fs::create_directories(scratch / "install" / "DATA");
    for (const fs::directory_entry& entry : fs::directory_iterator(install)) {
        if (entry.path().filename() == "DATA")
            fs::copy(entry.path(), scratch / "install" / "DATA", fs::copy_options::recursive);
        else
            fs::create_symlink(entry.path(), scratch / "install" / entry.path().filename());
    }
    fs::copy_file(registry, scratch / "registry");
    const std::string command = "cd '" + (scratch / "install").string() + "' && BIRDWOOD_REGISTRY='" +
                                (scratch / "registry").string() +
                                "' BIRDWOOD_HOST=null BIRDWOOD_CLOCK=virtual ./holerun --game tour --event 0 "
                                "--golfers 84 --auto --seed 1 > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the event did not run to its end");
            break;
        }
    }
    fs::remove_all(scratch, ec);
}
BENCHMARK(BM_TourEventWithRealShots)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

}  // namespace
