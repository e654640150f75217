// Shared set-up of the stroke-rule tests: every global the rules read at its start
// value, a course of known pars, recording fakes for the panels and competition steps,
// and a small driver that feeds scripted strokes through the rules hole by hole as the
// session would.
#pragma once

#include "session/stroke_rules.h"
#include "simulation/course/course_list.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

// What one stroke leaves.
struct ScriptedStroke {
    int32_t distance;  // to the pin after it, 1/256 yard; 0 holed
    bool inWater = false;
    bool outOfBounds = false;
    int32_t length = 256 * 100;
};

// The strokes each player will play on one hole, in that player's order.
using HoleScript = std::vector<std::vector<ScriptedStroke>>;

// A player who holes with n strokes, his ball at spread + (n - k) * 2560 after stroke k.
std::vector<ScriptedStroke> HolesIn(int n, int32_t spread = 0);

class RulesTest : public ::testing::Test {
public:
    // Answers of the after-shot menu, taken in order (0 when none are left).
    std::deque<int> postShotAnswers;
    // Runs before each after-shot menu's answer (a gimme's effect on the records).
    std::function<void()> onPostShotMenu;
    // Runs before each scripted stroke of PlayHole, with the current player chosen.
    std::function<void()> beforeStroke;

protected:
    void SetUp() override;
    void TearDown() override;

    // A course of the given kind; hole h has par Pars[h].
    void UseCourse(int8_t kind);
    void SetPar(int hole, int par);

    // The names (and arguments) of the neighbours called, in order.
    std::vector<std::string> Calls() const;
    void ClearCalls();

    // Puts every counted player on the tee as the session does, then feeds strokes for
    // whoever the rules make current until a stroke completes the hole (or the script
    // runs out, which fails the test). Returns the players in the order they played.
    std::vector<int> PlayHole(const HoleScript& script);

    // PlayHole, then EndOfHoleScoring; when the round is finished, FinishRound. Returns
    // FinishRound's answer, or -1 while the round goes on.
    int PlayHoleAndScore(const HoleScript& script);

    // One stroke of the current player with this outcome.
    int Stroke(const ScriptedStroke& stroke);

    Course course_{};
    HoleSlot holes_[18]{};
};
