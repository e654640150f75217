/*
 * Checks the text script that supplies keyboard, mouse and window events, from parsing to
 * delivery. The parse tests hand text straight to ParseInputScript and look at the events or the
 * message. The others put a file's path in HOST_ENV_INPUT and create a window, which reads the
 * script, so the variable has to be set first. A pump then moves the events that are due into the
 * queue, and Drain or HostPollEvent takes them out. Pumps, sleeps and presented frames push a
 * virtual clock forward, so the tests decide what is due.
 */
#include "host/window/input_script.h"

#include "host/system/environment.h"
#include "host/window/virtual_keys.h"
#include "tests/host/window/window_test_support.h"

using InputScript = NullHostTest;

// These tests need no window and use plain TEST. They have a suite name of their own because
// GoogleTest does not let one suite mix TEST with TEST_F.
TEST(InputScriptParse, EveryEventKindAndKeySpelling)
{
    // Keys can be spelled as a name in either case, a decimal code or a hexadecimal code. A single
    // digit is the exception: "7" means the key '7', not code 7, while "27" is code 27, the same
    // key as 0x1B.
    const std::string text =
        "# a comment line\n"
        "\n"
        "0 keydown a\n"
        "0 KEYDOWN Return repeat   # comment after an event\n"
        "5 keyup 0x1B\n"
        "5 keyup 27\n"
        "10 keydown F12\n"
        "10 keydown 7\n"
        "10 keydown pagedown\n"
        "10 keydown numpad3\n"
        "20 mousedown 2\n"
        "20 mouseup 1\n"
        "30 mousemove 320 -4\n"
        "30 mouserel -5 6\n"
        "40 char x\n"
        "40 char 0x23\n"
        "50 activate 0\n"
        "60 close\n"
        "70 screensaver\n";
    std::vector<InputScriptEvent> events;
    std::string error;
    ASSERT_EQ(ParseInputScript(text, "script", events, error), 1) << error;
    // Nineteen lines less the comment and the blank one leave 17 events. This must be an ASSERT,
    // since the checks below index up to events[16].
    ASSERT_EQ(events.size(), 17u);

    struct {
        uint32_t time;
        HostEventKind kind;
        int key;
        int repeat;
        int line;
    } keys[] = {
        {0, HostEventKind::KEY_DOWN, 'A', 0, 3},
        {0, HostEventKind::KEY_DOWN, HOST_KEY_RETURN, 1, 4},
        {5, HostEventKind::KEY_UP, HOST_KEY_ESCAPE, 0, 5},
        {5, HostEventKind::KEY_UP, HOST_KEY_ESCAPE, 0, 6},
        {10, HostEventKind::KEY_DOWN, HOST_KEY_F12, 0, 7},
        {10, HostEventKind::KEY_DOWN, '7', 0, 8},
        {10, HostEventKind::KEY_DOWN, HOST_KEY_PAGE_DOWN, 0, 9},
        {10, HostEventKind::KEY_DOWN, HOST_KEY_NUMPAD_0 + 3, 0, 10},
        {20, HostEventKind::KEY_DOWN, HOST_KEY_MOUSE_RIGHT, 0, 11},
        {20, HostEventKind::KEY_UP, HOST_KEY_MOUSE_LEFT, 0, 12},
    };
    for (size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(events[i].time, keys[i].time) << i;
        EXPECT_EQ(events[i].event.kind, keys[i].kind) << i;
        EXPECT_EQ(events[i].event.key, keys[i].key) << i;
        EXPECT_EQ(events[i].event.repeat, keys[i].repeat) << i;
        EXPECT_EQ(events[i].line, keys[i].line) << i;
    }
    // The table covers events 0 to 9; the rest carry other fields and are checked one by one.
    EXPECT_EQ(events[10].event.kind, HostEventKind::MOUSE_MOVE);
    EXPECT_EQ(events[10].event.x, 320);
    EXPECT_EQ(events[10].event.y, -4);
    EXPECT_EQ(events[10].relativeMove, 0);
    // The parser keeps the offset as written and only flags it. It becomes a position when the
    // event is delivered, because the cursor's place is not known before then.
    EXPECT_EQ(events[11].relativeMove, 1);
    EXPECT_EQ(events[11].event.x, -5);
    EXPECT_EQ(events[12].event.kind, HostEventKind::CHAR);
    EXPECT_EQ(events[12].event.character, uint32_t('x'));
    EXPECT_EQ(events[13].event.character, 0x23u);
    EXPECT_EQ(events[14].event.kind, HostEventKind::ACTIVATE);
    EXPECT_EQ(events[14].event.active, 0);
    EXPECT_EQ(events[15].event.kind, HostEventKind::CLOSE);
    EXPECT_EQ(events[16].event.kind, HostEventKind::SCREEN_SAVER);
}

TEST(InputScriptParse, DamagedLinesAreNamed)
{
    // The limits shown here: times may not run backwards (50 after 100), a time must fit its 32
    // bits (99999999999 does not), and key codes 0 and 256 are both outside the range.
    struct {
        const char* text;
        const char* expected;  // part of the message after "s line "
    } cases[] = {
        {"0 keydown A\nsoon keydown A\n", "2: \"soon\" is not a time"},
        {"-5 close\n", "1: \"-5\" is not a time"},
        {"100 close\n50 close\n", "2: time 50 is earlier"},
        {"0\n", "1: an event name must follow"},
        {"0 keydwn A\n", "1: unknown event \"keydwn\""},
        {"0 keydown\n", "1: \"keydown\" takes a key"},
        {"0 keydown A B\n", "1: \"B\" after the key"},
        {"0 keyup A repeat\n", "1: \"keyup\" takes one key"},
        {"0 keydown 256\n", "1: \"256\" is not a key"},
        {"0 keydown 0x00\n", "1: \"0x00\" is not a key"},
        {"0 keydown F13\n", "1: \"F13\" is not a key"},
        {"\n\n0 mousedown 3\n", "3: \"mousedown\" takes a button"},
        {"0 mousemove 10\n", "1: \"mousemove\" takes two whole numbers"},
        {"0 mousemove 10 2.5\n", "1: \"mousemove\" takes two whole numbers"},
        {"0 char ab\n", "1: \"ab\" is neither one character"},
        {"0 char\n", "1: \"char\" takes one character"},
        {"0 activate 2\n", "1: \"activate\" takes 0"},
        {"0 close now\n", "1: \"close\" takes no arguments"},
        {"99999999999 close\n", "1: \"99999999999\" is not a time"},
    };
    for (const auto& c : cases) {
        std::vector<InputScriptEvent> events;
        std::string error;
        EXPECT_EQ(ParseInputScript(c.text, "s", events, error), 0) << c.text;
        // rfind with position 0 matches at the start or not at all, so this is a prefix test. The
        // wording after the quoted part can change without breaking it.
        EXPECT_EQ(error.rfind(std::string("s line ") + c.expected, 0), 0u) << c.text << " -> " << error;
        EXPECT_TRUE(events.empty()) << c.text;
    }
}

TEST(InputScriptParse, ALineHoldingAZeroByteIsRefusedWithItsNumber)
{
    using namespace std::string_literals;
    // The s suffix builds each string from the literal's full length. Without it the constructor
    // would stop at the first zero byte and the parser would never see what is being tested.
    const std::string cases[] = {
        "0 mousemove 1\0junk 2\n"s,
        "0 keydown A\n1\0 close\n"s,
        "0 close # \0 in a comment\n"s,
        "0 activate 1\0\n"s,
    };
    // The second case has a good first line, so its number shows that the count goes on past it.
    // The third shows that a zero byte is refused inside a comment too, and the last that "1"
    // followed by one does not pass as a plain 1.
    const int lines[] = {1, 2, 1, 1};
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::vector<InputScriptEvent> events;
        std::string error;
        EXPECT_EQ(ParseInputScript(cases[i], "s", events, error), 0) << i;
        EXPECT_EQ(error, "s line " + std::to_string(lines[i]) + ": a zero byte in the line") << i;
        EXPECT_TRUE(events.empty()) << i;
    }
}

// Names match in any case, and several may share a code, such as "pageup" and "prior". The result
// 0 means no such key, which is what F0, F01, F13 and the empty name give.
TEST(InputScriptParse, KeyNames)
{
    struct {
        const char* name;
        int key;
    } cases[] = {
        {"escape", 0x1B}, {"Esc", 0x1B}, {"RETURN", 0x0D}, {"enter", 0x0D}, {"shift", 0x10}, {"ctrl", 0x11},
        {"control", 0x11}, {"alt", 0x12}, {"space", 0x20}, {"tab", 0x09}, {"backspace", 0x08}, {"delete", 0x2E},
        {"home", 0x24}, {"end", 0x23}, {"pageup", 0x21}, {"prior", 0x21}, {"left", 0x25}, {"up", 0x26},
        {"right", 0x27}, {"down", 0x28}, {"f1", 0x70}, {"F4", 0x73}, {"F10", 0x79}, {"f12", 0x7B}, {"insert", 0x2D},
        {"cancel", 0x03}, {"pause", 0x13}, {"F0", 0}, {"F01", 0}, {"F13", 0}, {"nothing", 0}, {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HostKeyFromName(c.name), c.key) << c.name;
}

TEST_F(InputScript, EventsArriveAtTheirTimesOnTheVirtualClock)
{
    // Equal times are allowed and keep their order in the file, which is why the key goes down
    // before it comes up at 100.
    env.Set(HOST_ENV_INPUT, folder.Write("input.txt", "0 mousemove 10 20\n"
                                                      "100 keydown A\n"
                                                      "100 keyup A\n"
                                                      "250 activate 0\n"
                                                      "250 activate 1\n"
                                                      "400 close\n"));
    ASSERT_EQ(HostCreateWindow("Quarvel Golf 2", 640, 480, HostWindowMode::WINDOWED), 1) << HostWindowError();

    // The first pump sets time 0 and each pump reads the clock once (1 ms).
    HostPumpEvents();
    auto events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, HostEventKind::MOUSE_MOVE);
    EXPECT_EQ(events[0].x, 10);
    EXPECT_EQ(events[0].y, 20);

    // The first pump left the clock at 1, so 98 more makes 99. An event is due once the clock
    // reaches its time: 99 still holds the pair written for 100, and the pump after it releases
    // both.
    AdvanceVirtualClockForTest(98);  // the next pump reads 99
    HostPumpEvents();
    EXPECT_TRUE(Drain().empty());

    HostPumpEvents();  // 100
    events = Drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, HostEventKind::KEY_DOWN);
    EXPECT_EQ(events[0].key, 'A');
    EXPECT_EQ(events[0].systemKey, 0);
    EXPECT_EQ(events[1].kind, HostEventKind::KEY_UP);

    // Frames and sleeps move the script's time as well; one late pump takes everything due.
    for (int frame = 0; frame < 10; ++frame) {
        const uint32_t pixel = 0;
        ASSERT_EQ(HostPresentFrame(&pixel, 1, 1), 1);
    }
    // Sleep alone would bring the clock to about 301, short of the close at 400. The ten frames
    // have to supply the other hundred or so milliseconds for all three events to arrive.
    HostSleep(200);
    HostPumpEvents();
    events = Drain();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, HostEventKind::ACTIVATE);
    EXPECT_EQ(events[0].active, 0);
    EXPECT_EQ(events[1].active, 1);
    EXPECT_EQ(events[2].kind, HostEventKind::CLOSE);

    // A script runs once per window: however much time passes after its last line, nothing is sent
    // again.
    HostSleep(10000);
    HostPumpEvents();
    EXPECT_TRUE(Drain().empty());
}

// A key counts as a system key while alt is down, as do alt itself, its release included, and F10
// on its own. Mouse buttons stay ordinary even with alt held.
TEST_F(InputScript, AltMakesSystemKeysAndIsHeld)
{
    env.Set(HOST_ENV_INPUT, folder.Write("input.txt", "0 keydown alt\n"
                                                      "0 keydown F4\n"
                                                      "0 mousedown 1\n"
                                                      "0 keyup F4\n"
                                                      "0 keyup alt\n"
                                                      "0 keydown F10\n"
                                                      "0 keydown space repeat\n"
                                                      "10 keyup space\n"));
    ASSERT_EQ(HostCreateWindow("t", 640, 480, HostWindowMode::WINDOWED), 1) << HostWindowError();
    HostPumpEvents();
    // Held state follows the pump, not the reading of the queue: nothing has been drained yet, but
    // alt already reads as released because its down and up went through in the same pump.
    EXPECT_EQ(HostIsKeyHeld(HOST_KEY_MOUSE_LEFT), 1);
    EXPECT_EQ(HostIsKeyHeld(HOST_KEY_ALT), 0);
    EXPECT_EQ(HostIsKeyHeld(HOST_KEY_SPACE), 1);
    const auto events = Drain();
    // Seven of the eight lines; the release of space is not due until 10.
    ASSERT_EQ(events.size(), 7u);
    struct {
        HostEventKind kind;
        int key;
        int systemKey;
        int repeat;
    } expected[] = {
        {HostEventKind::KEY_DOWN, HOST_KEY_ALT, 1, 0},          {HostEventKind::KEY_DOWN, HOST_KEY_F4, 1, 0},
        {HostEventKind::KEY_DOWN, HOST_KEY_MOUSE_LEFT, 0, 0},   {HostEventKind::KEY_UP, HOST_KEY_F4, 1, 0},
        {HostEventKind::KEY_UP, HOST_KEY_ALT, 1, 0},            {HostEventKind::KEY_DOWN, HOST_KEY_F10, 1, 0},
        {HostEventKind::KEY_DOWN, HOST_KEY_SPACE, 0, 1},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(events[i].kind, expected[i].kind) << i;
        EXPECT_EQ(events[i].key, expected[i].key) << i;
        EXPECT_EQ(events[i].systemKey, expected[i].systemKey) << i;
        EXPECT_EQ(events[i].repeat, expected[i].repeat) << i;
    }
    // "Held now" takes in what is due: 10 ms later space is up.
    AdvanceVirtualClockForTest(20);
    // No pump comes before this call, so the query itself has to process the release that has
    // fallen due.
    EXPECT_EQ(HostIsKeyHeld(HOST_KEY_SPACE), 0);
}

TEST_F(InputScript, RelativeMovesStartFromTheCursor)
{
    env.Set(HOST_ENV_INPUT, folder.Write("input.txt", "0 mouserel 5 -3\n"
                                                      "0 mousemove 100 100\n"
                                                      "0 mouserel -1 2\n"));
    ASSERT_EQ(HostCreateWindow("t", 640, 480, HostWindowMode::WINDOWED), 1) << HostWindowError();
    // The cursor is moved after the window has read the script. The first offset must start from
    // here, giving 320 + 5 = 325 and 240 - 3 = 237, and moving the cursor this way adds no event
    // of its own.
    HostSetCursorPosition(320, 240);
    HostPumpEvents();
    const auto events = Drain();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].x, 325);
    EXPECT_EQ(events[0].y, 237);
    // The absolute move in between becomes the new base: 100 - 1 = 99 and 100 + 2 = 102.
    EXPECT_EQ(events[2].x, 99);
    EXPECT_EQ(events[2].y, 102);
    int x = 0;
    int y = 0;
    HostGetCursorPosition(&x, &y);
    EXPECT_EQ(x, 99);
    EXPECT_EQ(y, 102);
}

TEST_F(InputScript, DamagedScriptStopsTheWindow)
{
    const std::string path = folder.Write("input.txt", "0 keydown A\n10 mousemove 1\n");
    env.Set(HOST_ENV_INPUT, path);
    testing::internal::CaptureStderr();
    // EXPECT rather than ASSERT, because a failed ASSERT would leave the test while stderr is
    // still being captured.
    EXPECT_EQ(HostCreateWindow("t", 640, 480, HostWindowMode::WINDOWED), 0);
    const std::string errors = testing::internal::GetCapturedStderr();
    const std::string expected = path + " line 2: \"mousemove\" takes two whole numbers";
    // The message opens with the script's path and line, and the same text has to reach stderr.
    EXPECT_EQ(std::string(HostWindowError()).rfind(expected, 0), 0u) << HostWindowError();
    EXPECT_NE(errors.find(expected), std::string::npos);
    EXPECT_EQ(HostWindowExists(), 0);
    // The good first line must not be delivered either, since no window came into being.
    HostPumpEvents();
    EXPECT_TRUE(Drain().empty());
}

TEST_F(InputScript, MissingScriptStopsTheWindow)
{
    env.Set(HOST_ENV_INPUT, folder.File("absent.txt"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(HostCreateWindow("t", 640, 480, HostWindowMode::WINDOWED), 0);
    // The text is dropped; ending the capture restores stderr and keeps this expected failure out
    // of the test log.
    testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string(HostWindowError()).find("cannot read the input script"), std::string::npos);
    EXPECT_NE(std::string(HostWindowError()).find("absent.txt"), std::string::npos);
}

TEST_F(InputScript, NothingArrivesWithoutAWindowAndTheScriptRestartsWithANewOne)
{
    env.Set(HOST_ENV_INPUT, folder.Write("input.txt", "0 keydown A\n"));
    HostPumpEvents();
    EXPECT_TRUE(Drain().empty());
    ASSERT_EQ(HostCreateWindow("t", 640, 480, HostWindowMode::WINDOWED), 1);
    HostPumpEvents();
    EXPECT_EQ(Drain().size(), 1u);
    HostDestroyWindow();
    // The script has no keyup, so the key reads as up only because destroying the window clears
    // the held state.
    EXPECT_EQ(HostIsKeyHeld('A'), 0);
    ASSERT_EQ(HostCreateWindow("t", 640, 480, HostWindowMode::WINDOWED), 1);
    // Script time counts from the new window's first pump, so the line at 0 is due again although
    // the clock has moved on.
    HostPumpEvents();
    EXPECT_EQ(Drain().size(), 1u);
}

TEST_F(InputScript, ScriptedDeactivationIsNotRepeatedByTheMinimiseThatAnswersIt)
{
    env.Set(HOST_ENV_INPUT, folder.Write("input.txt", "0 activate 0\n10 activate 1\n"));
    ASSERT_EQ(HostCreateWindow("t", 640, 480, HostWindowMode::WINDOWED), 1);
    HostShowWindow();
    // Showing the window queues an activation of its own. It has to be drained here or it would be
    // counted with the scripted ones.
    ASSERT_EQ(Drain().size(), 1u);  // shown: the foreground

    HostPumpEvents();
    auto events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].active, 0);
    HostMinimiseWindow();  // what the game does when it loses the foreground
    // Minimising normally reports a loss of the foreground. The script has already reported it, so
    // a second event here would make the game handle the same change twice.
    EXPECT_TRUE(Drain().empty());

    AdvanceVirtualClockForTest(10);
    HostPumpEvents();
    events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].active, 1);
    HostRestoreWindow();
    // The same holds the other way: the window already counts as active, so restoring it adds
    // nothing.
    EXPECT_TRUE(Drain().empty());
}

TEST_F(InputScript, TwoActivationChangesInOnePumpAreAnsweredOnce)
{
    env.Set(HOST_ENV_INPUT, folder.Write("input.txt", "0 activate 0\n0 activate 1\n"));
    ASSERT_EQ(HostCreateWindow("t", 640, 480, HostWindowMode::WINDOWED), 1);
    HostShowWindow();
    ASSERT_EQ(Drain().size(), 1u);

    // Answer every activation as the game does, until the queue is empty.
    HostPumpEvents();
    // Both changes are queued before the first is answered, so the minimise answers an old event
    // while the latest state is already active. If that queued a new deactivation, each answer
    // would cause another. The limit of 10 ends the loop in that case, and the comparison below
    // then fails.
    std::vector<int> seen;
    HostEvent event;
    while (seen.size() < 10 && HostPollEvent(&event)) {
        if (event.kind != HostEventKind::ACTIVATE)
            continue;
        seen.push_back(event.active);
        if (event.active)
            HostRestoreWindow();
        else
            HostMinimiseWindow();
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
    EXPECT_EQ(HostWindowIsMinimised(), 0);

    // The window still reports real changes afterwards.
    HostHideWindow();
    auto events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].active, 0);
}
