// The ten code words typed key by key into the running front-end loop on every screen
// where Q asks to quit, the real screens behind the shell: QUILLBANTER's Q opens the quit
// question and its N closes it, and the word is still taken.
#include "frontend/shell/code_words.h"
#include "frontend/controls/hot_spot.h"
#include "ingame_ui/turn/stroke_keys.h"
#include "platform/core/memory.h"
#include "platform/display/library_entries.h"
#include "session/game_setup.h"
#include "session/golfer_profile.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/course/course_list.h"
#include "tests/frontend/screens/setup_screens_fixture.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the real front-end loop under a per-frame hook and checks what ten typed words change on
// each listed screen. The fixture installs two hooks that capture nothing: one notes cheat calls
// in g_cheats, the other passes the frame number to g_script, so the test reaches both through
// these globals. For each place the script switches to the target screen, types the letters and
// then asks the loop to quit. What happened is judged after RunFrontEndLoop returns, from the Seen
// record and the game's own globals.
std::vector<int> g_cheats;
std::function<void(FrontEndShell*, int)> g_script;
int g_frame = 0;

class CodeWordsOnScreens : public SetupScreensTest {
protected:
    std::string oldFolder;
    void SetUp() override
    {
        SetupScreensTest::SetUp();
        // Quitting writes the settings file below the current folder: the test's own.
        oldFolder = fs::current_path().string();
        // The base SetUp has to come first, because the run folder is made inside the install that
        // it provides.
        fs::create_directories(files->install.folder + "/run/DATA");
        fs::current_path(files->install.folder + "/run");
        Courses = static_cast<CourseList*>(MemNew(sizeof(CourseList)));
        ASSERT_NE(Courses, nullptr);
        CourseListInit(Courses);
        for (uint32_t number : {1u, 2u}) {
            Course* course = CreateCourse("FOLDER", number == 1 ? "Links" : "Downs", "", 0, number, 18);
            for (uint32_t h = 0; h < 18; h++)
                course->holes[h] = HoleSlot{4, static_cast<int16_t>(300 + h)};
            CourseListAdd(Courses, course);
        }
        CourseNumber = 1;
        HoleNumber = 0;
        LibraryEntries.GolfActivateCheat_ = [](int cheat) { g_cheats.push_back(cheat); };
        // The count goes up after the script has run, so the first frame is 0 and a loop whose
        // last frame is n leaves g_frame at n + 1.
        SetFrontEndFrameHookForTest([](FrontEndShell* s) {
            if (g_script)
                g_script(s, g_frame);
            g_frame++;
        });
    }
    void TearDown() override
    {
        g_script = nullptr;
        SetFrontEndFrameHookForTest(nullptr);
        LibraryEntries.GolfActivateCheat_ = nullptr;
        LayoutDebugMode = 0;
        StrokeKeysEnabled = 0;
        // Leave the run folder before the base fixture, which supplied the install around it, is
        // torn down.
        fs::current_path(oldFolder);
        SetupScreensTest::TearDown();
    }
};

// Filled by the script while the loop runs and read once it has ended. The two flags stay true
// once set, so a change that lasts a single frame still counts.
struct Seen {
    FrontEndScreen* screen = nullptr;  // current while the words were typed
    bool otherScreen = false;
    bool prompt = false;               // the quit question was shown at some frame
};

TEST_F(CodeWordsOnScreens, EveryWordIsTakenOnEveryScreenWhereQAsksToQuit)
{
    // In table order, QUILLBANTER among them; each letter down in one frame, up in the next.
    const std::vector<std::string> words = {"PLOVERMINT", "QUILLBANTER", "ZIPZOP", "MOLBEX", "PRAWNLY",
                                            "WOBBLE", "KAPOW", "FLATCOLOR", "HAILSTUB", "BRISKLOW"};
    std::vector<int> keys;  // 0: a frame with nothing typed
    for (const std::string& w : words) {
        for (char c : w)
            keys.push_back(c);
        // The 0 leaves two idle frames between words. With 76 letters and 10 gaps the list holds
        // 86 entries.
        keys.push_back(0);
    }
    // Screens are named by member pointer or index, not by address, so each case looks its screen
    // up in the shell it has just built.
    struct Place {
        const char* name;
        FrontEndScreen* FrontEndShell::*screen;
        int player;  // the player selection screen of that game type when >= 0
        int gameType;
    };
    const Place places[] = {
        {"game type", &FrontEndShell::gameTypeScreen, -1, 0},
        {"practice players", nullptr, 0, 0},
        {"stroke players", nullptr, 1, 1},
        {"match players", nullptr, 2, 2},
        {"skins players", nullptr, 3, 3},
        {"fourball players", nullptr, 4, 4},
        {"foursomes players", nullptr, 5, 5},
        {"championship players", nullptr, 6, 6},
        {"tour players", nullptr, 7, 7},
        {"course", &FrontEndShell::courseSelectScreen, -1, 4},
        {"practice course", &FrontEndShell::practiceCourseScreen, -1, 0},
        {"round course", &FrontEndShell::roundCourseScreen, -1, 1},
        {"mixed course", &FrontEndShell::mixedCourseScreen, -1, 7},
        {"skins stake", &FrontEndShell::skinsStakeScreen, -1, 3},
        {"weather", &FrontEndShell::weatherScreen, -1, 1},
        {"clubs", &FrontEndShell::clubSelectScreen, -1, 1},
        {"game options", &FrontEndShell::gameOptionsScreen, -1, 1},
        {"golfer setup", &FrontEndShell::golferSetupScreen, -1, 1},
        {"network", &FrontEndShell::networkScreen, -1, 1},
        {"records", &FrontEndShell::recordsScreen, -1, 1},
        {"save and load", &FrontEndShell::saveLoadScreen, -1, 1},
        {"display", &FrontEndShell::displayScreen, -1, 1},
        {"audio", &FrontEndShell::audioScreen, -1, 1},
        {"swing", &FrontEndShell::swingScreen, -1, 1},
        {"network guest", &FrontEndShell::networkGuestScreen, -1, 1},
    };
    constexpr int START = 6;  // the first typed frame, once the screen is current
    // Two frames for each of the 86 entries: 6 + 172 = 178, the first frame after the typing.
    const int end = START + (2 * static_cast<int>(keys.size()));
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        Build(false);
        // A row with a player index has a null member pointer, so the index must be tested before
        // the pointer is used.
        FrontEndScreen* target = p.player >= 0 ? shell.playerSelectScreens[p.player] : shell.*(p.screen);
        ASSERT_NE(target, nullptr);
        // No competition left running by the case before: it would keep its own game type.
        TourMode = 0;
        ChampionshipMode = 0;
        GameType = static_cast<uint8_t>(p.gameType);
        HumanPlayerCount = 1;
        SlotGolfers[0] = 84;
        // QUILLBANTER changes a category, so the value left by the previous case must go or this
        // case would pass without the word.
        for (int g = 84; g < 88; g++)
            GolferRoster[g].category = 0;
        LayoutDebugMode = 0;
        StrokeKeysEnabled = 0;
        g_cheats.clear();
        ByteQueueClear(&TypedKeys);
        Seen seen;
        g_frame = 0;
        // The script holds references to this case's locals, so it may run only until g_script is
        // cleared below.
        g_script = [&](FrontEndShell* s, int frame) {
            Advance(20);
            // The game type screen needs no switch; the other targets are requested in frame 1 and
            // have until frame 6 to become current.
            if (frame == 1 && target != shell.gameTypeScreen)
                s->currentScreen->next = target;
            if (frame >= START && frame < end) {
                if (s->currentScreen == target)
                    seen.screen = target;
                else
                    seen.otherScreen = true;
                // Frames 6 and 7 share entry 0, the even offset pressing the key and the odd one
                // releasing it. The Q of QUILLBANTER is entry 11, so it goes down in frame 28, and
                // its N, entry 18, in frame 42.
                const int key = keys[static_cast<size_t>((frame - START) / 2)];
                if (key != 0)
                    Key(key, (frame - START) % 2 == 0);
            }
            // Sampled in each frame because the question is gone again by the time the loop
            // returns.
            seen.prompt = seen.prompt || PromptShown(s);
            if (frame == end + 2)
                s->quitRequested = 1;
            // A second way out: if the request in frame 180 is not honoured, this ends the loop
            // from frame 229 on and the frame count below fails instead of the test hanging.
            if (frame > end + 50)
                files->record.requestFlags |= REQUEST_ALT_F4;
        };
        EXPECT_EQ(RunFrontEndLoop(&shell), 0);
        g_script = nullptr;
        // The flags outlive the case; a leftover request would reach the next case's loop.
        files->record.requestFlags = 0;
        EXPECT_EQ(seen.screen, target);
        EXPECT_FALSE(seen.otherScreen) << "the typing stayed on the screen";
        EXPECT_TRUE(seen.prompt) << "Q asked to quit here";
        // The quit is requested in frame 180 and the count goes up once more after it, giving 181.
        // An earlier end would leave a smaller number.
        EXPECT_EQ(g_frame, end + 3) << "the loop ran until the test quit: no typed key answered yes";
        EXPECT_EQ(LayoutDebugMode, 1u);
        EXPECT_EQ(GolferRoster[84].category, CATEGORY_PROFESSIONAL) << "QUILLBANTER";
        // Only slot 0's golfer, 84, is playing, so his neighbour in the roster must stay as it
        // was.
        EXPECT_EQ(GolferRoster[85].category, 0);
        // The comparison covers order and repeats too: seven calls, in the order the words were
        // typed.
        EXPECT_EQ(g_cheats, (std::vector<int>{1, 2, 4, 8, -1, 0x10, 0x80}));
        EXPECT_EQ(StrokeKeysEnabled, 1u);
        LayoutDebugMode = 0;
    }
    TourMode = 0;
    ChampionshipMode = 0;
    GameType = 0;
}

}  // namespace
