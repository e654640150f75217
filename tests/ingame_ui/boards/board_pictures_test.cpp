// The boards drawn by the sample install's in-game display at 640x480x16 on the null
// host: a leaderboard with the playing pair in yellow and the rows past the coming cut in
// red, a match board, a championship draw and a tour's final table, each run for one
// frame as the game flow runs it, looked at pixel by pixel and kept for a person as
// board-<class>.bmp under BIRDWOOD_TEST_FRAMES.
#include "host/system/backend.h"
#include "host/system/clock.h"
#include "host/window/frame_file.h"
#include "host/window/window.h"
#include "ingame_ui/boards/boards.h"
#include "ingame_ui/boards/event_panels.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/panel.h"
#include "platform/display/display.h"
#include "platform/display/display_library.h"
#include "platform/core/input.h"
#include "platform/display/main_window.h"
#include "platform/core/outer_loop.h"
#include "platform/text/string_tables.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "tests/fixtures/frame_files.h"
#include "tests/fixtures/install_registry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The sample's small fonts: white, red (disabled), yellow (highlight).
constexpr uint32_t WHITE = 0xF0F0F0;
constexpr uint32_t RED = 0xB06060;
constexpr uint32_t YELLOW = 0xFFE040;

// Counts the pixels of one colour in a box that includes x0, y0 and excludes x1, y1. The wanted
// colour goes through FrameColour first, so callers pass the plain constants.
int CountIn(const HostImage& frame, int x0, int y0, int x1, int y1, uint32_t rgb)
{
    int n = 0;
    // The box is clipped to the frame: a negative start becomes 0 and the loops stop at the
    // frame's edge, so a panel partly off screen is counted without reading outside the image.
    for (int y = y0 < 0 ? 0 : y0; y < y1 && y < frame.height; y++)
        for (int x = x0 < 0 ? 0 : x0; x < x1 && x < frame.width; x++)
            n += FramePixel(frame, x, y) == FrameColour(rgb) ? 1 : 0;
    return n;
}

// Brings up the window, input, graphics and in-game display for real on the null host, then lets a
// test run panels and read back the frames they present. Almost everything it touches is global,
// so TearDown resets the same state that SetUp prepared.
class BoardPicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* dir = std::getenv("BIRDWOOD_BUILD_DIR");
        const std::string build = dir ? dir : "";
        const std::string registry = build + "/registry";
        // A skip leaves SetUp here, but TearDown still runs, with started false.
        if (build.empty() || !fs::exists(build + "/install/GOLFDATA/SCENEDD.DLL") || !fs::exists(registry))
            GTEST_SKIP() << "no sample install in " << build << " (make test writes it)";
        // The test works on its own copy of the registry. The copy overwrites the file, so the two
        // resolution values are written after it.
        fs::copy_file(registry, install.registryFile, fs::copy_options::overwrite_existing);
        install.WriteString("DDResStart", "640x480x16");
        install.WriteString("DDResGame", "640x480x16");
        frames = install.folder + "/frames";
        fs::create_directories(frames);
        setenv("BIRDWOOD_FRAMES", frames.c_str(), 1);
        // The host takes up the frames folder when this is called, so the variable has to be set
        // first.
        HostReadFrameEnvironmentForTest();
        SetHostBackendForTest(HostBackend::NULL_HOST);
        ResetWindowForTest();
        ResetClockForTest();
        SetVirtualClockForTest(1);
        ResetDisplayLibraryForTest();
        QuitGameRequested = 0;
        // The order counts: the window comes first, then input and graphics, and the in-game
        // display needs them all. An ASSERT that fails stops here and the test body is not run.
        ASSERT_NE(CreateMainWindow(0, 0, "", 1), nullptr);
        ASSERT_EQ(InitInput(), 0);
        ASSERT_NE(InitGraphics(""), nullptr);
        ASSERT_EQ(EnterInGame(), 0);
        started = true;
        ResetCompetitionState();
        ResetGolferRoster();
        // Names are given after the roster's reset, which would otherwise come on top of them;
        // they give the rows distinct text.
        for (int g = 0; g < ROSTER_SIZE; ++g)
            std::snprintf(GolferRoster[g].name, GOLFER_NAME_SIZE, "Golfer %d", g);
    }
    void TearDown() override
    {
        // Fonts, sprites and strings are freed only if EnterInGame succeeded. A skipped or failed
        // SetUp goes straight to the shutdown calls.
        if (started) {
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
        ResetCompetitionState();
        ResetGolferRoster();
        ResetPlayers();
        TourMode = ChampionshipMode = 0;
        QuitGameRequested = 0;
        unsetenv("BIRDWOOD_FRAMES");
        // Read again after the variable is gone, so that later tests do not go on writing frames
        // to this folder.
        HostReadFrameEnvironmentForTest();
    }

    // Runs the panel for one frame; that frame, kept as board-<name>.bmp.
    HostImage Show(Panel* panel, const char* name)
    {
        RunPanelAnswered(panel, 1);
        // The count of presented frames names the newest file, so it is read after the panel has
        // run and before anything else is presented.
        const std::string file = HostFrameFileName(frames.c_str(), HostPresentedFrameCount());
        HostImage image;
        EXPECT_TRUE(ReadFrameFile(file, &image)) << file;
        EXPECT_TRUE(KeepTestFrame(file, std::string("board-") + name));
        return image;
    }

    TestInstall install{"board-pictures"};
    std::string frames;
    // True once the in-game display has been entered; tells TearDown whether its resources exist.
    bool started = false;
};

// The four boards are drawn one after another from the same global state, and each step sets just
// what differs from the one before. Moving or removing a step changes what the later boards show.
TEST_F(BoardPicturesTest, TheLeaderboardTheMatchBoardADrawAndTheResult)
{
    // Round 2 of a stroke-play tour event, everyone finished: 6 of 12 make the cut.
    TourMode = 1;
    GameType = GameTypeStrokePlay;
    CompetitionState.FieldSize = CompetitionState.CutCount = 12;
    CompetitionState.CompetitionRound = 2;
    CompetitionState.CompetitionStage = 4;
    CompetitionState.LastFieldEntry = 11;
    CompetitionState.PlayingPair = 0;
    // The two tables order their members differently: a field entry is golfer, holes, score, a
    // leaderboard row is golfer, score, holes. Entry 0 is golfer 0 at -4 after 18 holes, entry 11
    // is golfer 11 at +7.
    for (int i = 0; i < 12; ++i) {
        CompetitionState.Field[i] = {static_cast<int8_t>(i), 18, static_cast<int16_t>(i - 4)};
        CompetitionState.Leaderboard[i] = {static_cast<int16_t>(i), static_cast<int16_t>(i - 4), 18};
    }
    LeaderboardPanel leaderboard;
    const HostImage board = Show(&leaderboard, "LeaderboardPanel");
    const int x0 = leaderboard.x, x1 = leaderboard.x + leaderboard.w;
    // The top of the first row of names, below the title and headings; the counts below step down
    // from here by whole lines.
    const int rowsTop = leaderboard.y + UiLayout[LineThreeOffset] + UiLayout[TextMarginY];
    const int line = 9;  // the small fonts' line at 640 pixels
    EXPECT_GT(CountIn(board, x0, leaderboard.y, x1, rowsTop, WHITE), 50) << "title and headings";
    // Pair 0 is the first two rows, 2 * 9 = 18 pixels, with 3 more for the glyphs' lower edge.
    EXPECT_GT(CountIn(board, x0, rowsTop, x1, rowsTop + (2 * line) + 3, YELLOW), 20) << "the playing pair";
    // Six rows end 54 pixels down and must hold no red. The next check starts at 57, so that the
    // lower edge of row six is not counted, and ends at 111, after row twelve.
    EXPECT_EQ(CountIn(board, x0, rowsTop, x1, rowsTop + (6 * line), RED), 0) << "above the cut";
    EXPECT_GT(CountIn(board, x0, rowsTop + (6 * line) + 3, x1, rowsTop + (12 * line) + 3, RED), 50) << "past the cut";

    // A knock-out round: the human's match in yellow.
    GameType = GameTypeMatchPlay;
    CompetitionState.FieldSize = 16;
    CompetitionState.CompetitionRound = 1;
    // Golfer 84 is put in entry 0, given hole scores and made player 0. All three must name the
    // same golfer for the human's match to stand out.
    CompetitionState.Field[0].golfer = 84;
    for (int i = 0; i < 16; ++i)
        CompetitionState.Field[i].holes = 12;
    for (int h = 0; h < 12; ++h)
        GolferRoster[84].holeScores[h] = h < 4 ? 1 : 0;
    PlayerCount = 2;
    CurrentPlayer = 0;
    Players[0].golfer = 84;
    MatchBoardPanel matches;
    const HostImage match = Show(&matches, "MatchBoardPanel");
    EXPECT_GT(CountIn(match, matches.x, matches.y, matches.x + matches.w, matches.y + matches.h, YELLOW), 40);

    // A championship's draw with handicaps.
    TourMode = 0;
    ChampionshipMode = 1;
    GameType = GameTypeStrokePlay;
    CompetitionState.FieldSize = 22;
    // Entries past the twelve filled above hold whatever the reset left. A negative golfer number
    // would index before the roster, so it is turned into golfer 0.
    for (int i = 0; i < 22; ++i)
        GolferRoster[CompetitionState.Field[i].golfer < 0 ? 0 : CompetitionState.Field[i].golfer].handicap = 5;
    PairingsPanel draw;
    const HostImage pairs = Show(&draw, "PairingsPanel");
    // Golfer 84 is still in entry 0 and still player 0 from the match board, which is what this
    // row depends on.
    EXPECT_GT(CountIn(pairs, draw.x, draw.y, draw.x + draw.w, draw.y + draw.h, YELLOW), 20) << "golfer 84's row";
    EXPECT_GT(CountIn(pairs, draw.x, draw.y, draw.x + draw.w, draw.y + draw.h, WHITE), 200);

    // The event's result.
    ChampionshipMode = 0;
    TourMode = 1;
    EventResultPanel result;
    const HostImage table = Show(&result, "EventResultPanel");
    EXPECT_GT(CountIn(table, result.x, result.y, result.x + result.w, result.y + result.h, WHITE), 200);
    // Golfer 84 is still a player and in the field here, so the absence of yellow shows that this
    // board does not mark the human.
    EXPECT_EQ(CountIn(table, result.x, result.y, result.x + result.w, result.y + result.h, YELLOW), 0)
        << "no row of the result stands out";
}

}  // namespace
