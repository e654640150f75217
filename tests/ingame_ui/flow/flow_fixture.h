// The screens between turns on the in-game fixture, frame by frame, with recording
// FlowCalls: every call is logged, the commentary speaks for a number of polls, the
// golfer animates for a number of polls, a drop puts the ball at a scripted point and
// the replay menu answers as told. The flow observer's screens and choices are kept.
#pragma once

#include "tests/ingame_ui/kit/ingame_fixture.h"

#include <string>
#include <vector>

namespace flow_test {

// What the fakes do and what they saw.
struct FlowFakes {
    std::vector<std::string> log;  // "name arg" of the calls worth checking, in order
    int commentaryBusyPolls = 0;   // getCommentaryState answers 3 this many times, then 1
    int animatingPolls = 0;        // isGolferAnimating answers 1 this many times, then 0
    int replayAnswer = 0;          // runReplayMenu's answer
    int playShots = 0;
    uint8_t shownAgainAtPlay = 0;  // ShotShownAgain as playShot found it
    int32_t dropX = 0, dropZ = 0;  // where placeBallManually puts the ball
    uint8_t dropLie = 0;
    int remotePlayer = -1;         // isPlayerLocal answers 0 for this player
    // The observer's record.
    std::vector<std::string> screens;  // "name player ids"
    std::vector<std::string> choices;  // "name id"
    std::vector<std::string> panels;   // "panel current|left"
};
extern FlowFakes Fakes;

// The ids as "0,3,5".
std::string IdList(const int* ids, int count);

class FlowTest : public ingame_test::InGameUiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Whether the log holds the entry.
    static bool Logged(const std::string& entry);
    // Pushes a key press and its release for the next frame.
    static void Tap(int key);
};

}  // namespace flow_test
