/*
 * Checks the script lines that tie a script to the running program: wait and waitfile hold it,
 * mark and snap leave files behind. A wait is released by HostInputMark, a waitfile by a file
 * appearing in the HOST_ENV_SYNC folder, and in both cases the script moves on at a pump, not at
 * the moment of the signal. The later tests cover the time limit on a wait, when a script counts
 * as ended, and the check that can be made before any window exists.
 */
#include "host/window/input_script.h"

#include "host/system/environment.h"
#include "host/window/frame_file.h"
#include "tests/host/window/window_test_support.h"

#include <chrono>
#include <filesystem>
#include <thread>

using InputScriptWaits = NullHostTest;

namespace {

// Counts key presses alone, so other kinds of event in the queue don't disturb the totals.
size_t KeyDowns(const std::vector<HostEvent>& events)
{
    size_t n = 0;
    for (const auto& e : events)
        n += e.kind == HostEventKind::KEY_DOWN ? 1 : 0;
    return n;
}

}  // namespace

TEST(InputScriptWaitLines, NamesAndFoldersAreChecked)
{
    ScopedEnvironment env;
    // Both folders are set so that a refusal in the table can come only from the line itself.
    // Marks and pictures become file names, so dots and slashes are refused, which keeps "../up"
    // from leaving the folder. A name of 32 characters passes and one of 33 does not.
    env.Set(HOST_ENV_SYNC, "/tmp");
    env.Set(HOST_ENV_TEST_FRAMES, "/tmp");
    struct {
        const char* line;
        int ok;
    } cases[] = {
        {"0 wait ready", 1},           {"0 wait a-b_C9", 1},
        {"0 mark x", 1},               {"0 snap picture", 1},
        {"0 waitfile f", 1},           {"0 wait", 0},
        {"0 wait a b", 0},             {"0 wait a.b", 0},
        {"0 mark ../up", 0},           {"0 snap a/b", 0},
        {"0 wait 123456789012345678901234567890123", 0},
        {"0 wait 12345678901234567890123456789012", 1},
    };
    std::vector<InputScriptEvent> events;
    std::string error;
    for (const auto& c : cases)
        EXPECT_EQ(ParseInputScript(std::string(c.line) + "\n", "s", events, error), c.ok) << c.line << ": " << error;

    // With a folder variable gone, the lines that need it are refused at parsing, and the message
    // names the variable to set.
    env.Clear(HOST_ENV_SYNC);
    EXPECT_EQ(ParseInputScript("0 mark x\n", "s", events, error), 0);
    EXPECT_NE(error.find("BIRDWOOD_SYNC"), std::string::npos) << error;
    EXPECT_EQ(ParseInputScript("0 waitfile x\n", "s", events, error), 0);
    env.Clear(HOST_ENV_TEST_FRAMES);
    EXPECT_EQ(ParseInputScript("0 snap x\n", "s", events, error), 0);
    EXPECT_NE(error.find("BIRDWOOD_TEST_FRAMES"), std::string::npos) << error;
    EXPECT_EQ(ParseInputScript("0 wait x\n", "s", events, error), 1) << "a mark wait needs no folder";
}

TEST_F(InputScriptWaits, AWaitHoldsUntilItsMarkAndLaterTimesCountFromThere)
{
    // Times start again after each wait, which is why 0 may follow 100 here without being refused
    // as earlier.
    env.Set(HOST_ENV_INPUT, folder.Write("input", "0 wait go\n100 keydown A\n100 wait go\n0 keydown B\n"));
    ASSERT_EQ(HostCreateWindow("t", 64, 64, HostWindowMode::WINDOWED), 1) << HostWindowError();
    // Far beyond the 100 written for A, so only the wait can be holding it back.
    HostSleep(5000);
    HostPumpEvents();
    EXPECT_EQ(KeyDowns(Drain()), 0u) << "held without the mark";
    HostInputMark("other");
    HostPumpEvents();
    EXPECT_EQ(KeyDowns(Drain()), 0u);
    // Raised twice before the second wait: each wait uses one.
    HostInputMark("go");
    HostInputMark("go");
    // This pump uses up one mark and becomes time 0 for A. The second mark is kept until the
    // script reaches the second wait.
    HostPumpEvents();
    EXPECT_EQ(KeyDowns(Drain()), 0u) << "A comes 100 ms after the wait let go";
    HostSleep(100);
    // One pump now delivers A at 100, passes the second wait on the stored mark and delivers B at
    // 0 after it.
    HostPumpEvents();
    const auto events = Drain();
    ASSERT_EQ(KeyDowns(events), 2u) << "the mark raised before the second wait";
    EXPECT_EQ(events[0].key, 'A');
    EXPECT_EQ(events[1].key, 'B');
}

TEST_F(InputScriptWaits, FilesMarkAndWaitAndASnapSavesTheNextFrame)
{
    const std::string sync = folder.Path() + "/sync";
    std::filesystem::create_directories(sync);
    env.Set(HOST_ENV_SYNC, sync);
    env.Set(HOST_ENV_TEST_FRAMES, folder.Path() + "/pictures");
    env.Set(HOST_ENV_INPUT, folder.Write("input", "0 mark made\n0 waitfile other\n0 snap seen\n0 keydown A\n"));
    ASSERT_EQ(HostCreateWindow("t", 64, 64, HostWindowMode::WINDOWED), 1) << HostWindowError();
    HostPumpEvents();
    EXPECT_TRUE(std::filesystem::exists(sync + "/made"));
    EXPECT_EQ(KeyDowns(Drain()), 0u);
    EXPECT_EQ(HostNextFrameSeen(), 0) << "nobody looks yet";
    // The temporary stream closes at the end of the statement, so the file exists before the pump
    // looks. An empty file is enough.
    std::ofstream(sync + "/other") << "";
    HostPumpEvents();
    // A snap does not hold the script: A arrives before the frame has been presented.
    EXPECT_EQ(KeyDowns(Drain()), 1u);
    EXPECT_EQ(HostNextFrameSeen(), 1) << "the snap's frame is drawn";
    const uint32_t pixels[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    ASSERT_EQ(HostPresentFrame(pixels, 2, 2), 1);
    // The test creates the sync folder but not this one, so saving the frame has to create it.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/pictures/seen.bmp"));
    EXPECT_EQ(HostNextFrameSeen(), 0) << "only that one";
}

TEST_F(InputScriptWaits, AWaitPastItsLimitEndsTheProcess)
{
    env.Set(HOST_ENV_INPUT, folder.Write("input", "0 wait never\n"));
    // The statement runs in a child process, so the short limit does not reach the other tests.
    // Exit code 3 tells a failed window from the expected 1, and since the loop has no end of its
    // own, the pump has to end the process.
    EXPECT_EXIT(
        {
            SetInputWaitLimitForTest(50);
            if (HostCreateWindow("t", 64, 64, HostWindowMode::WINDOWED) != 1)
                std::_Exit(3);
            for (;;) {
                HostPumpEvents();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        },
        ::testing::ExitedWithCode(1), "input: wait never timed out");
}

TEST_F(InputScriptWaits, TheScriptHasEndedOnceItsLastLineWentAndNotWhileAWaitHoldsIt)
{
    uint32_t endedAt = 0;
    EXPECT_EQ(HostInputScriptEnded(&endedAt), 0) << "no window, no script";
    env.Set(HOST_ENV_INPUT, folder.Write("input", "100 keydown A\n200 wait go\n0 keyup A\n"));
    ASSERT_EQ(HostCreateWindow("t", 64, 64, HostWindowMode::WINDOWED), 1) << HostWindowError();
    HostPumpEvents();
    EXPECT_EQ(HostInputScriptEnded(&endedAt), 0) << "lines to come";
    // Enough for A and for the time of the wait, but the line after the wait is still to come, so
    // the script has not ended.
    HostSleep(500);
    HostPumpEvents();
    EXPECT_EQ(HostInputScriptEnded(&endedAt), 0) << "the wait holds the last line";
    HostInputMark("go");
    HostPumpEvents();
    ASSERT_EQ(HostInputScriptEnded(&endedAt), 1);
    // Kept to compare with the value after another second of clock time, which must be the same.
    const uint32_t first = endedAt;
    EXPECT_NE(first, 0u);
    HostSleep(1000);
    HostPumpEvents();
    ASSERT_EQ(HostInputScriptEnded(&endedAt), 1);
    EXPECT_EQ(endedAt, first) << "the tick its last line went, not the latest pump's";
    (void)Drain();
}

TEST_F(InputScriptWaits, AnEmptyScriptHasEndedAtTheFirstPumpAndNoScriptNever)
{
    uint32_t endedAt = 0;
    // A script of comments alone is valid and has no events, so it ends at the first pump. That
    // differs from having no script, which never reports an end.
    env.Set(HOST_ENV_INPUT, folder.Write("input", "# nothing\n"));
    ASSERT_EQ(HostCreateWindow("t", 64, 64, HostWindowMode::WINDOWED), 1) << HostWindowError();
    HostPumpEvents();
    EXPECT_EQ(HostInputScriptEnded(&endedAt), 1);
    HostDestroyWindow();
    // The variable is read when a window is created, so it is cleared between the two windows.
    env.Clear(HOST_ENV_INPUT);
    ASSERT_EQ(HostCreateWindow("t", 64, 64, HostWindowMode::WINDOWED), 1) << HostWindowError();
    HostPumpEvents();
    EXPECT_EQ(HostInputScriptEnded(&endedAt), 0) << "a run with no script keeps going";
}

TEST_F(InputScriptWaits, ADamagedScriptIsRefusedWithItsFileLineAndFault)
{
    std::string error;
    // This check works without a window, so a bad script can be reported before one is opened.
    EXPECT_EQ(HostCheckInputScript(error), 1) << "no script, nothing to refuse";
    env.Clear(HOST_ENV_SYNC);
    const std::string path = folder.Write("damaged", "100 keydown A\n200 mark ready\n");
    env.Set(HOST_ENV_INPUT, path);
    EXPECT_EQ(HostCheckInputScript(error), 0);
    EXPECT_EQ(error, path + " line 2: \"mark\" needs the folder BIRDWOOD_SYNC");
    env.Set(HOST_ENV_INPUT, path + ".missing");
    EXPECT_EQ(HostCheckInputScript(error), 0);
    EXPECT_NE(error.find("cannot read the input script"), std::string::npos) << error;
    // The sdl host reads no script.
    SetHostBackendForTest(HostBackend::SDL);
    // The variable still names the missing file, so this 1 comes from the change of backend alone.
    EXPECT_EQ(HostCheckInputScript(error), 1);
}
