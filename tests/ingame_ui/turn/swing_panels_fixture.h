// The aiming and swinging panels on the first hole of the sample course: the in-game
// display and resources of InGameUiTest, the scene library answering the terrain, the
// view entries recorded, a turn menu of a local player with the panels opened, and
// recorders in place of the shot sender, PlayShot, TakeSwing and the golfer actions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ingame_ui/turn/turn_menu.h"
#include "platform/core/input.h"
#include "scene/core/library_interface.h"
#include "tests/fixtures/recording_library.h"
#include "tests/ingame_ui/kit/ingame_fixture.h"

class Panel;

namespace swing_test {

// Calls of the recorders, in order, as "name" or "name(arg)".
extern std::vector<std::string> Log;
int LogCount(const std::string& entry);

class SwingPanelsTest : public ingame_test::InGameUiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The golfer of the current player swings by this method.
    void SetMethod(int method);
    // Makes panel id current through the turn menu.
    void Enter(int id);
    // One frame of the turn: the current panel's Update; 0 gives the default panel back.
    void Step(const InputState* input);
    int CurrentId() const;

    // Input records made by hand: a key pressed this frame, one held, one released.
    static InputState At(int x, int y);
    static InputState Pressed(int key, int x = 100, int y = 100);
    static InputState Held(int key, int x = 100, int y = 100);
    static InputState Released(int key, int x = 100, int y = 100);

    // Meter points: its centre, one in the arc off the centre disc, one elsewhere.
    static void CentrePoint(int& x, int& y);
    static void ArcPoint(int percent, int& x, int& y);

    std::unique_ptr<RecordingLibrary> library;
    TurnMenu menu{};
    LibraryBlock block{};
};

}  // namespace swing_test
