// The turn's own panels on the sample hole: the swing panels' fixture, with recorders in
// place of the commentary, the network senders, the shot set-up and the option
// follow-ups, and a library whose switches are a block the test holds.
#pragma once

#include <string>
#include <vector>

#include "scene/core/library_interface.h"
#include "tests/ingame_ui/turn/swing_panels_fixture.h"

namespace turn_panels_test {

// The recorded calls, in order, as "name" or "name(arg)".
extern std::vector<std::string> Calls;
// What GetGolfFlags_ answers and SetGolfFlags_ was last given; the calls of each.
extern GolfFlags LibraryFlags;
extern int GetFlagsCalls, SetFlagsCalls;
// The lie the panels read at the ball; what GetCommentaryState answers.
extern int BallLie;
extern int CommentaryState;

// The sample driver's block: look-ahead 3, water and tree extras and filters not offered.
GolfFlags SampleDefaults();

class TurnPanelsTest : public swing_test::SwingPanelsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The calls recorded that start with prefix.
    static std::vector<std::string> CallsOf(const std::string& prefix);
    // A key went down (and is held) this frame, with the pointer at (x, y).
    void PressKey(int key);
    void PressKeyAt(int key, int x, int y);
};

}  // namespace turn_panels_test
