// The camera lists of a turn: which row each marks, where the choice is kept, the
// target course's labels, the fixed camera's disabled views and the observer's notes.
#include "host/window/virtual_keys.h"
#include "ingame_ui/flow/ingame_view.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/menu_list.h"
#include "ingame_ui/kit/panel.h"
#include "ingame_ui/kit/panel_layout.h"
#include "ingame_ui/turn/camera_panels.h"
#include "platform/display/library_entries.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/course/course_list.h"
#include "simulation/shot/play_shot.h"
#include "simulation/view/camera.h"
#include "tests/ingame_ui/flow/flow_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace flow_test;
using namespace ingame_test;

// Gathers ids rather than row positions, in row order. The walk stops only at MENU_END, so an item
// array without that end marker would be read past its end.
std::vector<int> Checked(const MenuItem* items)
{
    std::vector<int> ids;
    for (const MenuItem* item = items; item->type != MENU_END; item++)
        if (item->flags & MENU_ITEM_CHECKED)
            ids.push_back(item->id);
    return ids;
}

// Walks to MENU_END as Checked does, but tests the disabled bit, so a row can show up in both
// results.
std::vector<int> Disabled(const MenuItem* items)
{
    std::vector<int> ids;
    for (const MenuItem* item = items; item->type != MENU_END; item++)
        if (item->flags & MENU_ITEM_DISABLED)
            ids.push_back(item->id);
    return ids;
}

// Returns the same height for every point, so the camera tests do not depend on a loaded course.
float FlatGround(float, float)
{
    return 0.0f;
}

class CameraPanelsTest : public FlowTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the ground function installed after it is the one in
        // place when the test body starts.
        FlowTest::SetUp();
        // The camera stands above flat ground.
        LibraryEntries.GroundZ_ = FlatGround;
    }

    void TearDown() override
    {
        // Closes every panel these tests open. Some tests have already closed theirs by then, so
        // this relies on PanelClose accepting a closed panel.
        for (Panel* panel : {PanelTable[1], PanelTable[2], PanelTable[14]})
            PanelClose(panel);
        // course_ dies with the fixture, so a global still pointing at it would dangle in the next
        // test. A course set by someone else is left alone.
        if (CurrentCourse == &course_)
            CurrentCourse = nullptr;
        FlowTest::TearDown();
    }

    Course course_{};
};

TEST_F(CameraPanelsTest, TheCameraPositionsMarkTheCurrentCamera)
{
    // The checked values are ids. Mode 12 has no row of its own and falls back to id 0, while 13
    // and 14 mark themselves.
    struct Case {
        uint8_t mode;
        std::vector<int> checked;
    } cases[] = {{0, {0}}, {3, {3}}, {12, {0}}, {13, {13}}, {14, {14}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CurrentCameraMode = c.mode;
        PanelOpen(PanelTable[1]);
        EXPECT_EQ(Checked(CameraPositionItems), c.checked);
        PanelClose(PanelTable[1]);
        EXPECT_EQ(CameraPositionList, nullptr);
    }
}

TEST_F(CameraPanelsTest, AChosenCameraIsSetAndKeptWithThePlayer)
{
    PanelOpen(PanelTable[1]);
    // The handler is called directly with row 3, with no key or pointer involved. It has to update
    // the current mode, the player's stored mode and the mark together.
    OnCameraPositionItem(&CameraPositionItems[3]);
    EXPECT_EQ(CurrentCameraMode, CAMERA_FAIRWAY);
    EXPECT_EQ(Players[0].cameraMode, CAMERA_FAIRWAY);
    EXPECT_EQ(Checked(CameraPositionItems), std::vector<int>{3});

    // Changed elsewhere (the HUD's camera button): the next Draw marks it.
    SetCameraMode(CAMERA_GREEN);
    PanelTable[1]->Draw();
    EXPECT_EQ(Checked(CameraPositionItems), std::vector<int>{4});
}

TEST_F(CameraPanelsTest, ATargetCourseNamesItsViewsFromItsOwnSection)
{
    InGameTexts[3][4] = "Green";
    InGameTexts[37][4] = "Target";
    PanelOpen(PanelTable[1]);
    EXPECT_STREQ(CameraPositionItems[4].label, "Green");
    // The panel is closed before the course changes and opened again after it, so the labels
    // compared are the ones picked for the course in force at opening.
    PanelClose(PanelTable[1]);
    course_.kind = COURSE_KIND_TARGET;
    CurrentCourse = &course_;
    PanelOpen(PanelTable[1]);
    EXPECT_STREQ(CameraPositionItems[4].label, "Target");
    // Row and id part company here: the text entry follows row number 12, not id 13.
    EXPECT_STREQ(CameraPositionItems[12].label, InGameText(37, 12)) << "the end of the arc, id 13, is row 12";
}

TEST_F(CameraPanelsTest, TheFlightCamerasUnderTheFixedCamera)
{
    // Each case stores one view in both the global and the golfer's roster entry, and opening the
    // panel must leave both at the expected view. With the fixed camera on, views 1 to 8 are
    // disabled, so a stored 5 becomes 0 while 9 stays. A stored 40 matches no row and becomes 0
    // even with the free camera.
    struct Case {
        const char* name;
        uint8_t fixed;
        uint8_t stored;
        int view;
        std::vector<int> disabled;
    } cases[] = {
        {"free camera", 0, 5, 5, {}},
        {"fixed, a view it keeps", 1, 9, 9, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"fixed, a view it disables", 1, 5, 0, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"a view no row names", 0, 40, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedCameraMode = c.fixed;
        ViewScriptIndex = c.stored;
        GolferRoster[3].viewScript = c.stored;
        PanelOpen(PanelTable[2]);
        EXPECT_EQ(ViewScriptIndex, c.view);
        EXPECT_EQ(GolferRoster[3].viewScript, c.view);
        EXPECT_EQ(Checked(FlightCameraItems), std::vector<int>{c.view});
        EXPECT_EQ(Disabled(FlightCameraItems), c.disabled);
        PanelClose(PanelTable[2]);
    }
    // A disabled row chosen falls back to the first.
    FixedCameraMode = 1;
    PanelOpen(PanelTable[2]);
    OnFlightCameraItem(&FlightCameraItems[3]);
    EXPECT_EQ(ViewScriptIndex, 0);
    // Row 10 lies outside the disabled range 1 to 8, so it is accepted although the fixed camera
    // is still on.
    OnFlightCameraItem(&FlightCameraItems[10]);
    EXPECT_EQ(ViewScriptIndex, 10);
    EXPECT_EQ(Checked(FlightCameraItems), std::vector<int>{10});
}

TEST_F(CameraPanelsTest, TheReplayViewsKeepTheirOrder)
{
    PanelOpen(PanelTable[14]);
    // No replay view is marked until one has been chosen.
    EXPECT_TRUE(Checked(ReplayCameraItems).empty());
    // Rows are not in view number order: row 6 carries view 17 and row 5 carries view 18. The
    // choice must therefore be taken from the item's id, not from its position.
    OnReplayCameraItem(&ReplayCameraItems[6]);
    EXPECT_EQ(ReplayViewScriptIndex, 17);
    OnReplayCameraItem(&ReplayCameraItems[5]);
    EXPECT_EQ(ReplayViewScriptIndex, 18);
    EXPECT_EQ(Checked(ReplayCameraItems), std::vector<int>{18});
}

TEST_F(CameraPanelsTest, TheyAreTitledListsThatTellTheObserver)
{
    InGameTexts[14][2] = "Flight Camera";
    PanelOpen(PanelTable[2]);
    Panel* panel = PanelTable[2];
    EXPECT_NE(panel->widgets, nullptr) << "the OK button";
    // The title is wider than the list: it sets the width.
    ASSERT_GT(TextWidthIn(0, "Flight Camera"), MenuListMaxWidth(FlightCameraList));
    // The margin counts twice, once on each side of the title.
    EXPECT_EQ(panel->w, TextWidthIn(0, "Flight Camera") + (2 * UiLayout[TextMarginX]));
    panel->Activate();
    // Drops the glyphs recorded so far, so the count below covers this one Draw. "Flight Camera"
    // is 13 glyphs with its space.
    ClearRecords();
    panel->Draw();
    EXPECT_EQ(GlyphsOf(0), 13) << "the title";
    panel->Deactivate();
    // Activate gives the first note and Deactivate the second. Both carry the panel number, and
    // the order matters in the comparison.
    const std::vector<std::string> notes = {"2 current", "2 left"};
    EXPECT_EQ(Fakes.panels, notes);
}

}  // namespace
