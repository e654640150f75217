// The guest's lobby screen inside the shell: the names as the host's set-up arrives, the
// versus mark, the course line, and leaving while the host no longer answers.
#include "frontend/screens/network_guest_screen.h"

#include "frontend/controls/text_panels.h"
#include "frontend/shell/front_end_shell.h"
#include "frontend/shell/screen_parts.h"
#include "network/game_messages.h"
#include "network/net_dispatch.h"
#include "platform/core/game_clock.h"
#include "platform/core/memory.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/course/course_list.h"
#include "tests/fixtures/fake_net_game.h"
#include "tests/fixtures/peer_hosted_game.h"
#include "tests/fixtures/test_frames.h"
#include "tests/frontend/screens/setup_screens_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Drives the guest's lobby screen by setting the session globals directly and then reading its
// name panels or the drawn pixels. Each test sets its game type, counts and present flags first
// and then calls Enter, which enters the screen and draws one frame. State changed after that
// shows only once another Frame has run. Golfers 84 to 87 get known names and fill slots 0 to 3,
// so a panel's text tells which slot it came from.
class GuestScreenTest : public SetupScreensTest {
protected:
    void SetUp() override
    {
        SetupScreensTest::SetUp();
        Build(false);
        const char* names[4] = {"ANNA", "BORIS", "CLARA", "DAVID"};
        for (int i = 0; i < 4; i++) {
            std::strcpy(GolferRoster[84 + i].name, names[i]);
            GameOptions.OptionSlotGolfers[i] = static_cast<int16_t>(84 + i);
            SlotGolfers[i] = static_cast<int16_t>(84 + i);
        }
        NetworkJoined = 1;
    }

    void TearDown() override
    {
        SetupScreensTest::TearDown();
        net.Stop();
        // These are globals, and leaving a game sets NetworkLeft to 1: without the reset a value
        // would carry into the next test.
        NetworkJoined = NetworkLeft = NetworkSwitch = 0;
    }

    NetworkGuestScreen* Screen() { return static_cast<NetworkGuestScreen*>(shell.networkGuestScreen); }

    void Enter()
    {
        EnterScreen(shell.networkGuestScreen);
        Frame();
    }

    std::string Name(int i) { return Screen()->namePanels[i]->label->text; }

    FakeNetGame net;
};

TEST_F(GuestScreenTest, StrokePlayPutsThePresentNamesTogetherAtTheFront)
{
    GameType = GameTypeStrokePlay;
    HumanPlayerCount = 3;
    Players[0].netFlags = NET_RECORD_PRESENT;
    // Slot 1 stays without the flag, so the gap lies between two present players: CLARA, from slot
    // 2, has to move up to panel 1, and panels 2 and 3 read as waiting.
    Players[2].netFlags = NET_RECORD_PRESENT;
    Enter();
    EXPECT_EQ(Screen()->continueAllowed, 0u);
    EXPECT_EQ(Name(0), "ANNA");
    EXPECT_EQ(Name(1), "CLARA");
    EXPECT_EQ(Name(2), "WAITING...");
    EXPECT_EQ(Name(3), "WAITING...");
    EXPECT_EQ(Screen()->namePanels[2]->x, 223);
    EXPECT_EQ(Screen()->sidesShown, 0u);
}

TEST_F(GuestScreenTest, MatchPlayKeepsEachNameInItsSlotWithTheVersusMark)
{
    GameType = GameTypeMatchPlay;
    HumanPlayerCount = 2;
    Players[0].netFlags = NET_RECORD_PRESENT;
    Enter();
    EXPECT_EQ(Name(0), "ANNA");
    EXPECT_EQ(Name(1), "WAITING...");
    EXPECT_EQ(Screen()->sidesShown, 1u);
    EXPECT_EQ(Screen()->namePanels[1]->x, 339);

    // The second player arrives while the screen is already up: one more frame, without entering
    // again, has to pick up the flag.
    Players[1].netFlags = NET_RECORD_PRESENT;
    Frame();
    EXPECT_EQ(Name(1), "BORIS");
    EXPECT_TRUE(SaveTestFrame("fe-guest", screen->Colours(), 640, 480));
}

TEST_F(GuestScreenTest, ALongSessionNameStaysInsideTheInfoBox)
{
    // The session whose name is changed below belongs to this connection, so the net game has to
    // be started first.
    net.Start();
    GameType = GameTypeStrokePlay;
    HumanPlayerCount = 1;
    Players[0].netFlags = NET_RECORD_PRESENT;
    Enter();
    const FramedBox* box = Screen()->infoBox;
    ASSERT_NE(box, nullptr);
    // Everything right of the text's margin and outside the box, name line high.
    const auto outside = [&] {
        // Draws first, so that a name set just before the call is in the pixels. The strip starts
        // 15 pixels inside the box's right edge and runs to the screen's edge.
        Frame();
        const std::vector<uint32_t> colours = screen->Colours();
        std::vector<uint32_t> past;
        for (int y = box->y + 5; y < box->y + 30; y++)
            for (int x = box->x + box->width - 15; x < 640; x++)
                past.push_back(colours[static_cast<size_t>((y * 640) + x)]);
        return past;
    };
    net.connection.currentSession->desc.name = "L";
    const std::vector<uint32_t> shortName = outside();
    // 98 wide letters against a single narrow one: any part of the name that ran past the margin
    // would make the two strips differ.
    net.connection.currentSession->desc.name = std::string(98, 'W');
    EXPECT_EQ(outside(), shortName);
}

TEST_F(GuestScreenTest, TheSpecialPracticeCoursesShowTheirTextsForTheCourse)
{
    // Courses named as the two texts: the same course line drawn either way gives the
    // same pixels.
    Courses = static_cast<CourseList*>(MemNew(sizeof(CourseList)));
    ASSERT_NE(Courses, nullptr);
    CourseListInit(Courses);
    const std::string range = FrontEndText(10, 8), targets = FrontEndText(10, 9);
    // With equal texts, courses 2 and 3 would draw alike and the comparisons below could not tell
    // the kinds apart.
    ASSERT_NE(range, targets);
    CourseListAdd(Courses, CreateCourse("FOLDER", "Birdwood Links", "", COURSE_KIND_NORMAL, 1, 18));
    CourseListAdd(Courses, CreateCourse("FOLDER", range.c_str(), "", COURSE_KIND_NORMAL, 2, 18));
    CourseListAdd(Courses, CreateCourse("FOLDER", targets.c_str(), "", COURSE_KIND_NORMAL, 3, 18));
    HumanPlayerCount = 1;
    Players[0].netFlags = NET_RECORD_PRESENT;
    Enter();
    const FramedBox* box = Screen()->infoBox;
    ASSERT_NE(box, nullptr);
    const auto inside = [&](uint8_t type, int kind, int course) {
        // Every call sets all three inputs, so the result doesn't depend on the call before it,
        // nor on which side of an EXPECT_EQ is evaluated first.
        GameType = type;
        GameOptions.targetBalls = static_cast<int16_t>(kind);
        CourseNumber = static_cast<uint8_t>(course);
        Frame();
        const std::vector<uint32_t> colours = screen->Colours();
        std::vector<uint32_t> pixels;
        for (int y = box->y; y < box->y + 110; y++)
            for (int x = box->x; x < box->x + box->width; x++)
                pixels.push_back(colours[static_cast<size_t>((y * 640) + x)]);
        return pixels;
    };
    const std::vector<uint32_t> links = inside(GameTypePractice, 0, 1);
    // The kinds and the courses run crosswise: kind 1 shows the text that names course 3, kind 2
    // the one that names course 2. The course number stays 1 on the left, so only the kind can
    // bring the text.
    EXPECT_EQ(inside(GameTypePractice, 1, 1), inside(GameTypePractice, 0, 3)) << "kind 1: " << targets;
    EXPECT_EQ(inside(GameTypePractice, 2, 1), inside(GameTypePractice, 0, 2)) << "kind 2: " << range;
    // Rules out that the pictures above match merely because no course line was drawn.
    EXPECT_NE(inside(GameTypePractice, 1, 1), links);
    // Only practice has the special courses: stroke play shows the course's own name.
    EXPECT_EQ(inside(GameTypeStrokePlay, 1, 1), inside(GameTypeStrokePlay, 0, 1));
    EXPECT_NE(inside(GameTypeStrokePlay, 1, 1), inside(GameTypeStrokePlay, 0, 3));
}

TEST_F(GuestScreenTest, ACountFromTheHostPastFourShowsFourPanels)
{
    GameType = GameTypeSkins;
    HumanPlayerCount = 3;
    // 3 humans and 9 computer players make 12, while only four panels are looked at: they stand
    // two by two, 0 and 1 at x 121, 2 and 3 at x 339.
    GameOptions.ComputerPlayerCount = 9;
    Enter();
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(Screen()->namePanels[i]->x, i < 2 ? 121 : 339) << i;
}

TEST_F(GuestScreenTest, LeavingWhileTheHostDoesNotAnswerEndsAfterTheLimit)
{
    net.Start();
    IsHost = 0;
    GameType = GameTypeStrokePlay;
    HumanPlayerCount = 2;
    std::strcpy(shell.noticeText, "HOST: SEE YOU");
    // Keeps the pointer well below rows 0 to 49, which are compared.
    MoveTo(320, 400);
    Enter();
    // The notice strip and the title, where the shell draws and the screen does not: each
    // pass of the wait draws the whole front-end frame.
    const auto shellParts = [&] {
        const std::vector<uint32_t> colours = screen->Colours();
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 50; y++)
            for (int x = 75; x < 540; x++)
                pixels.push_back(colours[static_cast<size_t>((y * 640) + x)]);
        return pixels;
    };
    Frame();
    const std::vector<uint32_t> screenOnly = shellParts();
    DrawFrontEndShell(&shell);
    const std::vector<uint32_t> whole = shellParts();
    // The last check means something only if the shell's parts can be told from the screen drawn
    // alone.
    ASSERT_NE(whole, screenOnly);

    const uint32_t before = GetGameTime();
    // Returns only when the wait is over, so the clock read before and after it measures the whole
    // wait.
    Screen()->LeaveGame();
    EXPECT_GE(GetGameTime() - before, GUEST_LEAVE_LIMIT_MS);
    EXPECT_EQ(NetworkLeft, 1u);
    EXPECT_EQ(LocalNetPlayer, nullptr);
    // A wait that drew the screen without the shell would have left these pixels as in screenOnly.
    EXPECT_EQ(shellParts(), whole);
}

TEST_F(GuestScreenTest, LeavingEndsAtTheHostsAnswer)
{
    PeerHostedGame peer;
    ASSERT_TRUE(peer.Start());
    GameType = GameTypeStrokePlay;
    Enter();
    ASSERT_TRUE(peer.Send({NETMSG_SETUP_DONE}));
    // The answer has to be in before leaving starts, or its travel time would count in the wait.
    // No frame runs in between, so it is LeaveGame that finds it.
    ASSERT_TRUE(peer.WaitForArrival());
    const uint32_t before = GetGameTime();
    Screen()->LeaveGame();
    EXPECT_LT(GetGameTime() - before, 1000u);
    EXPECT_EQ(NetworkLeft, 1u);
}

}  // namespace
