// The layout check of the in-game display: every panel and the turn's HUD drawn by the
// sample install at 640x480, 800x600 and 1024x768, in 16 and 8 bits, with the texts and
// boxes recorded as they are drawn. Every text lies inside its box and the screen and
// crosses no other box. The frames are kept under BIRDWOOD_TEST_FRAMES.
#include "host/system/backend.h"
#include "host/system/clock.h"
#include "host/system/files.h"
#include "host/window/frame_file.h"
#include "host/window/window.h"
#include "ingame_ui/boards/boards.h"
#include "ingame_ui/boards/card_panel.h"
#include "ingame_ui/boards/event_panels.h"
#include "ingame_ui/boards/result_panels.h"
#include "ingame_ui/boards/tour_panels.h"
#include "ingame_ui/boards/winner_panels.h"
#include "ingame_ui/flow/loading_panels.h"
#include "ingame_ui/flow/message_panels.h"
#include "ingame_ui/flow/network_panels.h"
#include "ingame_ui/flow/quit_menu.h"
#include "ingame_ui/flow/save_panel.h"
#include "ingame_ui/flow/two_line_notice.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/panel.h"
#include "ingame_ui/kit/widgets.h"
#include "ingame_ui/turn/hole_info_panel.h"
#include "ingame_ui/turn/hud_builders.h"
#include "ingame_ui/turn/optimise_prompts.h"
#include "ingame_ui/turn/practice_distance.h"
#include "network/chat_panel.h"
#include "network/message_log.h"
#include "platform/core/input.h"
#include "platform/core/outer_loop.h"
#include "platform/display/display.h"
#include "platform/display/display_library.h"
#include "platform/display/drawing.h"
#include "platform/display/fonts.h"
#include "platform/display/main_window.h"
#include "platform/text/string_tables.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "simulation/course/course_list.h"
#include "simulation/physics/wind.h"
#include "simulation/swing/swing_meter.h"
#include "tests/fixtures/frame_files.h"
#include "tests/fixtures/install_registry.h"
#include "tests/fixtures/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Mode {
    int width, height, bits;
};

// Gives "640x480x16" for 640 by 480 in 16 bits. The same text is written to the registry as the
// game's resolution and used in frame names and failure messages, so its format cannot be changed
// for looks alone.
std::string ModeName(const Mode& m)
{
    return std::to_string(m.width) + "x" + std::to_string(m.height) + "x" + std::to_string(m.bits);
}

// Answers an empty string when the variable is unset, which SetUp takes as a reason to skip.
std::string BuildDir()
{
    const char* dir = std::getenv("BIRDWOOD_BUILD_DIR");
    return dir ? dir : "";
}

// Starts the game's display on a null host in a temporary install, once for each test and mode,
// and puts a small stroke game into the globals. The tests then draw panels through Check, which
// records texts and boxes and returns the faults found.
class PanelLayoutCheck : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override
    {
        // With no build folder these paths would start at the root, so the test for an empty
        // folder comes first below. A skip leaves before anything is started; TearDown still runs
        // and copes through started and previous.
        const std::string sample = BuildDir() + "/install";
        const std::string registry = BuildDir() + "/registry";
        if (BuildDir().empty() || !fs::exists(sample + "/GOLFDATA/SCENEDD.DLL") || !fs::exists(registry))
            GTEST_SKIP() << "no sample install in " << BuildDir() << " (make test writes it)";
        fs::copy_file(registry, install.registryFile, fs::copy_options::overwrite_existing);
        // Written after the copy, which replaces the whole registry file and would wipe them out.
        // The start resolution is the same for each run; only the game's own follows the tested
        // mode.
        install.WriteString("DDResStart", "640x480x16");
        install.WriteString("DDResGame", ModeName(GetParam()).c_str());
        frames = install.folder + "/frames";
        fs::create_directories(frames);
        fs::create_directories(install.folder + "/DATA");
        // Remembered before the move into the install's folder, so that TearDown can go back.
        previous = fs::current_path();
        fs::current_path(install.folder);
        // Check builds its file names from the same folder, so the two must agree.
        setenv("BIRDWOOD_FRAMES", frames.c_str(), 1);
        SetHostBackendForTest(HostBackend::NULL_HOST);
        ResetWindowForTest();
        ResetClockForTest();
        SetVirtualClockForTest(1);
        ResetDisplayLibraryForTest();
        ResetFileSeamsForTest();
        QuitGameRequested = 0;
        // Window, input, graphics and in-game start follow in this order, and the first failure
        // ends SetUp with started still false.
        ASSERT_NE(CreateMainWindow(0, 0, "", 1), nullptr);
        ASSERT_EQ(InitInput(), 0);
        ASSERT_NE(InitGraphics(""), nullptr);
        ASSERT_EQ(EnterInGame(), 0);
        // From here on fonts, sprites and strings are loaded, and TearDown has to free them.
        started = true;
        // Makes sure the display really took the tested mode; otherwise the checks would pass or
        // fail for another size.
        ASSERT_EQ(TheDisplay->width, GetParam().width);
        ASSERT_EQ(TheDisplay->height, GetParam().height);
        SetUpGame();
    }

    void TearDown() override
    {
        if (started) {
            // The list in use belongs to this fixture, so the global pointer must let go of it
            // before the fixture is destroyed.
            Courses = savedCourses;
            FreeInGameFonts();
            FreeInGameSprites();
            FreeLanguageStrings();
        }
        ShutdownInput();
        ShutdownGraphics();
        DestroyMainWindow();
        ResetDisplayLibraryForTest();
        ResetWindowForTest();
        ResetClockForTest();
        ResetFileSeamsForTest();
        // The game keeps its state in globals, which the next test in the same process would
        // otherwise inherit.
        ResetGameSetupGlobals();
        ResetCompetitionState();
        ResetGameOptions();
        ResetPlayers();
        ResetGolferRoster();
        ResetSwingMeterGlobals();
        QuitGameRequested = 0;
        unsetenv("BIRDWOOD_FRAMES");
        // Empty when SetUp skipped before it changed folder.
        if (!previous.empty())
            fs::current_path(previous);
    }

    // A stroke game of two on a course of three holes, player 1 to play, names as long
    // as the roster holds.
    void SetUpGame()
    {
        // The course points at arrays held by the fixture, so nothing is allocated and nothing
        // needs freeing.
        course.holes = holes;
        course.holeCount = 3;
        course.number = 1;
        course.name = courseName;
        savedCourses = Courses;
        Courses = &list;
        CourseNumber = 1;
        HoleNumber = 2;
        GameType = GameTypeStrokePlay;
        ResetGolferRoster();
        PlayerCount = 2;
        HumanPlayerCount = 2;
        CurrentPlayer = 1;
        Players[0].golfer = 84;
        Players[1].golfer = 3;
        Players[0].flags = Players[1].flags = PLAYER_HUMAN;
        // Each name has 19 characters and takes 20 bytes with its closing zero. strcpy checks no
        // length, so any replacement must fit the roster's name field.
        std::strcpy(GolferRoster[84].name, "WILLIAM WORTHINGTON");
        std::strcpy(GolferRoster[3].name, "MARGARET MCWILLIAMS");
        // Distances are held in 256ths: 212 is stored as 54272.
        Players[0].distance = 212 * 256;
        Players[1].distance = 380 * 256;
        Players[0].strokes = 1;
    }

    // The faults of one drawing, its frame kept under the row's name.
    std::vector<std::string> Check(const std::string& name, const std::function<void()>& draw, bool drawsText = true)
    {
        // Has to exist before draw() runs, so that the texts and boxes are caught as they are
        // drawn.
        TextLayoutRecording recording;
        ClearScreen();
        Begin2DDrawing();
        draw();
        End2DDrawing();
        PresentFrame();
        // The name is built from the count of presented frames, so it is asked for only after
        // PresentFrame has added this one.
        const std::string file = HostFrameFileName(frames.c_str(), HostPresentedFrameCount());
        EXPECT_TRUE(KeepTestFrame(file, "layout-" + ModeName(GetParam()) + "-" + name));
        // A panel that drew nothing would have no faults and pass unnoticed. Rows whose panels
        // draw no text of their own turn this check off.
        if (drawsText)
            EXPECT_FALSE(recording.texts.empty()) << name << ": no text drawn";
        return LayoutFaults(recording, TheDisplay->width, TheDisplay->height);
    }

    // Takes the panel through its whole life, opened, activated, drawn, deactivated and closed,
    // and reports only then, so a layout fault never leaves a panel open for the next row. All
    // faults go into one message, a line for each.
    void ExpectInside(const std::string& name, Panel* panel, bool drawsText = true)
    {
        PanelOpen(panel);
        panel->Activate();
        const std::vector<std::string> faults = Check(name, [&] { panel->Draw(); }, drawsText);
        panel->Deactivate();
        PanelClose(panel);
        std::string all;
        for (const std::string& f : faults)
            all += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << name << " at " << ModeName(GetParam()) << ":" << all;
    }

    TestInstall install{"panel-layout"};
    std::string frames;
    fs::path previous;
    // Tells TearDown whether EnterInGame succeeded and there are in-game resources to free.
    bool started = false;
    HoleSlot holes[3] = {{4, 380}, {3, 165}, {5, 512}};
    char courseName[32] = "Birdwood Links";
    // Filled in by SetUpGame; list below points at it.
    Course course{};
    CourseList list{&course, 1, 1};
    // What Courses pointed to before SetUpGame replaced it.
    CourseList* savedCourses = nullptr;
};

// One row per panel: how to make it and the game it is shown in.
struct PanelRow {
    // Also part of the kept frame's file name, so two rows must not share one.
    const char* name;
    std::function<Panel*(std::unique_ptr<Panel>&)> make;  // a panel of the table, or one made into the holder
    bool drawsText = true;         // false: the panel's texts are the HUD's and the menus'
};

// The turn's HUD built once, as the turn builds it before its panels: the swing practice
// column stands left of its mode button.
std::function<Panel*(std::unique_ptr<Panel>&)> AfterTurnHud(int id)
{
    // The HUD is never drawn; it is built for the positions it leaves behind. Destroying its
    // widgets does not free the group itself, which is deleted separately. The holder stays empty
    // because the panel belongs to PanelTable.
    return [id](std::unique_ptr<Panel>&) {
        InitSwingMeterLayout();
        WidgetGroup* hud = BuildTurnHud();
        WidgetGroupDestroyAll(hud);
        delete hud;
        return PanelTable[id];
    };
}

// Ten professionals ranked, their names as long as the roster's, or (short) two letters,
// when the columns are narrower than the title.
std::function<Panel*(std::unique_ptr<Panel>&)> Ranked(bool shortNames = false)
{
    return [shortNames](std::unique_ptr<Panel>& holder) {
        // The globals are filled before the panel is made, so it finds them whether it reads them
        // in its constructor or on opening.
        BuiltInProCount = 10;
        CreatedProCount = 0;
        for (int i = 0; i < 10; ++i) {
            // Uses roster entries 10 to 19, ranked 1 to 10. The money falls from 4000000 to
            // 3100000, so every sum keeps seven digits.
            CompetitionState.RankingList[i] = static_cast<int16_t>(10 + i);
            GolferRoster[10 + i].rank = static_cast<uint8_t>(i + 1);
            GolferRoster[10 + i].category = CATEGORY_PROFESSIONAL;
            GolferRoster[10 + i].seasonMoney = 4000000u - (100000u * static_cast<uint32_t>(i));
            // The long form, such as "PROFESSIONAL NUMBER 9", has 21 characters, and snprintf cuts
            // it to whatever the name field holds. The short form gives "P0" to "P9".
            std::snprintf(GolferRoster[10 + i].name, sizeof GolferRoster[10 + i].name,
                          shortNames ? "P%d" : "PROFESSIONAL NUMBER %d", i);
        }
        holder = std::make_unique<RankingsPanel>();
        return holder.get();
    };
}

template <typename P>
std::function<Panel*(std::unique_ptr<Panel>&)> InChampionship(uint8_t championship)
{
    // The two modes exclude each other: 0 gives a tour without a championship, 1 a championship
    // without a tour. Nothing here puts them back, so the order of the rows matters to later
    // panels.
    return [championship](std::unique_ptr<Panel>& holder) {
        ChampionshipMode = championship;
        TourMode = championship ? 0 : 1;
        holder = std::make_unique<P>();
        return holder.get();
    };
}

template <typename P>
std::function<Panel*(std::unique_ptr<Panel>&)> Own()
{
    // The row's holder owns the panel; the returned pointer is good only as long as the holder is.
    return [](std::unique_ptr<Panel>& holder) {
        holder = std::make_unique<P>();
        return holder.get();
    };
}

std::function<Panel*(std::unique_ptr<Panel>&)> Table(int id)
{
    // PanelTable is read when the row runs, not when PANELS is built. PANELS is filled before main
    // starts, long before SetUp has brought up the game.
    return [id](std::unique_ptr<Panel>&) { return PanelTable[id]; };
}

// The numbers are indexes into PanelTable. A row marked false may draw no text, but any text it
// does draw is still checked.
const PanelRow PANELS[] = {
    {"aim", Table(0), false},
    {"camera-position", Table(1)},
    {"flight-camera", Table(2)},
    {"club-select", Table(3)},
    {"game-options", Table(4)},
    {"graphics-options", Table(5)},
    {"save", Table(6)},
    {"save-question", Own<SaveConfirmPanel>()},
    {"card", Table(7)},
    {"hole-info", Table(8)},
    {"leaderboard", Table(9)},
    {"match-board", Table(10)},
    {"arc-move", Table(11), false},
    {"camera-move", Table(12), false},
    {"watch", Table(13), false},
    {"replay-camera", Table(14)},
    {"take-shot", Table(15), false},
    {"swing-shot", Table(16), false},
    {"practice", Table(17), false},
    {"swing-practice", AfterTurnHud(18)},
    {"quit-menu", Table(19)},
    {"wind-edit", Table(20)},
    {"optimise-prompt", Table(21)},
    {"score-card", Table(22)},
    {"chat", Table(24)},
    {"start-optimise-prompt", Own<StartOptimisePromptPanel>()},
    {"practice-distance", Own<PracticeDistancePanel>()},
    {"loading", Own<LoadingPanel>()},
    {"event-loading", Own<EventLoadingPanel>()},
    {"replay-menu", Own<ReplayMenuPanel>()},
    {"optimising", Own<OptimisingPanel>()},
    {"out-of-bounds", Own<OutOfBoundsPanel>()},
    {"water-drop", Own<WaterDropPanel>()},
    {"player-status", Own<PlayerStatusPanel>()},
    {"network-message", Own<NetworkMessagePanel>()},
    {"match-result", Own<MatchResultPanel>()},
    {"score-result", Own<ScoreResultPanel>()},
    {"match-play-result", Own<MatchPlayResultPanel>()},
    {"pairs-result", Own<PairsResultPanel>()},
    {"day-completed", Own<DayCompletedPanel>()},
    {"competition-over", Own<CompetitionOverPanel>()},
    {"pairings", Own<PairingsPanel>()},
    {"missed-cut", Own<MissedCutPanel>()},
    {"event-result", Own<EventResultPanel>()},
    {"pro-winner", InChampionship<ProWinnerPanel>(0)},
    {"amateur-winner", InChampionship<AmateurWinnerPanel>(1)},
    {"tour-event", Own<TourEventPanel>()},
    {"rankings", Ranked()},
    {"rankings-short-names", Ranked(true)},
    {"tour-update", Own<TourUpdatePanel>()},
    {"tour-completed", Own<TourCompletedPanel>()},
};

TEST_P(PanelLayoutCheck, EveryPanelsTextsLieInsideTheirBoxes)
{
    CreateMessageLog();
    for (const PanelRow& row : PANELS) {
        SCOPED_TRACE(row.name);
        // Made anew for each row, so a panel of its own is freed at the end of the pass, after
        // ExpectInside has closed it.
        std::unique_ptr<Panel> holder;
        ExpectInside(row.name, row.make(holder), row.drawsText);
    }
    DestroyChatLog();
}

TEST_P(PanelLayoutCheck, TheHoleInformationOfOneAndOfTwoPlayers)
{
    for (int players : {1, 2}) {
        PlayerCount = players;
        CurrentPlayer = 0;
        const std::string name = "hole-info-" + std::to_string(players);
        ExpectInside(name, PanelTable[8]);
        // The button keeps below the last row at least the gap the rows keep between them.
        PanelOpen(PanelTable[8]);
        // ExpectInside keeps its recording to itself, so the panel is opened and drawn a second
        // time to get at the positions.
        TextLayoutRecording recording;
        PanelTable[8]->Draw();
        PanelClose(PanelTable[8]);
        // The button is known by its text "OK", and its top is that of the box around the text.
        // Every other text counts as a row, and the lowest bottom among them wins.
        int rowsBottom = 0, buttonTop = 0;
        for (const LayoutText& t : recording.texts) {
            if (t.text == "OK")
                buttonTop = t.owner.y;
            else
                rowsBottom = std::max(rowsBottom, t.bottom);
        }
        // Chosen first so that GetLineHeight measures this font.
        SelectGameFont(-4, 0, 0);
        EXPECT_GE(buttonTop - rowsBottom, UiLayout[TextMarginY] - GetLineHeight()) << name;
    }
}

TEST_P(PanelLayoutCheck, TheTurnHudAndTheWindReading)
{
    GameOptions.windometerOption = 1;
    TheWindState.currentStrength = 23 * 4369;
    InitSwingMeterLayout();
    ShowSwingMeter();
    WidgetGroup* hud = BuildTurnHud();
    // HUD, meter and marks are drawn into one recording, so a text of one that crosses a box of
    // another shows up as a fault.
    const std::vector<std::string> faults = Check("hud", [&] {
        WidgetGroupDrawAll(hud);
        DrawSwingMeter();
        DrawSwingMeterMarks();
    });
    // The faults are already copied out, so the HUD can go before they are reported.
    WidgetGroupDestroyAll(hud);
    delete hud;
    HideSwingMeter();
    std::string all;
    for (const std::string& f : faults)
        all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << all;
}

// Three sizes at two colour depths: every test of the fixture runs six times.
INSTANTIATE_TEST_SUITE_P(Modes, PanelLayoutCheck,
                         ::testing::Values(Mode{640, 480, 16}, Mode{640, 480, 8}, Mode{800, 600, 16},
                                           Mode{800, 600, 8}, Mode{1024, 768, 16}, Mode{1024, 768, 8}),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                             // Gives names such as W640H480B16. gtest accepts only letters, digits
                             // and underscores here, and each name must be unique.
                             return "W" + std::to_string(info.param.width) + "H" + std::to_string(info.param.height) +
                                    "B" + std::to_string(info.param.bits);
                         });

}  // namespace
