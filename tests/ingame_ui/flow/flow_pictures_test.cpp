// The loading notices, the hole information, the save panel's states, the network panels
// and the turn menu's chat panel drawn by the sample install's in-game display at
// 640x480x16 on the null host: each frame is checked where its box and texts lie and kept
// for a person under BIRDWOOD_TEST_FRAMES.
#include "host/system/backend.h"
#include "host/system/clock.h"
#include "host/system/files.h"
#include "host/window/frame_file.h"
#include "host/window/virtual_keys.h"
#include "host/window/window.h"
#include "ingame_ui/flow/loading_panels.h"
#include "ingame_ui/flow/network_panels.h"
#include "ingame_ui/flow/panel_runs.h"
#include "ingame_ui/flow/save_panel.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/menu_list.h"
#include "ingame_ui/kit/panel.h"
#include "ingame_ui/kit/panel_layout.h"
#include "network/chat_panel.h"
#include "network/message_log.h"
#include "network/net_wrapper.h"
#include "platform/display/display.h"
#include "platform/display/display_library.h"
#include "platform/display/drawing.h"
#include "platform/core/input.h"
#include "platform/display/main_window.h"
#include "platform/core/outer_loop.h"
#include "platform/text/string_tables.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/saves/save_files.h"
#include "session/session_driver.h"
#include "simulation/course/course_list.h"
#include "tests/fixtures/frame_files.h"
#include "tests/fixtures/install_registry.h"
#include "tools/sampledata/pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The two text colours that the tests look for. They go through FrameColour before they are
// compared with a pixel of the frame.
constexpr uint32_t WHITE = 0xF0F0F0;
constexpr uint32_t YELLOW = 0xFFE040;

// An empty answer means that the variable is not set, and SetUp then skips the test.
std::string BuildDir()
{
    const char* dir = std::getenv("BIRDWOOD_BUILD_DIR");
    return dir ? dir : "";
}

// The right and bottom ends are not counted, so x0 = 10 and x1 = 12 covers two columns. Only an
// exact match of the colour counts.
int CountPixels(const HostImage& frame, int x0, int y0, int x1, int y1, uint32_t rgb)
{
    int n = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            n += FramePixel(frame, x, y) == FrameColour(rgb) ? 1 : 0;
    return n;
}

// Runs the real display code with no visible window. SetUp brings up the window, input, graphics
// and in-game resources in that order, Show or LastFrame turns a presented frame into an image,
// and the tests count pixels in it.
class FlowPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string sample = BuildDir() + "/install";
        const std::string registry = BuildDir() + "/registry";
        // The empty folder is tested first, so paths such as "/install" are not looked up. After a
        // skip TearDown still runs, with started and previous unset.
        if (BuildDir().empty() || !fs::exists(sample + "/GOLFDATA/SCENEDD.DLL") || !fs::exists(registry))
            GTEST_SKIP() << "no sample install in " << BuildDir() << " (make test writes it)";
        // The test works on its own copy of the registry, so the resolutions written next do not
        // reach the shared sample.
        fs::copy_file(registry, install.registryFile, fs::copy_options::overwrite_existing);
        install.WriteString("DDResStart", "640x480x16");
        install.WriteString("DDResGame", "640x480x16");
        frames = install.folder + "/frames";
        fs::create_directories(frames);
        fs::create_directories(install.folder + "/DATA");
        // Kept before the folder changes. TearDown takes an empty path as the sign that it was not
        // changed.
        previous = fs::current_path();
        // Files named relative to the current folder now land in the test's own install, as the
        // saves under DATA do.
        fs::current_path(install.folder);
        // The variable has to be set before the host reads its environment in the next line, or no
        // frame files would be written there.
        setenv("BIRDWOOD_FRAMES", frames.c_str(), 1);
        HostReadFrameEnvironmentForTest();
        // The host is chosen before the window is created, since everything after that goes
        // through it.
        SetHostBackendForTest(HostBackend::NULL_HOST);
        ResetWindowForTest();
        ResetClockForTest();
        SetVirtualClockForTest(1);
        ResetDisplayLibraryForTest();
        ResetFileSeamsForTest();
        QuitGameRequested = 0;
        // Each step needs the one before it, so the first failure ends SetUp.
        ASSERT_NE(CreateMainWindow(0, 0, "", 1), nullptr);
        ASSERT_EQ(InitInput(), 0);
        ASSERT_NE(InitGraphics(""), nullptr);
        ASSERT_EQ(EnterInGame(), 0);
        // Set only once everything is up. It tells TearDown that there are fonts, sprites and
        // strings to free.
        started = true;
    }

    void TearDown() override
    {
        if (started) {
            FreeInGameFonts();
            FreeInGameSprites();
            FreeLanguageStrings();
        }
        // Input and graphics are shut down while the window still exists.
        ShutdownInput();
        ShutdownGraphics();
        DestroyMainWindow();
        ResetDisplayLibraryForTest();
        ResetWindowForTest();
        ResetClockForTest();
        ResetFileSeamsForTest();
        ResetGameSetupGlobals();
        ResetPlayers();
        ResetGolferRoster();
        QuitGameRequested = 0;
        // The host has to read the environment again after the variable is gone, or it would keep
        // writing frames to this test's folder.
        unsetenv("BIRDWOOD_FRAMES");
        HostReadFrameEnvironmentForTest();
        if (!previous.empty())
            fs::current_path(previous);
    }

    // One frame of the panel over the cleared screen, read back and kept under the name.
    HostImage Show(Panel* panel, const char* name)
    {
        // The screen is cleared so that whatever lies outside the panel is 0, which ExpectBox
        // relies on.
        ClearScreen();
        Begin2DDrawing();
        panel->Draw();
        End2DDrawing();
        PresentFrame();
        return LastFrame(name);
    }

    // The file is found by the number of frames presented so far, so this has to be called before
    // anything else is presented. The checks are EXPECT because a function that returns a value
    // cannot use ASSERT.
    HostImage LastFrame(const char* name)
    {
        const std::string file = HostFrameFileName(frames.c_str(), HostPresentedFrameCount());
        HostImage image;
        EXPECT_TRUE(ReadFrameFile(file, &image)) << file;
        EXPECT_TRUE(KeepTestFrame(file, name));
        return image;
    }

    // The box's face inside its edge, and some of the colour of its texts.
    static void ExpectBox(const HostImage& shot, const Panel* p, uint32_t text, int atLeast = 20)
    {
        // One pixel in from the corner is past the edge and still clear of the texts. The next
        // check looks 20 pixels to the left of the box at half its height.
        EXPECT_EQ(FramePixel(shot, p->x + 1, p->y + 1), FrameColour(BOX_A.centre));
        EXPECT_EQ(FramePixel(shot, p->x - 20, p->y + (p->h / 2)), 0) << "outside: the cleared screen";
        EXPECT_GE(CountPixels(shot, p->x, p->y, p->x + p->w, p->y + p->h, text), atLeast);
    }

    // One frame of input with the keys pressed in this order.
    static InputState Keys(std::initializer_list<int> keys)
    {
        // Each key is both newly pressed and held, and its place in the list becomes its press
        // order: the first is 0, the second 1. The total goes into pressesLastFrame.
        InputState in{};
        uint8_t order = 0;
        for (int k : keys) {
            in.keys[k].state = KEY_PRESSED | KEY_HELD;
            in.keys[k].pressOrder = order++;
        }
        in.summary = INPUT_KEY_PRESSED;
        in.pressesLastFrame = order;
        in.mouseX = in.mouseY = 320;
        return in;
    }

    // Gives each test its own folder and registry file.
    TestInstall install{"flow-pictures"};
    std::string frames;
    fs::path previous;
    bool started = false;
};

TEST_F(FlowPictures, TheLoadingNoticesAndTheHoleInformation)
{
    // The notice EnterInGame drew: centred on the screen.
    {
        const HostImage shot = LastFrame("ingame-loading");
        EXPECT_EQ(FramePixel(shot, 320, 240 - 8), FrameColour(BOX_A.centre));
        EXPECT_GT(CountPixels(shot, 200, 220, 440, 260, WHITE), 50) << "Loading the hole";
        EXPECT_EQ(FramePixel(shot, 100, 240), 0);
    }

    // Before a hole: Stroke Play on Birdwood Links, hole 3.
    HoleSlot holes[3] = {{4, 380}, {3, 165}, {5, 512}};
    char name[] = "Birdwood Links";
    // The course, its holes and the list live on this test's stack, so the global Courses may
    // point at them only until the end of the test.
    Course course{};
    course.holes = holes;
    course.holeCount = 3;
    course.number = 1;
    course.name = name;
    CourseList list{&course, 1, 1};
    CourseList* saved = Courses;
    Courses = &list;
    CourseNumber = 1;
    // Holes count from 0, so 2 picks the last entry, {5, 512}.
    HoleNumber = 2;
    GameType = GameTypeStrokePlay;
    ShowEventLoadingPanel();
    {
        const HostImage shot = LastFrame("ingame-event-loading");
        // This second panel is opened only for its position and size. The picture is the one that
        // ShowEventLoadingPanel has already presented.
        EventLoadingPanel panel;
        panel.Open();
        ExpectBox(shot, &panel, WHITE, 100);
        EXPECT_GT(CountPixels(shot, panel.x, panel.y, panel.x + panel.w, panel.y + panel.h, YELLOW), 20)
            << "the course name";
    }
    // The newest run is the last in the record, so this shows that the notice went through it
    // under its own name.
    EXPECT_EQ(PanelRunAt(PanelRunCount() - 1).name, std::string("EventLoadingPanel"));

    // The hole information of a stroke game of two, player 1 to play.
    ResetGolferRoster();
    PlayerCount = 2;
    CurrentPlayer = 1;
    Players[0].golfer = 84;
    Players[1].golfer = 3;
    std::strcpy(GolferRoster[84].name, "JO BLOGGS");
    std::strcpy(GolferRoster[3].name, "ANNA BERG");
    // Distances are stored times 256, so 212 becomes 54272.
    Players[0].distance = 212 * 256;
    Players[1].distance = 380 * 256;
    Players[0].strokes = 1;
    Panel* info = PanelTable[8];
    PanelOpen(info);
    {
        const HostImage shot = Show(info, "ingame-hole-info");
        ExpectBox(shot, info, WHITE, 100);
        EXPECT_GT(CountPixels(shot, info->x, info->y, info->x + info->w, info->y + info->h, YELLOW), 20)
            << "the current player's row";
    }
    PanelClose(info);
    // Puts the old list back before the local one goes out of scope.
    Courses = saved;
}

// Goes through the save panel by keys, one frame at a time: the list, the name, the question and
// the message. The second pass ends in the disk-full message instead.
TEST_F(FlowPictures, TheSavePanelFromTheListToItsMessage)
{
    OwnedPointer holder;
    // These two saves give the list something to show, and they take the first two file numbers.
    ASSERT_EQ(SaveGameOrPlayerFile(&holder, SAVE_KIND_GAME, nullptr, 1, "MORNING ROUND"), SAVE_DONE);
    ASSERT_EQ(SaveGameOrPlayerFile(&holder, SAVE_KIND_GAME, nullptr, 1, "SKINS WITH BOB"), SAVE_DONE);
    auto* panel = static_cast<SavePanel*>(PanelTable[6]);
    PanelOpen(panel);
    panel->Activate();
    {
        const HostImage shot = Show(panel, "ingame-save-list");
        ExpectBox(shot, panel, WHITE, 100);
        EXPECT_GT(CountPixels(shot, panel->x, panel->y, panel->x + panel->w, panel->y + panel->h, YELLOW), 20)
            << "the new-save row selected";
        EXPECT_EQ(panel->saveCount, 2);
    }
    // Return on the selected new-save row starts the naming. The answer 1 means that the panel
    // stays.
    InputState in = Keys({HOST_KEY_RETURN});
    EXPECT_EQ(panel->Update(&in), 1);
    // Each key gets a frame of its own, which types "HOLE 1". The braces turn the letters into
    // int, since the elements of such a list must share one type.
    for (int key : {int{'H'}, int{'O'}, int{'L'}, int{'E'}, HOST_KEY_SPACE, int{'1'}}) {
        in = Keys({key});
        (void)panel->Update(&in);
    }
    // The steps after this make sense only in the naming state, so the test stops if it was not
    // reached.
    ASSERT_EQ(panel->state, SAVE_PANEL_NAMING);
    ExpectBox(Show(panel, "ingame-save-naming"), panel, WHITE, 60);
    in = Keys({HOST_KEY_RETURN});
    (void)panel->Update(&in);
    ASSERT_EQ(panel->confirming, 1);
    // The question is a box of its own inside the panel, so its own position is checked.
    ExpectBox(Show(panel, "ingame-save-question"), &panel->confirm, WHITE, 60);
    in = Keys({'Y'});
    (void)panel->Update(&in);
    ASSERT_EQ(panel->result, SAVE_DONE);
    ExpectBox(Show(panel, "ingame-save-done"), panel, WHITE, 60);
    // The numbers start at 0, so the third save is GMDATA.2.
    EXPECT_TRUE(fs::exists(fs::path(install.folder) / "DATA" / "GMDATA.2"));

    // Again, with the disk full.
    panel->Deactivate();
    panel->Activate();
    // Calls the list's handler directly with item 1 instead of moving the selection there by keys.
    OnSaveSlotChosen(&panel->items[1]);
    in = Keys({HOST_KEY_RETURN});
    (void)panel->Update(&in);
    // The space runs out only now, with the question already open, so the failure comes from the
    // save itself.
    SetFreeDiskSpaceForTest(100);
    in = Keys({'Y'});
    (void)panel->Update(&in);
    // The file seams go back to normal before the assertion, which may end the test.
    ResetFileSeamsForTest();
    ASSERT_EQ(panel->result, SAVE_DISK_FULL);
    ExpectBox(Show(panel, "ingame-save-disk-full"), panel, WHITE, 60);
    panel->Deactivate();
    PanelClose(panel);
}

}  // namespace

namespace {

// The left and right ends of the text of a colour in the rows y0..y1 of a box.
std::pair<int, int> TextSpan(const HostImage& shot, const Panel& p, int y0, int y1, uint32_t rgb)
{
    // The ends start the wrong way round, left at the right edge and right at the left edge. If no
    // pixel matches they stay so, and a caller can tell by first being greater than second.
    int left = p.x + p.w, right = p.x;
    for (int y = y0; y < y1; y++)
        for (int x = p.x; x < p.x + p.w; x++)
            if (FramePixel(shot, x, y) == FrameColour(rgb)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

// Shows the same three players from both sides of the network by swapping the records, then the
// notice of a lost player.
TEST_F(FlowPictures, TheNetworkPanels)
{
    // The local player lives on this test's stack, so the global pointer to it is cleared at the
    // end.
    NetPlayer own;
    own.id = 1;
    LocalNetPlayer = &own;
    // Two humans and one computer player make up the PlayerCount of 3.
    HumanPlayerCount = 2;
    GameOptions.ComputerPlayerCount = 1;
    PlayerCount = 3;
    std::strcpy(GolferRoster[84].name, "Host Player");
    std::strcpy(GolferRoster[85].name, "Guest Player");
    std::strcpy(GolferRoster[7].name, "Computer Seven");
    Players[0] = PlayerRecord{};
    Players[0].flags = PLAYER_HUMAN;
    Players[0].golfer = 84;
    // Copied before a network player is attached, so the guest starts with the human flag and no
    // link.
    Players[1] = Players[0];
    Players[1].golfer = 85;
    Players[2] = PlayerRecord{};
    Players[2].golfer = 7;
    Players[2].netFlags = NET_SLOT_TAKEN;
    const PanelMetrics m = CurrentPanelMetrics();

    // The host waits for the guest's human; its computer player is ready.
    IsHost = 1;
    // Ties slot 0 to this machine. The panel leaves out the machine's own human, so two rows
    // remain.
    Players[0].netPlayer = &own;
    Players[0].netFlags = NET_RECORD_PRESENT | NET_SLOT_TAKEN;
    {
        PlayerStatusPanel panel;
        panel.Open();
        EXPECT_EQ(PlayerStatusListed(0), 0);
        EXPECT_EQ(PlayerStatusListed(1), 1);
        EXPECT_EQ(PlayerStatusListed(2), 1);
        const HostImage shot = Show(&panel, "net-status-host");
        ExpectBox(shot, &panel, WHITE, 100);
        // The box grows with its rows: the third line's offset plus one margin for each of the two
        // players.
        EXPECT_EQ(panel.h, m.l3 + (2 * m.my));
        for (int row = 0; row < 2; ++row) {
            // The first row ends at l3 and the second one margin lower. The strip starts 2 pixels
            // late to keep clear of the row above.
            const int top = panel.y + m.l3 + (row * m.my) - m.my + 2;
            EXPECT_GT(CountPixels(shot, panel.x, top, panel.x + panel.w, top + m.my - 2, WHITE), 30) << row;
        }
        // "Status: Waiting" is wider than "Status: Ready": the guest's row reaches further.
        const auto guest = TextSpan(shot, panel, panel.y + m.l3 - m.my + 2, panel.y + m.l3, WHITE);
        const auto computer = TextSpan(shot, panel, panel.y + m.l3 + 2, panel.y + m.l3 + m.my, WHITE);
        EXPECT_GT(guest.second, computer.second);
        panel.Close();
    }

    // The guest sees the host's human ready, and the computer player the host plays.
    IsHost = 0;
    // The roles change places: slot 0 loses its link but stays taken, and slot 1 becomes this
    // machine's.
    Players[0].netPlayer = nullptr;
    Players[0].netFlags = NET_SLOT_TAKEN;
    Players[1].netPlayer = &own;
    Players[1].netFlags = NET_RECORD_PRESENT;
    {
        PlayerStatusPanel panel;
        panel.Open();
        // Now the host is listed and the guest's own slot is not.
        EXPECT_EQ(PlayerStatusListed(0), 1);
        EXPECT_EQ(PlayerStatusListed(1), 0);
        const HostImage shot = Show(&panel, "net-status-guest");
        ExpectBox(shot, &panel, WHITE, 100);
        panel.Close();
    }

    // The notice of a lost player: its three lines centred on the box, and OK.
    {
        NetworkMessagePanel panel;
        // The name is handed over before Open, so that it is there when the panel opens.
        NetworkMessagePanelSetText(&panel, GolferRoster[85].name);
        panel.Open();
        EXPECT_STREQ(panel.title, "Network Message");
        EXPECT_STREQ(panel.line2, "Player Lost");
        const HostImage shot = Show(&panel, "net-player-lost");
        ExpectBox(shot, &panel, WHITE, 100);
        const int cx = panel.x + (panel.w / 2);
        // Only the second and third lines are measured, each in the strip of one margin above its
        // offset.
        for (int line : {m.l2, m.l3}) {
            const auto span = TextSpan(shot, panel, panel.y + line - m.my + 2, panel.y + line, WHITE);
            // A line with no white pixel comes back with its ends reversed and fails here, before
            // a meaningless centre is worked out.
            ASSERT_LT(span.first, span.second) << line;
            // Three pixels leave room for the rounding in the halving and for the blank edges of
            // letters.
            EXPECT_LE(std::abs(((span.first + span.second) / 2) - cx), 3) << line;
        }
        panel.Close();
    }
    LocalNetPlayer = nullptr;
    IsHost = 1;
    ResetGameOptions();
}

// Four lines go into the chat log, and the picture is then split into the list's rows to see which
// colour each one was drawn in.
TEST_F(FlowPictures, TheChatPanelShowsTheLocalLinesInTheHighlightFont)
{
    ResetGolferRoster();
    PlayerCount = 2;
    Players[0].golfer = 84;
    Players[1].golfer = 85;
    Players[0].flags = Players[1].flags = PLAYER_HUMAN;
    std::strcpy(GolferRoster[84].name, "JO BLOGGS");
    std::strcpy(GolferRoster[85].name, "ANNA BERG");
    // Off the network this machine plays slot 0: its lines are the local ones.
    ClearChatInput();
    // The log has to exist before lines are added to it.
    CreateMessageLog();
    // The writers alternate, so a colour that carried over to the next row would show.
    const struct {
        uint8_t writer;
        const char* text;
    } lines[] = {{1, "HELLO FROM THE GUEST"}, {0, "HELLO FROM THE HOST"}, {1, "HI"}, {0, "GOOD LUCK"}};
    for (const auto& line : lines)
        MessageLogAdd(ChatLog, line.writer, line.text);
    auto* panel = static_cast<ChatPanel*>(PanelTable[24]);
    PanelOpen(panel);
    panel->Activate();
    const HostImage shot = Show(panel, "ingame-chat-panel");
    ExpectBox(shot, panel, WHITE, 100);

    // Each row of the log, by the pixels of its writer and text columns: the newest four
    // rows hold the lines, the rows above them nothing.
    ASSERT_NE(panel->textList, nullptr);
    int white[CHAT_PANEL_ROWS] = {}, yellow[CHAT_PANEL_ROWS] = {};
    // For each pixel line of both columns the list itself says which row it belongs to, so the
    // test needs no row height of its own. The strip's pixels are then added to that row's counts.
    for (MenuList* list : {panel->nameList, panel->textList})
        for (int y = list->y; y < list->y + list->h; y++) {
            const int row = MenuListHitTest(list, list->x + 2, y);
            // A point on no row is passed over, which also keeps the index inside the two arrays.
            if (row < 0 || row >= CHAT_PANEL_ROWS)
                continue;
            white[row] += CountPixels(shot, list->x, y, list->x + list->w, y + 1, WHITE);
            yellow[row] += CountPixels(shot, list->x, y, list->x + list->w, y + 1, YELLOW);
        }
    for (int row = 0; row < CHAT_PANEL_ROWS - 4; row++)
        EXPECT_EQ(white[row] + yellow[row], 0) << "empty row " << row;
    for (int k = 0; k < 4; k++) {
        // The lines fill the panel from the bottom: the oldest, k = 0, is in the fourth row from
        // the end and the newest in the last.
        const int row = CHAT_PANEL_ROWS - 4 + k;
        if (lines[k].writer == 0) {
            EXPECT_GT(yellow[row], 20) << "the local line " << lines[k].text;
            // The other colour has to be missing altogether, which shows that the name and the
            // text use the same font.
            EXPECT_EQ(white[row], 0) << lines[k].text;
        } else {
            EXPECT_GT(white[row], 20) << "the other machine's line " << lines[k].text;
            EXPECT_EQ(yellow[row], 0) << lines[k].text;
        }
    }
    panel->Deactivate();
    PanelClose(panel);
    ClearChatInput();
    // The log goes last, after the panel that shows it has been closed.
    DestroyChatLog();
}

}  // namespace
