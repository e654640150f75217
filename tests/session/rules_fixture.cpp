/*
 * Plays scripted strokes through the real stroke rules and logs which panels and competition steps
 * they call. SetUp resets the globals and fills the rules' call table with fakes that append to
 * one shared log. A stroke is played by writing its outcome into the simulation's globals and then
 * calling RecordStroke; PlayHole repeats this until the rules report the hole complete.
 * PlayHoleAndScore adds the scoring that follows a hole.
 */
#include "tests/session/rules_fixture.h"

#include "ingame_ui/flow/panel_runs.h"
#include "session/competition/competition_state.h"
#include "session/competition/cut_bracket_playoff.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "session/target_stats.h"
#include "tests/session/session_state.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/shot/play_shot.h"
#include "simulation/physics/shot_records.h"

namespace {

std::vector<std::string> g_calls;
// The fakes are plain functions without captures, so they reach the running test's answers and
// hooks through this pointer. It is valid from SetUp to TearDown.
RulesTest* g_test = nullptr;

int FakePostShotMenu()
{
    // The hook runs before the answer is looked up, so it may still add one, and it runs even when
    // no answers are left.
    g_calls.push_back("PostShotMenu");
    if (g_test->onPostShotMenu)
        g_test->onPostShotMenu();
    if (g_test->postShotAnswers.empty())
        return 0;
    const int answer = g_test->postShotAnswers.front();
    g_test->postShotAnswers.pop_front();
    return answer;
}

void Record(const std::string& name) { g_calls.push_back(name); }

}  // namespace

// With n = 3 and no spread the distances are 5120, 2560 and 0: 20 yards, 10 yards, holed. The
// spread moves every stroke except the last, which lets a test decide who lies farther away.
std::vector<ScriptedStroke> HolesIn(int n, int32_t spread)
{
    std::vector<ScriptedStroke> strokes;
    for (int k = 1; k <= n; ++k)
        strokes.push_back({k == n ? 0 : spread + ((n - k) * 2560)});
    return strokes;
}

void RulesTest::SetUp()
{
    // Nobody presses Enter: every board the rules show closes after one frame.
    SetPanelRunAnswer(1);
    // The resets come before the fakes, options and course are set, so that none of them can undo
    // those settings.
    ResetSessionState();
    ResetStrokeRules();
    ResetSessionDriverGlobals();
    ResetPlayoffHistories();
    ResetTargetStats();
    ResetShotRecords();
    ResetPlayShotGlobals();
    ResetFlightWatchGlobals();
    g_calls.clear();
    g_test = this;
    StrokeRuleCalls& calls = StrokeRuleCallsForTest();
    calls.postShotMenu = FakePostShotMenu;
    calls.showStrokeHoleResult = [] { Record("ShowStrokeHoleResult"); };
    calls.runScoreCardPanel = [] { Record("RunScoreCardPanel"); };
    calls.runMatchResultPanel = [](int side) { Record("RunMatchResultPanel " + std::to_string(side)); };
    calls.runLeaderboard = [](int flag) { Record("RunLeaderboard " + std::to_string(flag)); };
    calls.runMatchBoard = [](int flag) { Record("RunMatchBoard " + std::to_string(flag)); };
    // Answers that no target zone was hit and leaves no entry in the log.
    calls.targetZoneHit = [](int32_t, int32_t) { return 0; };
    calls.advanceFieldAfterHole = [] { Record("AdvanceFieldAfterHole"); };
    calls.makeCut = [] { Record("MakeCut"); };
    calls.checkStrokePlayoff = [] { Record("CheckStrokePlayoff"); };
    calls.finishBracketWithoutHumans = [] { Record("FinishBracketWithoutHumans"); };
    calls.updateRoundStatistics = [] { Record("UpdateRoundStatistics"); };
    calls.buildLeaderboard = [] { Record("BuildLeaderboard"); };
    // The one fake that also runs the real step after logging it, so play can go on into the
    // playoff hole.
    calls.startPlayoffHole = [] {
        Record("StartPlayoffHole");
        StartPlayoffHole();
    };
    GameOptions.SkinBase = 50;
    GameOptions.SkinValue = 50;
    UseCourse(COURSE_KIND_NORMAL);
    for (int h = 0; h < 18; ++h)
        SetPar(h, 4);
    // The four players are golfers 84 to 87, with equal tee order so that it favours nobody.
    for (int i = 0; i < 4; ++i) {
        Players[i].golfer = static_cast<uint8_t>(84 + i);
        GolferRoster[84 + i].teeOrder = 0;
    }
}

void RulesTest::TearDown()
{
    SetPanelRunAnswer(0);
    ResetStrokeRules();
    ResetTargetStats();
    // The course globals point into this fixture's members, so they must be cleared before it is
    // destroyed.
    ResetCourseGlobals();
    g_test = nullptr;
}

void RulesTest::UseCourse(int8_t kind)
{
    course_.kind = kind;
    course_.holes = holes_;
    course_.holeCount = 18;
    CurrentCourse = &course_;
    // Hole numbers from 18 up fall back on the first slot, which keeps the pointer inside the
    // array.
    CurrentHoleSlot = &holes_[HoleNumber < 18 ? HoleNumber : 0];
}

void RulesTest::SetPar(int hole, int par)
{
    holes_[hole].par = static_cast<int16_t>(par);
}

std::vector<std::string> RulesTest::Calls() const
{
    return g_calls;
}

void RulesTest::ClearCalls()
{
    g_calls.clear();
}

int RulesTest::Stroke(const ScriptedStroke& stroke)
{
    PinDistance256 = stroke.distance;
    TheTrajectory.shotLength = stroke.length;
    ShotOutOfBounds = stroke.outOfBounds ? 1 : 0;
    BallInWater = stroke.inWater ? 1 : 0;
    // The ball's x follows the distance in whole yards: 2560 gives 1010.
    TheBallPosition.x = 1000 + stroke.distance / 256;
    TheBallPosition.z = 2000;
    AfterShotLieState = 0;
    return RecordStroke();
}

std::vector<int> RulesTest::PlayHole(const HoleScript& script)
{
    // The hole number may have moved since the course was chosen, so the slot is looked up again.
    CurrentHoleSlot = &holes_[HoleNumber < 18 ? HoleNumber : 0];
    for (int i = 0; i < PlayerCount; ++i) {
        PlayerRecord& p = Players[i];
        p.strokes = 0;
        p.clubSlot = 2;
        p.lie = 0;
        p.lastShotLength = 0;
        p.waypointIndex = 0;
        // Clears just the bits that belong to one hole; the other flags carry over.
        p.flags = static_cast<uint8_t>(p.flags & ~PLAYER_HOLE_STATE_MASK);
        p.distance = p.previousDistance = 400 * 256;
    }
    CurrentPlayer = static_cast<int16_t>(FirstPlayerOnTee());
    std::vector<size_t> next(4, 0);
    std::vector<int> order;
    // The limit turns rules that never finish a hole into a failed test instead of a hang.
    for (int turn = 0; turn < 200; ++turn) {
        const int c = CurrentPlayer;
        // In foursomes the side's ball is played from the side's script (its first record).
        const int scriptOf = GameType == GameTypeFoursomes ? (c & 2) : c;
        // In foursomes players 0 and 1 share script 0, and 2 and 3 share script 2, so the script
        // needs an entry at index 2 even though index 1 is unused.
        if (scriptOf >= static_cast<int>(script.size()) || next[scriptOf] >= script[scriptOf].size()) {
            ADD_FAILURE() << "hole " << int(HoleNumber) << ": no stroke left for player " << c;
            return order;
        }
        order.push_back(c);
        if (beforeStroke)
            beforeStroke();
        if (Stroke(script[scriptOf][next[scriptOf]++]) == 1)
            return order;
    }
    ADD_FAILURE() << "hole " << int(HoleNumber) << " never ends";
    return order;
}

int RulesTest::PlayHoleAndScore(const HoleScript& script)
{
    PlayHole(script);
    // Scoring has to come first, because RoundFinished is read only after it.
    EndOfHoleScoring();
    if (RoundFinished)
        return FinishRound();
    return -1;
}
