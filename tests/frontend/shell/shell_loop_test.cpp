// The shell's frame steps and the loop, driven frame by frame with host events, stub
// screens and the virtual clock.
#include "frontend/controls/buttons.h"
#include "frontend/shell/code_words.h"
#include "frontend/shell/default_options.h"
#include "frontend/shell/front_end_texts.h"
#include "frontend/controls/prompt_box.h"
#include "frontend/controls/text_panels.h"
#include "host/system/clock.h"
#include "host/system/environment.h"
#include "host/sound/sound.h"
#include "host/window/virtual_keys.h"
#include "ingame_ui/turn/stroke_keys.h"
#include "media/movies/movie_player.h"
#include "media/movies/stream_buffer.h"
#include "media/sound/sound.h"
#include "network/game_messages.h"
#include "network/message_log.h"
#include "platform/display/library_entries.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/saves/save_files.h"
#include "session/session_driver.h"
#include "tests/fixtures/peer_hosted_game.h"
#include "tests/fixtures/small_movies.h"
#include "tests/frontend/shell/shell_fixture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// These are globals because the hooks installed in SetUp are lambdas without captures, which can
// reach the test's state in no other way.
std::function<void(FrontEndShell*, int)> g_frame;
int g_frameNumber = 0;
std::vector<int> g_cheats;
int g_compositeCloses = 0;

// Runs the real front-end loop while a script acts on numbered frames. The frame hook calls the
// script and then counts the frame, so scripts see 0 first, and after a run g_frameNumber is the
// number of frames the hook saw.
class LoopTest : public ShellTest {
protected:
    std::string oldFolder;
    void SetUp() override
    {
        // The base fixture comes first, since the paths and library entries below depend on the
        // install it prepares. The folder DATA is made in advance so that the settings file has a
        // place to go.
        ShellTest::SetUp();
        // The settings file goes below the current folder: the test's own.
        oldFolder = fs::current_path().string();
        fs::create_directories(files->install.folder + "/run/DATA");
        fs::current_path(files->install.folder + "/run");
        g_frame = nullptr;
        g_frameNumber = 0;
        g_cheats.clear();
        g_compositeCloses = 0;
        LibraryEntries.GolfActivateCheat_ = [](int cheat) { g_cheats.push_back(cheat); };
        LibraryEntries.CloseCompositeFile_ = []() { g_compositeCloses++; };
        SetFrontEndFrameHookForTest([](FrontEndShell* s) {
            if (g_frame)
                g_frame(s, g_frameNumber);
            g_frameNumber++;
        });
        GameType = 0;
        DemoMode = 0;
        GameOptions.practiceReturn = 0;
        GameOptions.GameDisplayFailed = 0;
        QuitGameRequested = 0;
        StrokeKeysEnabled = 0;
    }
    void TearDown() override
    {
        g_frame = nullptr;
        LibraryEntries.GolfActivateCheat_ = nullptr;
        LibraryEntries.CloseCompositeFile_ = nullptr;
        // The working folder is put back before the base fixture takes down the install that
        // contains the current one.
        fs::current_path(oldFolder);
        DemoMode = 0;
        GameType = 0;
        StrokeKeysEnabled = 0;
        ShellTest::TearDown();
    }
    bool SettingsWritten() const { return fs::exists(files->install.folder + "/run/DATA/OPTIONS.DEF"); }
    std::vector<uint8_t> SettingsTrail() const
    {
        std::ifstream f(files->install.folder + "/run/DATA/OPTIONS.DEF", std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        // The five bytes at 11584 to 11588 need a file of at least 11589 bytes. A missing or
        // shorter file gives an empty vector, which fails a comparison instead of reading past the
        // end.
        if (bytes.size() < 11589)
            return {};
        return std::vector<uint8_t>(bytes.begin() + 11584, bytes.begin() + 11589);
    }
    // Runs the loop with the frame script; the clock moves 20 ms a frame; a frame past the
    // limit closes the window.
    int Run(std::function<void(FrontEndShell*, int)> script, int limit = 400)
    {
        // Both resets let one test call Run several times: frames count from 0 again, and a close
        // request left by an earlier run does not end the new one at once. The return value is the
        // loop's own: 1 when it goes on to play or the demo, 0 after a quit in these tests.
        g_frameNumber = 0;
        files->record.requestFlags = 0;
        // The script is captured by value because g_frame keeps the lambda after Run has returned.
        // The clock moves before the script runs, so an Advance inside a script comes on top of
        // the frame's 20 ms.
        g_frame = [this, script, limit](FrontEndShell* s, int frame) {
            Advance(20);
            if (frame >= limit)
                files->record.requestFlags |= REQUEST_ALT_F4;
            if (script)
                script(s, frame);
        };
        return RunFrontEndLoop(&shell);
    }
    // A click on the frame given: the pointer there, the button down, and up a frame later.
    static void ClickAt(int frame, int at, int x, int y)
    {
        if (frame == at)
            Click(x, y);
        if (frame == at + 1)
            Key(HOST_KEY_MOUSE_LEFT, false);
    }
};

// --- The input step ---------------------------------------------------------------------

TEST_F(ShellTest, TypedKeysComeInPressOrderAtMostTwentyAndNoneWithAMousePress)
{
    Build();
    // The round course screen is used here because, unlike the game type screen, it gives Escape
    // no quit question and has no special rule when left idle.
    shell.currentScreen = shell.roundCourseScreen;
    for (int k : {'C', 'A', 'B'})
        Key(k);
    ReadFrontEndInput(&shell);
    ASSERT_EQ(ByteQueueCount(&TypedKeys), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(ByteQueueAt(&TypedKeys, 0)), 3), "CAB");
    ByteQueueClear(&TypedKeys);
    Advance(20);
    // Q would ask to quit, which empties the queue.
    for (int k : std::string("0123456789ABCDEFGHIJKLMNOP"))
        Key(k);
    // 26 keys were sent, ten digits and the letters A to P, and the queue takes 20 of them.
    ReadFrontEndInput(&shell);
    EXPECT_EQ(ByteQueueCount(&TypedKeys), 20);
    ByteQueueClear(&TypedKeys);
    Advance(20);
    // The letter and the button arrive in the same read. The press makes the whole frame's typing
    // void, whichever event came first in other frames.
    Key('X');
    Key(HOST_KEY_MOUSE_LEFT);
    ReadFrontEndInput(&shell);
    EXPECT_EQ(ByteQueueCount(&TypedKeys), 0);
}

TEST_F(ShellTest, TheArrowNudgeLastsOneFrame)
{
    Build();
    shell.currentScreen = shell.roundCourseScreen;
    // With the pointer at (100, 200), Right and Up give (101, 199) for one read. Neither key is
    // released before the second read, so the return to (100, 200) shows that holding a key does
    // not keep nudging.
    MoveTo(100, 200);
    Key(HOST_KEY_RIGHT);
    Key(HOST_KEY_UP);
    ReadFrontEndInput(&shell);
    EXPECT_EQ(ControlInput.pointerX, 101);
    EXPECT_EQ(ControlInput.pointerY, 199);
    Advance(20);
    ReadFrontEndInput(&shell);
    EXPECT_EQ(ControlInput.pointerX, 100);
    EXPECT_EQ(ControlInput.pointerY, 200);
}

TEST_F(ShellTest, OnlyPressesWaitForTheRepeatDeadline)
{
    Build();
    shell.currentScreen = shell.roundCourseScreen;
    // The deadline lies 100 ms ahead, so the first press is refused but still pushes it to about
    // now + 250. Each later step is placed on one side of that limit: waits of 300 ms pass it,
    // those of 100 and 10 ms do not.
    shell.pressRepeatDeadline = now + 100;
    Key(HOST_KEY_MOUSE_LEFT);
    ReadFrontEndInput(&shell);
    EXPECT_EQ(ControlInput.pressEvent, 0) << "before the deadline";
    EXPECT_EQ(ControlInput.leftHeld, 1) << "held follows the mouse";
    EXPECT_NEAR(shell.pressRepeatDeadline, now + 250, 10) << "and renews the deadline";
    Advance(300);
    Key(HOST_KEY_MOUSE_LEFT, false);
    ReadFrontEndInput(&shell);
    EXPECT_EQ(ControlInput.leftReleased, 1);
    EXPECT_EQ(ControlInput.leftHeld, 0);
    EXPECT_NEAR(shell.pressRepeatDeadline, now + 250, 10);
    Advance(100);
    Key(HOST_KEY_MOUSE_RIGHT);
    ReadFrontEndInput(&shell);
    EXPECT_EQ(ControlInput.rightPressed, 0) << "the release renewed the deadline";
    EXPECT_EQ(ControlInput.rightHeld, 1);
    // The button is let up and two waits follow, because the release itself renews the deadline.
    // Without the second wait Enter could be refused.
    Key(HOST_KEY_MOUSE_RIGHT, false);
    Advance(300);
    ReadFrontEndInput(&shell);
    Advance(300);
    Key(HOST_KEY_RETURN);
    ReadFrontEndInput(&shell);
    EXPECT_EQ(ControlInput.pressEvent, 1) << "Enter presses too";
    Advance(10);
    Key(HOST_KEY_MOUSE_RIGHT);
    ReadFrontEndInput(&shell);
    EXPECT_EQ(ControlInput.rightPressed, 0);
    Key(HOST_KEY_MOUSE_RIGHT, false);
    Advance(300);
    ReadFrontEndInput(&shell);
    Advance(300);
    Key(HOST_KEY_MOUSE_RIGHT);
    ReadFrontEndInput(&shell);
    EXPECT_EQ(ControlInput.rightPressed, 1);
}

// Once the input script has been played to its end, a front-end screen left waiting ends the
// program; the game-type screen does not (left idle it goes on to the demo), nor does a front
// end in a network game (the other machines move it on).
TEST_F(ShellTest, AnEndedScriptEndsAWaitingScreenButNotTheGameTypeScreenNorANetworkGame)
{
    Build();
    const std::string script = files->install.folder + "/ended-script";
    std::ofstream(script) << "# nothing\n";
    // The window is made again while the environment variable is set, so that the new window takes
    // its input from the script. The variable is removed directly afterwards to keep it from later
    // tests.
    HostDestroyWindow();
    setenv(HOST_ENV_INPUT, script.c_str(), 1);
    const int made = HostCreateWindow("test", 640, 480, HostWindowMode::WINDOWED);
    unsetenv(HOST_ENV_INPUT);
    ASSERT_EQ(made, 1);
    // One read for each second of virtual time, so idle(30) passes thirty seconds without any host
    // event.
    const auto idle = [this](int seconds) {
        for (int i = 0; i < seconds; i++) {
            Advance(1000);
            ReadFrontEndInput(&shell);
        }
    };
    shell.currentScreen = shell.gameTypeScreen;
    // Coming back from this call is the check: if the program ended here, the test process would
    // end with it. The same holds for the network case below.
    idle(30);
    shell.currentScreen = shell.roundCourseScreen;
    NetworkJoined = 1;
    idle(30);
    NetworkJoined = 0;
    // EXPECT_EXIT runs the call in a child process, so the exit with code 1 can be observed. It
    // needs NetworkJoined back at 0, or the wait would be allowed.
    EXPECT_EXIT(idle(30), ::testing::ExitedWithCode(1), "input ended first: waiting for the front end");
}

TEST_F(ShellTest, TheIdleDeadlineMovesWithTheMouseAndAfterAKey)
{
    Build();
    shell.currentScreen = shell.roundCourseScreen;
    // 5 lies far below the clock's start at 10000, so a deadline that was renewed cannot be
    // mistaken for it.
    shell.idleDeadline = 5;
    ControlInput.keyPressed = 0;
    ReadFrontEndInput(&shell);
    EXPECT_EQ(shell.idleDeadline, 5u) << "nothing happened";
    MoveTo(50, 60);
    ReadFrontEndInput(&shell);
    EXPECT_NEAR(shell.idleDeadline, now + 180000, 10);
    // The clock moves 1000 ms before the key, so a deadline renewed too early would differ from
    // this saved value.
    const uint32_t moved = shell.idleDeadline;
    Advance(1000);
    Key('K');
    ReadFrontEndInput(&shell);
    EXPECT_EQ(shell.idleDeadline, moved) << "a key counts in the next frame";
    Advance(1000);
    ReadFrontEndInput(&shell);
    EXPECT_NEAR(shell.idleDeadline, now + 180000, 10);
}

// --- Prompts --------------------------------------------------------------------------

TEST_F(ShellTest, YesNoOnTheQuitQuestionAndOnlyOkKeysOnNotices)
{
    Build();
    shell.currentScreen = shell.roundCourseScreen;
    const auto ask = [](FrontEndShell* s) { AskQuitQuestion(s); };
    struct Case {
        void (*show)(FrontEndShell*);
        int key;
        bool closes, quits;
    } cases[] = {
        {ask, 'Y', true, true},
        {ask, 'N', true, false},
        {ask, 'O', false, false},
        {ShowDisplayFailureNotice, 'Y', false, false},
        {ShowDisplayFailureNotice, 'O', true, false},
        {ShowDisplayFailureNotice, '\r', true, false},
        {ShowNetworkLostNotice, 'Y', false, false},
        {ShowNetworkLostNotice, 'N', false, false},
        {ShowNetworkLostNotice, 'O', true, false},
    };
    // Each row starts with no quit asked for and ends with the prompt hidden, since rows such as
    // 'O' on the quit question leave it open. The key goes straight into the queue, so only the
    // prompt's handling in UpdateShellControls is under test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        shell.quitRequested = 0;
        c.show(&shell);
        ASSERT_TRUE(PromptShown(&shell));
        ByteQueuePush(&TypedKeys, static_cast<uint8_t>(c.key));
        UpdateShellControls(&shell);
        EXPECT_EQ(!PromptShown(&shell), c.closes);
        EXPECT_EQ(shell.quitRequested == 1, c.quits);
        HidePrompt(&shell);
    }
}

TEST_F(ShellTest, EscapeAndQOpenAndCloseTheQuitQuestion)
{
    Build();
    // Escape asks on the game type screen but not on the course screen, where Q does. Locked bars
    // stop Q, and so does the chat screen, where Q is an ordinary letter of a line.
    struct Case {
        FrontEndScreen* screen;
        int key;
        bool locked, opens;
    } cases[] = {
        {shell.gameTypeScreen, HOST_KEY_ESCAPE, false, true},
        {shell.roundCourseScreen, HOST_KEY_ESCAPE, false, false},
        {shell.roundCourseScreen, 'Q', false, true},
        {shell.roundCourseScreen, 'Q', true, false},
        {shell.chatScreen, 'Q', false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        shell.currentScreen = c.screen;
        c.screen->barsLocked = c.locked ? 1 : 0;
        Advance(20);
        Key(c.key);
        ReadFrontEndInput(&shell);
        // The release is only queued here. The next read takes it, so the key counts as newly
        // pressed if a later row uses it again.
        Key(c.key, false);
        EXPECT_EQ(PromptShown(&shell), c.opens);
        if (c.opens) {
            EXPECT_EQ(shell.promptShown, SHELL_PROMPT_QUIT);
            Advance(20);
            Key(HOST_KEY_ESCAPE);
            ReadFrontEndInput(&shell);
            Key(HOST_KEY_ESCAPE, false);
            EXPECT_FALSE(PromptShown(&shell)) << "Escape closes a shown prompt";
        }
        c.screen->barsLocked = 0;
        HidePrompt(&shell);
    }
}

TEST_F(ShellTest, OnlyItsOwnQAndATypedNoKeepTheTypedKeysOfTheQuitQuestion)
{
    Build();
    shell.currentScreen = shell.roundCourseScreen;
    // Copies the queue without removing anything, so it can be called between steps and does not
    // change what the prompt will find.
    auto typed = [] {
        std::string s;
        for (int i = 0; i < ByteQueueCount(&TypedKeys); i++)
            s += static_cast<char>(*ByteQueueAt(&TypedKeys, i));
        return s;
    };
    // Q opens it and the keys stay; a typed N closes it and they stay too.
    ByteQueueClear(&TypedKeys);
    ByteQueuePush(&TypedKeys, 'A');
    Advance(20);
    Key('Q');
    ReadFrontEndInput(&shell);
    Key('Q', false);
    ASSERT_TRUE(PromptShown(&shell));
    EXPECT_EQ(typed(), "AQ");
    ByteQueuePush(&TypedKeys, 'N');
    // The A and the Q ahead of the N neither answer the question nor get removed: the N closes it
    // and the queue grows from "AQ" to "AQN".
    UpdateShellControls(&shell);
    EXPECT_FALSE(PromptShown(&shell));
    EXPECT_EQ(typed(), "AQN");
    EXPECT_EQ(shell.quitRequested, 0u);

    // A Q pressed with a mouse button is not typed: a Y typed before cannot answer.
    ByteQueueClear(&TypedKeys);
    ByteQueuePush(&TypedKeys, 'Y');
    Advance(20);
    // The button press empties the typing of this frame, including the older Y. The Q still opens
    // the question, and the update below finds no key that could answer it.
    Key(HOST_KEY_MOUSE_RIGHT);
    Key('Q');
    ReadFrontEndInput(&shell);
    Key('Q', false);
    Key(HOST_KEY_MOUSE_RIGHT, false);
    ASSERT_TRUE(PromptShown(&shell));
    EXPECT_EQ(typed(), "");
    UpdateShellControls(&shell);
    EXPECT_TRUE(PromptShown(&shell));
    EXPECT_EQ(shell.quitRequested, 0u);
    HidePrompt(&shell);

    // The QUIT button, Escape and the notices empty the keys as before.
    ByteQueuePush(&TypedKeys, 'Y');
    AskQuitQuestion(&shell);
    EXPECT_EQ(typed(), "");
    ByteQueuePush(&TypedKeys, 'A');
    Advance(20);
    Key(HOST_KEY_ESCAPE);
    ReadFrontEndInput(&shell);
    Key(HOST_KEY_ESCAPE, false);
    EXPECT_FALSE(PromptShown(&shell));
    EXPECT_EQ(typed(), "");
}

// --- The icon bar ---------------------------------------------------------------------

TEST_F(ShellTest, TheIconBarFocusesWhatCannotBeOpened)
{
    Build();
    // Each row sets up one network and game-type state and lists the icons that must leave the
    // normal family. Icon 6 is in every list; game types 6 and 7 add 1 and 4, and hosting adds 4
    // and 5.
    struct Case {
        const char* name;
        FrontEndScreen* screen;
        int gameType;
        uint32_t hosting, joined, locked;
        std::vector<int> focused;  // the icons in the focused family
        bool chatUpdated;
    } cases[] = {
        {"first screen", shell.gameTypeScreen, 0, 0, 0, 0, {6}, false},
        {"on an icon screen", shell.recordsScreen, 0, 0, 0, 0, {3, 6}, false},
        {"championship", shell.gameTypeScreen, 6, 0, 0, 0, {1, 4, 6}, false},
        {"tour", shell.gameTypeScreen, 7, 0, 0, 0, {1, 4, 6}, false},
        {"joined", shell.gameTypeScreen, 0, 0, 1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true},
        {"joined, on chat", shell.chatScreen, 0, 0, 1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
        {"hosting", shell.gameTypeScreen, 0, 1, 0, 0, {4, 5, 6}, true},
        {"bars locked", shell.gameTypeScreen, 0, 0, 0, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell.currentScreen = c.screen;
        GameType = static_cast<uint8_t>(c.gameType);
        NetworkHosting = c.hosting;
        NetworkJoined = c.joined;
        c.screen->barsLocked = c.locked;
        // The pointer rests in the middle of the display, away from the icons, which the tests
        // click at x = 600, so hovering does not disturb the states.
        MoveTo(320, 200);
        ReadFrontEndInput(&shell);
        UpdateShellControls(&shell);
        for (int i = 0; i < 10; i++) {
            const bool focused = std::find(c.focused.begin(), c.focused.end(), i) != c.focused.end();
            EXPECT_EQ(!InNormalFamily(shell.iconButtons[i]->state), focused) << "icon " << i;
        }
        // Icon 10 is compared only in the rows that set chatUpdated, which are those with a
        // network game. In the other rows nothing is claimed about its state.
        if (c.chatUpdated) {
            const bool chatFocused = std::find(c.focused.begin(), c.focused.end(), 10) != c.focused.end();
            EXPECT_EQ(!InNormalFamily(shell.iconButtons[10]->state), chatFocused) << "chat icon";
        }
        c.screen->barsLocked = 0;
    }
    GameType = 0;
}

TEST_F(ShellTest, AnIconPressedOpensItsScreen)
{
    Build();
    shell.currentScreen = shell.gameTypeScreen;
    // The press and the release need a frame each, with the controls updated after both. The
    // result is only a request in next; moving to the other screen is the loop's work, which this
    // test does not run.
    Click(600, 180);  // RECORDS
    ReadFrontEndInput(&shell);
    UpdateShellControls(&shell);
    Advance(20);
    Key(HOST_KEY_MOUSE_LEFT, false);
    ReadFrontEndInput(&shell);
    UpdateShellControls(&shell);
    EXPECT_EQ(shell.gameTypeScreen->next, shell.recordsScreen);
}

// --- The loop and the history ---------------------------------------------------------

TEST_F(LoopTest, ThePathToPlayBuildsTheHistoryAndTheTrail)
{
    Build();
    GameType = 1;
    std::vector<int> historyAt;
    // The clicks lie 55 and 60 frames apart because a slide takes about 500 ms, or 25 frames of 20
    // ms. A click sent during the slide would not reach the new screen.
    const int result = Run([&](FrontEndShell* s, int frame) {
        ClickAt(frame, 5, 320, 392);    // CONTINUE on the game type screen
        ClickAt(frame, 60, 320, 392);   // CONTINUE on player selection
        // Sampled two frames before the next click, when the slide is over: one entry after the
        // first CONTINUE and two after the second.
        if (frame == 58 || frame == 118)
            historyAt.push_back(s->historyCount);
        ClickAt(frame, 120, 320, 392);  // PLAY
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(historyAt, (std::vector<int>{1, 2}));
    EXPECT_EQ(shell.currentScreen, shell.roundCourseScreen) << "stroke play's course screen";
    EXPECT_EQ(shell.historyEntries[0]->screen, shell.gameTypeScreen);
    EXPECT_EQ(shell.historyEntries[1]->screen, shell.playerSelectScreens[1]);
    char hint[256];
    // The expected hint is made from text 0.9, the entry with a single "%s", and the title of the
    // screen that was left.
    std::snprintf(hint, sizeof hint, FrontEndTexts[0][9], shell.gameTypeScreen->title);
    EXPECT_STREQ(shell.historyEntries[0]->hint, hint);
    EXPECT_EQ(g_compositeCloses, 1);
    EXPECT_EQ(GameOptions.practiceReturn, 0);
    EXPECT_EQ(Stub(shell.roundCourseScreen)->leaves, 1);
    EXPECT_EQ(SettingsTrail(), (std::vector<uint8_t>{11, 12, 0, 0, 0}));
}

TEST_F(LoopTest, TheSlidesTakeHalfASecondOfGameTime)
{
    Build();
    uint32_t pressedAt = 0, arrivedAt = 0;
    Run([&](FrontEndShell* s, int frame) {
        ClickAt(frame, 5, 320, 392);
        // Frame 6 is the one in which the button goes up. The arrival is the first frame with
        // another screen; 0 can mark it as unset because the clock starts at 10000.
        if (frame == 6)
            pressedAt = now;
        if (s->currentScreen != s->gameTypeScreen && !arrivedAt)
            arrivedAt = now;
        if (frame == 40)
            s->quitRequested = 1;
    });
    // The slide presents frames without this hook: only game time counts.
    EXPECT_GE(arrivedAt - pressedAt, 500u);
    // The extra 60 ms allow three frames around the slide. If the screen never changed, the
    // unsigned difference would wrap to a huge number and fail here.
    EXPECT_LT(arrivedAt - pressedAt, 500u + 60u);
}

TEST_F(LoopTest, IconScreensAndTheHistory)
{
    Build();
    std::vector<std::pair<FrontEndScreen*, int>> seen;  // screen and history count at each change
    FrontEndScreen* last = nullptr;
    Run([&](FrontEndShell* s, int frame) {
        // Only changes are recorded. As last starts as null, the first frame adds the starting
        // screen with an empty history.
        if (s->currentScreen != last) {
            last = s->currentScreen;
            seen.emplace_back(last, s->historyCount);
        }
        ClickAt(frame, 5, 600, 180);     // RECORDS from the game type screen: pushes
        ClickAt(frame, 50, 600, 230);    // NETWORK from RECORDS: nothing
        ClickAt(frame, 90, 320, 392);    // CONTINUE on the icon screen: back, pops
        ClickAt(frame, 140, 320, 392);   // CONTINUE: player selection, pushes
        ClickAt(frame, 190, 600, 180);   // RECORDS: pushes
        if (frame == 230) {
            Key(HOST_KEY_ESCAPE);        // Escape pops one
        }
        if (frame == 231)
            Key(HOST_KEY_ESCAPE, false);
        ClickAt(frame, 280, 150, 425);   // the first entry: back to the game type screen
        if (frame == 330)
            s->quitRequested = 1;
    });
    // The count tells pushes from replacements: RECORDS to NETWORK stays at 1, so an icon screen
    // opened from another is not added. From RECORDS over player selection the count is 2, Escape
    // brings it to 1, and the click on the first entry to 0.
    const std::vector<std::pair<FrontEndScreen*, int>> expected = {
        {shell.gameTypeScreen, 0}, {shell.recordsScreen, 1},        {shell.networkScreen, 1},
        {shell.gameTypeScreen, 0}, {shell.playerSelectScreens[0], 1}, {shell.recordsScreen, 2},
        {shell.playerSelectScreens[0], 1}, {shell.gameTypeScreen, 0},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(LoopTest, BackToFirstAndALeftNetworkClearTheHistory)
{
    Build();
    int cleared = -1;
    Run([&](FrontEndShell* s, int frame) {
        ClickAt(frame, 5, 320, 392);
        ClickAt(frame, 60, 320, 392);
        if (frame == 110) {
            EXPECT_EQ(s->historyCount, 2);
            // The request comes from inside the screen's Update, as a real screen would make it.
            // The effect is read two frames later, and the callback is then removed so that it
            // does not ask again.
            Stub(s->currentScreen)->onUpdate = [](StubScreen& screen) { screen.backToFirst = 1; };
        }
        if (frame == 112) {
            cleared = s->historyCount;
            Stub(s->practiceCourseScreen)->onUpdate = nullptr;
            s->quitRequested = 1;
        }
    });
    EXPECT_EQ(cleared, 0);
    EXPECT_EQ(shell.currentScreen, shell.gameTypeScreen);
}

TEST_F(LoopTest, WithAPromptShownTheScreenIsDrawnButNotUpdated)
{
    Build();
    int updates = 0, draws = 0;
    Run([&](FrontEndShell* s, int frame) {
        StubScreen* screen = Stub(s->gameTypeScreen);
        // The counts are saved in the frame that opens the prompt. Ten frames later the draws have
        // risen by ten and the updates not at all.
        if (frame == 5) {
            AskQuitQuestion(s);
            updates = screen->updates;
            draws = screen->draws;
        }
        if (frame == 15) {
            EXPECT_EQ(screen->updates, updates);
            EXPECT_EQ(screen->draws, draws + 10);
            Key('N');
        }
        if (frame == 17) {
            EXPECT_FALSE(PromptShown(s));
            Key('N', false);
        }
        if (frame == 20) {
            // Four updates and not five: the shell's controls come after the screen in a frame, so
            // the frame that takes the N still skips the screen's update, and updating resumes one
            // frame later.
            EXPECT_EQ(screen->updates, updates + 4);
        }
        if (frame == 25) {
            // Escape on the game type screen opens the question again, and the Y two frames later
            // ends the loop well before its limit of 400 frames.
            Key(HOST_KEY_ESCAPE);
        }
        if (frame == 27)
            Key('Y');
    });
    EXPECT_TRUE(SettingsWritten()) << "quitting saves the settings";
}

TEST_F(LoopTest, QuitSavesUnlessHostingOrJoined)
{
    for (int hosting = 0; hosting < 2; hosting++) {
        SCOPED_TRACE(hosting);
        // A file left by the pass before would make the check for hosting meaningless.
        fs::remove(files->install.folder + "/run/DATA/OPTIONS.DEF");
        Build();
        const int result = Run([&](FrontEndShell* s, int frame) {
            if (frame == 3)
                NetworkHosting = static_cast<uint32_t>(hosting);
            if (frame == 5)
                s->quitRequested = 1;
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(SettingsWritten(), hosting == 0);
        EXPECT_EQ(Stub(shell.gameTypeScreen)->leaves, 1);
        DestroyFrontEndShell(&shell);
        // Tells Build and TearDown that the shell is already gone, so they do not destroy it a
        // second time.
        shellBuilt = false;
        NetworkHosting = 0;
    }
}

TEST_F(LoopTest, TheDemoStartsAfterThreeIdleMinutesOnTheFirstScreenOnly)
{
    Build();
    // On another screen nothing happens.
    int frames = 0;
    Run([&](FrontEndShell* s, int frame) {
        ClickAt(frame, 5, 320, 392);
        if (frame == 60) {
            EXPECT_EQ(s->currentScreen, s->playerSelectScreens[0]);
            // 200000 ms is beyond the 180000 ms idle limit, yet player selection must not start
            // the demo. The loop is still running at frame 62, where the script ends it.
            Advance(200000);
        }
        if (frame == 62) {
            frames = frame;
            s->quitRequested = 1;
        }
    });
    EXPECT_EQ(frames, 62);
    EXPECT_EQ(DemoMode, 0);
    DestroyFrontEndShell(&shell);
    fs::remove(files->install.folder + "/run/DATA/OPTIONS.DEF");

    Build();
    GameType = 0;
    const int result = Run([&](FrontEndShell*, int frame) {
        // One millisecond more than the idle limit. The hook counts frame 3 as the fourth, so a
        // g_frameNumber of 4 means that no further frame ran.
        if (frame == 3)
            Advance(180001);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(DemoMode, 1);
    EXPECT_EQ(GameType, 1);
    EXPECT_EQ(GameOptions.practiceReturn, 0);
    EXPECT_TRUE(SettingsWritten());
    EXPECT_EQ(g_frameNumber, 4) << "the demo starts on the frame the clock passes the deadline";
}

TEST_F(LoopTest, PlayInPracticeComesBackToThePracticeCourse)
{
    Build();
    GameType = 0;
    EXPECT_EQ(Run([&](FrontEndShell*, int frame) {
                  ClickAt(frame, 5, 320, 392);
                  ClickAt(frame, 60, 320, 392);
                  ClickAt(frame, 120, 320, 392);
              }),
              1);
    // This flag is what carries the return across the two shells. The second one starts on the
    // practice course, with the two history entries that the normal path would have built.
    EXPECT_EQ(GameOptions.practiceReturn, 1);
    DestroyFrontEndShell(&shell);
    Build();
    FrontEndScreen* first = nullptr;
    Run([&](FrontEndShell* s, int frame) {
        // Frame 0 is early enough to catch the starting screen before a click or a slide could
        // change it.
        if (frame == 0)
            first = s->currentScreen;
        if (frame == 2)
            s->quitRequested = 1;
    });
    EXPECT_EQ(first, shell.practiceCourseScreen);
    EXPECT_EQ(shell.historyCount, 2);
    EXPECT_EQ(shell.historyEntries[1]->screen, shell.playerSelectScreens[0]);
    GameOptions.practiceReturn = 0;
}

TEST_F(LoopTest, TheTourInvitationNeedsATopEightGolfer)
{
    // Rank 3 is within the first eight and rank 9 is the first outside. Rank 3 keeps event -1 and
    // reaches the mixed course screen; rank 9 gets event 0 and the course selection.
    for (int rank : {3, 9}) {
        SCOPED_TRACE(rank);
        Build();
        GameType = 7;
        // Set in each pass, because the pass with rank 9 changes it to 0.
        CompetitionState.TourEvent = -1;
        HumanPlayerCount = 1;
        SlotGolfers[0] = 84;
        GolferRoster[84].rank = static_cast<uint8_t>(rank);
        FrontEndScreen* course = nullptr;
        Run([&](FrontEndShell* s, int frame) {
            ClickAt(frame, 5, 320, 392);
            ClickAt(frame, 60, 320, 392);
            if (frame == 110) {
                course = s->currentScreen;
                s->quitRequested = 1;
            }
        });
        EXPECT_EQ(CompetitionState.TourEvent, rank < 9 ? -1 : 0);
        EXPECT_EQ(course, rank < 9 ? shell.mixedCourseScreen : shell.courseSelectScreen);
        DestroyFrontEndShell(&shell);
        shellBuilt = false;
    }
    GameType = 0;
    CompetitionState.TourEvent = 0;
}

TEST_F(LoopTest, ANextFromTheNetworkWordsWinsOverTheLaterSteps)
{
    Build();
    FrontEndScreen* after = nullptr;
    // 99 is no possible result here, so the later check for 0 also proves that frame 4 was
    // reached.
    size_t cheatsAtChange = 99;
    Run([&](FrontEndShell* s, int frame) {
        if (frame == 3) {
            // The same frame asks to quit, types a code word and leaves the network.
            NetworkLeft = 1;
            s->quitRequested = 1;
            for (char c : std::string("ZIPZOP"))
                ByteQueuePush(&TypedKeys, static_cast<uint8_t>(c));
            Advance(200000);
        }
        if (frame == 4) {
            after = s->currentScreen;
            cheatsAtChange = g_cheats.size();
        }
    });
    EXPECT_EQ(after, shell.gameTypeScreen);
    EXPECT_EQ(cheatsAtChange, 0u) << "the code words did not run in the frame of the change";
    EXPECT_EQ(g_frameNumber, 5) << "the quit asked for then ended the next frame";
    EXPECT_EQ(DemoMode, 0) << "before the idle test";
}

// --- Code words -----------------------------------------------------------------------

TEST_F(LoopTest, CodeWordsTakeEffectAndHideTheIconBarForHalfASecond)
{
    Build();
    shell.currentScreen = shell.gameTypeScreen;
    // Fills the queue directly, so no key event is read: neither the limit of twenty nor the
    // question that Q opens comes into play.
    auto type = [](const std::string& text) {
        for (char c : text)
            ByteQueuePush(&TypedKeys, static_cast<uint8_t>(c));
    };
    // The letters XYZ in front do not matter, as the word is recognised at the end of the queue.
    // The three words in turn give cheats 1, 2 and -1.
    type("XYZIPZOP");
    CodeWordCheck(&shell);
    type("MOLBEX");
    CodeWordCheck(&shell);
    type("KAPOW");
    CodeWordCheck(&shell);
    EXPECT_EQ(g_cheats, (std::vector<int>{1, 2, -1}));
    EXPECT_EQ(shell.noticeShown, 1u);
    EXPECT_NEAR(shell.noticeDeadline, now + 500, 10);
    // Drawing the bar is what ends the notice, and only once the deadline of 500 ms has passed.
    // The first draw keeps it; the one after 501 ms clears it.
    DrawIconBar(&shell);
    EXPECT_EQ(shell.noticeShown, 1u);
    Advance(501);
    DrawIconBar(&shell);
    EXPECT_EQ(shell.noticeShown, 0u);

    type("PRAWNLYA");  // a letter after the word blocks it
    CodeWordCheck(&shell);
    EXPECT_EQ(g_cheats.size(), 3u);
    // A word that was blocked stays in the queue, so it is cleared by hand. After a match the
    // check empties the queue itself, as the loop below confirms.
    ByteQueueClear(&TypedKeys);
    for (auto [word, cheat] : std::vector<std::pair<const char*, int>>{
             {"WOBBLE", 8}, {"FLATCOLOR", 0x10}, {"HAILSTUB", 0x80}}) {
        type(word);
        CodeWordCheck(&shell);
        EXPECT_EQ(g_cheats.back(), cheat);
        EXPECT_EQ(ByteQueueCount(&TypedKeys), 0);
    }
    type("BRISKLOW");
    CodeWordCheck(&shell);
    EXPECT_EQ(StrokeKeysEnabled, 1u);
    type("PLOVERMINT");
    CodeWordCheck(&shell);
    EXPECT_EQ(LayoutDebugMode, 1u);
}

TEST_F(LoopTest, QuillbanterIsTypedWithTheBarsLockedAndMakesCreatedGolfersProfessionals)
{
    Build();
    HumanPlayerCount = 2;
    // All four created golfers start in category 0. With two human players, 84 and 85 must change
    // to 2, while 86 shows that the word stops at the golfers in play.
    for (int g = 84; g < 88; g++)
        GolferRoster[g].category = 0;
    bool promptSeen = false;
    Run([&](FrontEndShell* s, int frame) {
        if (frame == 2)
            s->gameTypeScreen->barsLocked = 1;  // Q would otherwise ask to quit
        static const std::string word = "QUILLBANTER";
        // Each letter takes two frames, down on the even offset and up on the odd one. Eleven
        // letters fill frames 4 to 25, which leaves time before the quit at frame 40.
        if (frame >= 4 && frame < 4 + 2 * static_cast<int>(word.size())) {
            const int i = (frame - 4) / 2;
            Key(word[static_cast<size_t>(i)], (frame - 4) % 2 == 0);
        }
        // Keeps the value once it is true, so a prompt that showed for a single frame is still
        // noticed at the end.
        promptSeen = promptSeen || PromptShown(s);
        if (frame == 40)
            s->quitRequested = 1;
    });
    EXPECT_FALSE(promptSeen);
    EXPECT_EQ(GolferRoster[84].category, 2);
    EXPECT_EQ(GolferRoster[85].category, 2);
    EXPECT_EQ(GolferRoster[86].category, 0);
    HumanPlayerCount = 1;
}

// --- The network handler and the plug screen -----------------------------------------

// The handler once a frame until done() (at most about 5 s of real time).
bool PollUntil(FrontEndShell* shell, const std::function<bool()>& done)
{
    // Each pass handles the network once before it asks the condition and waits 10 ms. A false
    // return means that 500 passes brought no success.
    for (int pass = 0; pass < 500; pass++) {
        FrontEndNetworkPoll(shell);
        if (done())
            return true;
        HostNetWait(10);
    }
    return false;
}

// One session goes through several stages, and each depends on the state left by the one before:
// an ignored start, an accepted start, a long chat line, a repeated set-up request and the loss of
// the session. A second session then covers the machine that did not join.
TEST_F(LoopTest, TheNetworkHandlerActsOnTheHostsMessages)
{
    Build();
    PeerHostedGame net;
    ASSERT_TRUE(net.Start());
    HumanPlayerCount = 2;
    Players[0].golfer = 84;
    Players[0].flags = PLAYER_HUMAN;
    Players[1].golfer = 85;
    Players[1].flags = PLAYER_HUMAN;
    Players[1].netPlayer = LocalNetPlayer;
    Players[1].netFlags = NET_RECORD_PRESENT;
    shell.currentScreen = shell.networkGuestScreen;
    NetworkJoined = 1;
    shell.networkGuestScreen->continueAllowed = 1;
    CreateMessageLog();
    ASSERT_TRUE(net.Send({NETMSG_START_GAME}));
    ASSERT_TRUE(net.SendChat("a very long remote text that goes on and on"));
    // The chat line is sent after the start, so its notice shows that the start has been dealt
    // with. Only then does an unset leaveRequested mean that it was ignored.
    ASSERT_TRUE(PollUntil(&shell, [&] { return shell.noticeText[0] != '\0'; }));
    EXPECT_EQ(shell.leaveRequested, 0u) << "a guest screen that allows PLAY ignores the start";
    EXPECT_NE(std::string(shell.noticeText).find(": a very long"), std::string::npos) << shell.noticeText;
    shell.currentScreen = shell.chatScreen;
    ASSERT_TRUE(net.Send({NETMSG_START_GAME}));
    EXPECT_TRUE(PollUntil(&shell, [&] { return shell.leaveRequested == 1; }));
    shell.leaveRequested = 0;

    // The longest line a message carries fills the notice whole, within its field.
    const std::string longest(98, 'x');
    ASSERT_TRUE(net.SendChat(longest));
    // The wait looks for the line itself, because the notice still holds the earlier chat text and
    // a test for any text would succeed at once.
    EXPECT_TRUE(PollUntil(&shell, [&] { return std::string(shell.noticeText).find(longest) != std::string::npos; }))
        << shell.noticeText;
    EXPECT_LE(std::strlen(shell.noticeText), sizeof shell.noticeText - 1) << "cut to its field";
    DestroyChatLog();

    const int asked = NetSendCountsForTest().requestSetup;
    ASSERT_TRUE(net.Send({NETMSG_SETUP_DONE}));
    EXPECT_TRUE(PollUntil(&shell, [&] { return NetSendCountsForTest().requestSetup == asked + 1; }));

    net.Flood();
    EXPECT_TRUE(PollUntil(&shell, [] { return NetworkJoined == 0; }));
    EXPECT_EQ(NetworkLeft, 1u);
    EXPECT_EQ(shell.noticeText[0], '\0');
    EXPECT_EQ(shell.promptShown, SHELL_PROMPT_NETWORK_LOST);
    HidePrompt(&shell);
    net.Stop();

    // A machine that did not join keeps its network play when its host leaves.
    NetworkLeft = 0;
    PeerHostedGame second;
    ASSERT_TRUE(second.Start());
    second.Leave();
    EXPECT_TRUE(PollUntil(&shell, [] { return IsHost == 1; }));
    EXPECT_EQ(NetworkLeft, 0u) << "only a joined machine loses its session here";
    second.Stop();
}

TEST_F(ShellTest, ThePlugScreenEndsAfterFifteenSecondsWithoutInput)
{
    const uint32_t start = PeekVirtualTicksForTest();
    // The virtual clock moves a little at every read, so the wait ends by itself; a key or
    // a click ends it at once (the program test shows that).
    ShowPlugScreen(nullptr, 0);
    const uint32_t took = PeekVirtualTicksForTest() - start;
    EXPECT_GT(took, 15000u);
    EXPECT_LT(took, 16000u);
}

}  // namespace

// --- The menu music ----------------------------------------------------------------------

namespace {

// Gives the loop tests a working sound system with a memory device and a small music file. All of
// it must be in place before a test calls Build, because the shell opens the music when it is
// created.
class MenuMusicTest : public LoopTest {
protected:
    void SetUp() override
    {
        LoopTest::SetUp();
        savedVolume = GameOptions.movieVolume;
        unsetenv("BIRDWOOD_SOUND");
        ResetSoundForTest();
        // The device is added between the reset and InitSound, so that the sound system finds it
        // when it starts.
        AddSoundDeviceForTest("Memory", "test");
        ASSERT_EQ(InitSound(), 0);
        ASSERT_TRUE(HasSoundSystem());
        const std::vector<uint8_t> music = SmallSoundMovieBytes(2.0, 1);
        // The same bytes are written below both roots, so the music is found whichever of them the
        // shell uses.
        for (const std::string& root : {files->install.cdRoot, files->install.hdRoot}) {
            fs::create_directories(root + "SFX/MMENU/INTRO");
            std::ofstream(root + "SFX/MMENU/INTRO/menusnd.AVI", std::ios::binary)
                .write(reinterpret_cast<const char*>(music.data()), static_cast<std::streamsize>(music.size()));
        }
    }
    void TearDown() override
    {
        // The shell goes first, since its music movie holds a sound buffer. Shutting the sound
        // down before it would leave the movie with a buffer whose system is gone.
        LoopTest::TearDown();
        ShutdownSound();
        ResetSoundForTest();
        GameOptions.movieVolume = savedVolume;
    }
    int16_t savedVolume = 0;
    int32_t MusicVolume()
    {
        // The attenuations in these tests are zero or negative, so a 1 that comes back shows that
        // no volume was written.
        int32_t v = 1;
        EXPECT_EQ(HostGetSoundVolume(shell.musicMovie->stream->buffer, &v), DS_OK);
        return v;
    }
};

}  // namespace

TEST_F(MenuMusicTest, TheMusicOpensLoopsPlaysAtItsVolumeAndPausesAtZero)
{
    struct Case {
        int16_t volume;
        int playing;
        // The attenuation is the volume minus 2500: 1000 gives -1500, 2500 gives 0 and 0 gives
        // -2500. Volume 0 must also stop the playing, so that row expects both.
        int32_t attenuation;
    } cases[] = {{1000, 1, -1500}, {2500, 1, 0}, {0, 0, -2500}};
    for (const Case& c : cases) {
        // The volume is set before the shell is built, so each row starts its music afresh and
        // takes nothing over from the row before.
        GameOptions.movieVolume = c.volume;
        Build();
        ASSERT_TRUE(IsMovieReady(shell.musicMovie));
        EXPECT_EQ(shell.musicMovie->loopSound, 1u) << "the music loops";
        int playing = -1;
        int32_t attenuation = 1;
        (void)Run(
            [&](FrontEndShell* s, int frame) {
                // Read inside the loop at frame 3, while the music is being served. The limit of 5
                // then closes the window and ends the run.
                if (frame == 3) {
                    playing = IsStreamBufferPlaying(s->musicMovie->stream);
                    attenuation = MusicVolume();
                }
            },
            5);
        EXPECT_EQ(playing, c.playing) << c.volume;
        EXPECT_EQ(attenuation, c.attenuation) << c.volume;
        DestroyFrontEndShell(&shell);
        shellBuilt = false;
    }
}
