/*
 * Fills the global session state with a seeded roster and a list of test courses, then drives
 * events through the real rules until the session reports its end. StartTour or StartChampionship
 * must come before PlayEvent, which reads the mode, event and golfers they leave in the globals.
 * Each round is set up, played hole by hole and closed only when FinishRound accepts the end. The
 * loop never moves on the hole or the pair itself: the rules it calls do. The panel log and
 * playedPairs_ record what happened for the tests to compare.
 */
#include "tests/session/competition/competition_fixture.h"

#include "ingame_ui/flow/panel_runs.h"
#include "platform/core/random.h"
#include "session/competition/competition_rounds.h"
#include "session/competition/competition_state.h"
#include "session/competition/field_simulation.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/rule_helpers.h"
#include "session/session_driver.h"
#include "session/competition/standings.h"
#include "session/stroke_rules.h"
#include "simulation/course/course_list.h"
#include "simulation/physics/weather.h"

#include <cstdlib>

const int TEST_PARS[18] = {4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 3, 4, 5, 4, 4, 3, 5, 4};

void CompetitionTest::SetUp()
{
    RulesTest::SetUp();
    // The real competition steps and panels this time.
    ResetStrokeRules();
    // The screens after a stroke wait for a player: here they take the computer's choice.
    StrokeRuleCalls& screens = StrokeRuleCallsForTest();
    screens.postShotMenu = [] { return 0; };
    screens.showStrokeHoleResult = [] {};
    ResetFieldSimulation();
    ResetPanelRunLog();
    SetRandomState(12345);
    BuildGolferRoster();
    Courses = static_cast<CourseList*>(std::calloc(1, sizeof(CourseList)));
    CourseListInit(Courses);
    // Numbers up to 8 are needed because the invitational changes course from hole to hole and
    // uses course 8 as well.
    for (uint32_t number = 1; number <= 8; ++number) {
        Course* course = CreateCourse("course\\", "Test", "", COURSE_KIND_NORMAL, number, 18);
        ASSERT_NE(course, nullptr);
        for (int h = 0; h < 18; ++h)
            course->holes[h].par = static_cast<int16_t>(TEST_PARS[h]);
        CourseListAdd(Courses, course);
    }
    for (int h = 0; h < 18; ++h)
        SetPar(h, TEST_PARS[h]);
    CourseNumber = 1;
    WeatherPattern = 0;
    DayPeriod = 1;
}

void CompetitionTest::TearDown()
{
    // The script and the logs are global, so a draw or panel left here would reach the next test.
    ScriptRandomForTest(nullptr, 0);
    ResetFieldSimulation();
    ResetPanelRunLog();
    RulesTest::TearDown();
}

void CompetitionTest::Script(std::initializer_list<int> values)
{
    ScriptRandomForTest(values.begin(), static_cast<int>(values.size()));
}

void CompetitionTest::StartTour(int event, int humans, int pairing)
{
    TourMode = 1;
    ChampionshipMode = 0;
    GameType = GameTypeStrokePlay;
    CompetitionState.TourEvent = static_cast<int8_t>(event);
    CompetitionState.CompetitionStage = 1;
    HumanPlayerCount = static_cast<int16_t>(humans);
    GameOptions.pairingMode = static_cast<int16_t>(pairing);
    // All four records become human golfers 84 to 87 whatever humans says; only HumanPlayerCount
    // carries the number asked for.
    for (int i = 0; i < 4; ++i) {
        Players[i].golfer = static_cast<uint8_t>(84 + i);
        Players[i].flags = PLAYER_HUMAN;
    }
}

void CompetitionTest::StartChampionship(int stage, int humans)
{
    // Must come first: it sets TourMode to 1 and ChampionshipMode to 0, and the lines below turn
    // both round.
    StartTour(0, humans);
    TourMode = 0;
    ChampionshipMode = 1;
    CompetitionState.ChampionshipStage = static_cast<uint8_t>(stage);
}

int CompetitionTest::PlayEvent(const StrokesFor& strokes, int maxHoles)
{
    SessionOver = 0;
    CompetitionState.PlayoffHoles = 0;
    CompetitionState.PlayoffDecided = 0;
    RoundFinished = 0;
    int rounds = 0;
    while (!SessionOver) {
        CurrentPlayer = 0;
        for (PlayerRecord& p : Players) {
            p.score = 0;
            p.skinsMoney = 0;
            GolferRoster[p.golfer].teeOrder = 0;
        }
        // ADD_FAILURE and a return stand in for ASSERT here, as the fatal macros cannot be used in
        // a function that returns a value.
        if (!SetupCompetitionRound()) {
            ADD_FAILURE() << "not a competition round";
            return rounds;
        }
        ++rounds;
        HoleNumber = 0;
        ApplyInvitationalCourse();
        bool holeLoopDone = false;
        while (!holeLoopDone) {
            // The count is a member and is not reset here, so the limit covers all the events one
            // test plays, not each event alone.
            if (holesPlayed_++ > maxHoles) {
                ADD_FAILURE() << "the event never ends";
                return rounds;
            }
            ApplyInvitationalCourse();
            playedPairs_.push_back(CompetitionState.PlayingPair);
            HoleScript script;
            for (int i = 0; i < PlayerCount; ++i)
                script.push_back(HolesIn(strokes(Players[i].golfer, HoleNumber), 100 * i));
            PlayHole(script);
            EndOfHoleScoring();
            if (!RoundFinished) {
                if (GameType == GameTypeStrokePlay) {
                    BuildLeaderboard();
                    RunLeaderboard(0);
                } else {
                    RunMatchBoard(0);
                }
                continue;
            }
            // A result of 0 means a playoff hole follows: the loop goes round again with the
            // players and hole FinishRound has chosen. RoundFinished stays 1 during a playoff, so
            // each extra hole comes back to this call.
            if (FinishRound()) {
                RoundFinished = 1;
                ShowEndOfRoundResults();
                FinishCompetitionRound();
                holeLoopDone = true;
            }
        }
    }
    return rounds;
}

std::vector<std::string> CompetitionTest::Panels() const
{
    std::vector<std::string> names;
    for (int i = 0; i < PanelRunCount(); ++i) {
        const PanelRun run = PanelRunAt(i);
        std::string name = run.name;
        // Only the boards carry their argument, as in "MatchBoardPanel 1"; the other panels can be
        // counted by bare name.
        if (name == "LeaderboardPanel" || name == "MatchBoardPanel" || name == "MatchResultPanel")
            name += " " + std::to_string(run.arg);
        names.push_back(name);
    }
    return names;
}

std::vector<int> CompetitionTest::FieldGolfers(int entries) const
{
    std::vector<int> golfers;
    for (int i = 0; i < entries; ++i)
        golfers.push_back(CompetitionState.Field[i].golfer);
    return golfers;
}
