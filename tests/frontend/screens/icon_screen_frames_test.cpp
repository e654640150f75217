// Pictures of the club, golfer, records and save screens for a person to look at, saved
// under BIRDWOOD_TEST_FRAMES: each also checks that its screen drew where it should. The
// golfer screen's preview is drawn by the display library built here.
#include "frontend/controls/text_entry.h"
#include "frontend/controls/value_controls.h"
#include "frontend/screens/club_movie_loader.h"
#include "frontend/screens/club_select_screen.h"
#include "frontend/screens/golfer_setup_screen.h"
#include "frontend/screens/records_screen.h"
#include "frontend/screens/save_load_screen.h"
#include "frontend/shell/backdrop.h"
#include "host/window/surface.h"
#include "host/window/virtual_keys.h"
#include "platform/display/display.h"
#include "platform/display/display_library.h"
#include "platform/display/display_modes.h"
#include "platform/display/library_entries.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "tests/fixtures/display_install.h"
#include "tests/fixtures/test_frames.h"
#include "tests/frontend/screens/setup_screens_fixture.h"
#include "tools/sampledata/save_files.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class IconScreenFrames : public SetupScreensTest {
protected:
    void SetUp() override
    {
        SetupScreensTest::SetUp();
        HumanPlayerCount = 1;
        SlotGolfers[0] = 84;
    }
    void Show(FrontEndScreen* FrontEndShell::*screen)
    {
        Build(false);
        EnterScreen(shell.*screen);
        Frame();
    }
    // The back buffer the screen draws into, as 0xRRGGBB.
    static std::vector<uint32_t> Picture()
    {
        std::vector<uint32_t> pixels(640 * 480);
        EXPECT_EQ(HostSurfaceToRgb(TheDisplay->backBuffer, pixels.data(), static_cast<int>(pixels.size())), DD_OK);
        return pixels;
    }
    // The screen drawn again over its backdrop, saved under the name.
    void Save(const char* name)
    {
        DrawBackdrop();
        current->Draw();
        EXPECT_TRUE(SaveTestFrame(name, Picture(), 640, 480));
    }
    // Pixels of the rectangle that differ from the backdrop alone.
    int Drawn(int x0, int y0, int x1, int y1)
    {
        DrawBackdrop();
        const std::vector<uint32_t> backdrop = Picture();
        current->Draw();
        const std::vector<uint32_t> drawn = Picture();
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++)
                n += drawn[static_cast<size_t>((y * 640) + x)] != backdrop[static_cast<size_t>((y * 640) + x)] ? 1 : 0;
        return n;
    }
};

TEST_F(IconScreenFrames, Clubs)
{
    ResetClubMovieLoader();
    Show(&FrontEndShell::clubSelectScreen);
    auto* s = static_cast<ClubSelectScreen*>(current);
    ClickAt(s->clubBoxes[2]->x + 7, s->clubBoxes[2]->y + 9);   // 3 wood off
    ClickAt(s->clubBoxes[6]->x + 7, s->clubBoxes[6]->y + 9);   // 1 iron on
    ClickAt(s->clubBoxes[6]->x + 40, s->clubBoxes[6]->y + 9);  // shown
    ASSERT_EQ(s->shownClub, 6);
    EXPECT_GT(Drawn(153, 289, 153 + 96, 289 + 54), 100) << "the 1 iron's still";
    EXPECT_GT(Drawn(299, 289, 299 + 200, 289 + 54), 100) << "its picture";
    EXPECT_GT(Drawn(230, 340, 310, 372), 10) << "distance and description";
    Save("fe-clubs");
    current->Leave();
    current = nullptr;
    ResetClubMovieLoader();
}

TEST_F(IconScreenFrames, Records)
{
    HumanPlayerCount = 4;
    for (int p = 0; p < 4; p++)
        SlotGolfers[p] = static_cast<int16_t>(84 + p);
    Show(&FrontEndShell::recordsScreen);
    ClickAt(92 + 45 + 4, 90 + 30 + (16 * 4) + 6);
    auto* s = static_cast<RecordsScreen*>(current);
    ASSERT_EQ(s->chosenRow, 4);
    // The widest values, so the picture shows whether they keep clear of the labels.
    GolferProfile& g = GolferRoster[s->ChosenGolfer()];
    g.championshipEvents = 148;
    g.seasonMoney = 3000000000u;
    g.careerMoney = 4294967295u;
    g.bestRound = static_cast<uint16_t>(-5);
    g.birdies = 1234;
    EXPECT_GT(Drawn(92, 90, 92 + 185, 90 + 250), 500) << "twelve rows";
    EXPECT_GT(Drawn(400, 155, 476, 320), 50) << "the values";
    Save("fe-records");
}

TEST_F(IconScreenFrames, SaveLoad)
{
    const fs::path previous = fs::current_path();
    char name[] = "/tmp/birdwood-frames-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const fs::path folder = name;
    fs::create_directory(folder / "DATA");
    fs::current_path(folder);
    // GMDATA.3, the newest, heads the list: it is the one damaged below.
    for (const auto& [file, bytes] : {std::pair{"GMDATA.0", SampleGameSaveBytes()},
                                      std::pair{"GMDATA.1", SampleTourSaveBytes()},
                                      std::pair{"GMDATA.2", SampleSeasonBytes()},
                                      std::pair{"GMDATA.3", SampleGameSaveBytes()},
                                      std::pair{"PLDATA.0", SampleGolferFileBytes()}}) {
        std::ofstream out(folder / "DATA" / file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Show(&FrontEndShell::saveLoadScreen);
    auto* s = static_cast<SaveLoadScreen*>(current);
    MoveTo(81 + 45 + 3, 132 + 30 + 6);
    Frame();
    EXPECT_GE(s->previewIndex, 0);
    EXPECT_GT(Drawn(272, 180, 472, 265), 50) << "the preview";
    Save("fe-saveload-list");

    ClickAt(81 + 45 + 3, 132 + 30 + 6);
    EXPECT_GT(Drawn(146, 300, 496, 370), 50) << "the question";
    Save("fe-saveload-confirm");
    Type('N');

    // A damaged file: cut short after it was listed.
    std::vector<uint8_t> cut = SampleGameSaveBytes();
    cut.resize(500);
    const std::string chosen = ListedSaves(&s->listing)[0].fileName;
    ASSERT_EQ(chosen, "GMDATA.3");
    std::ofstream(folder / "DATA" / chosen, std::ios::binary).write(reinterpret_cast<const char*>(cut.data()), 500);
    ClickAt(81 + 45 + 3, 132 + 30 + 6);
    Type('Y');
    EXPECT_EQ(s->resultCode, SAVE_REFUSED);
    Save("fe-saveload-damaged");
    Type('O');

    OptionSelectorSelectValue(s->actionSelector, SAVE_ACTION_SAVE);
    s->ListSaveFiles();
    Frame();
    ClickAt(81 + 45 + 3, 132 + 30 + 6);
    Save("fe-saveload-entry");
    current->Leave();
    current = nullptr;
    fs::current_path(previous);
    fs::remove_all(folder);
}

// The golfer screen with the display library built here up in a 640x480x16 mode, its
// back buffer lent to the front end as the game has it, so the preview in the picture is
// the library's own drawing over the screen.
class IconScreenFramesWithLibrary : public IconScreenFrames {
protected:
    HostSurface* ownBack = nullptr;

    void SetUp() override
    {
        IconScreenFrames::SetUp();
        ResetDisplayLibraryForTest();
        InstallDisplayLibrary(files->install.hdRoot);
        const std::string golfData = (fs::path(files->install.hdRoot) / "GOLFDATA").string() + "/";
        SetDllPath(golfData.c_str());
        SetDataPath(golfData.c_str());
        ASSERT_NE(LoadDisplayLibraries(1), nullptr);
        ASSERT_EQ(SelectDriver(0), 1);
        ASSERT_EQ(SelectDriverMode(1, FindMode(0, 640, 480, 16)), 1);
        LibraryGlobals globals{};
        LibraryEntries.GetLibraryGlobals_(&globals);
        ASSERT_NE(globals.backBuffer, nullptr);
        ownBack = TheDisplay->backBuffer;
        TheDisplay->backBuffer = *globals.backBuffer;
        HostSetEveryFrameSeenForTest(1);
    }
    void TearDown() override
    {
        // The preview goes before the library that holds it.
        if (current)
            current->Leave();
        current = nullptr;
        if (ownBack)
            TheDisplay->backBuffer = ownBack;
        HostSetEveryFrameSeenForTest(0);
        UnloadDisplayLibraries();
        ResetDisplayLibraryForTest();
        IconScreenFrames::TearDown();
    }
    GolferSetupScreen* Golfer() { return static_cast<GolferSetupScreen*>(current); }
    // One frame of the screen: its windows go at each present in the game.
    void GolferFrame()
    {
        LibraryEntries.ResetDisplayWindows_();
        Frame();
        LibraryEntries.ResetDisplayWindows_();
    }
    // The bounds of what the preview alone draws over the backdrop; empty when nothing.
    struct Bounds {
        int left = 640, top = 480, right = -1, bottom = -1, pixels = 0;
    };
    Bounds PreviewBounds()
    {
        DrawBackdrop();
        const std::vector<uint32_t> backdrop = Picture();
        LibraryEntries.ResetDisplayWindows_();
        DrawPreview();
        LibraryEntries.ResetDisplayWindows_();
        const std::vector<uint32_t> drawn = Picture();
        Bounds b;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++)
                if (drawn[static_cast<size_t>((y * 640) + x)] != backdrop[static_cast<size_t>((y * 640) + x)]) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y);
                    b.pixels++;
                }
        return b;
    }
    void SaveGolfer(const char* name)
    {
        DrawBackdrop();
        LibraryEntries.ResetDisplayWindows_();
        current->Draw();
        LibraryEntries.ResetDisplayWindows_();
        EXPECT_TRUE(SaveTestFrame(name, Picture(), 640, 480));
    }
};

TEST_F(IconScreenFramesWithLibrary, EveryBuildStandsWholeInsideThePreviewWindowAllRound)
{
    Bounds facing[4];
    for (int build = 0; build < 4; build++) {
        WriteGolferBuild(GolferRoster[84], build);
        Show(&FrontEndShell::golferSetupScreen);
        ASSERT_GE(Golfer()->preview.model, 0);
        // Every eighth of a turn, and the pose playing on.
        for (int step = 0; step < PREVIEW_FULL_TURN / PREVIEW_TURN_STEP; step += 16) {
            const Bounds b = PreviewBounds();
            if (step == 0)
                facing[build] = b;
            const std::string at = "build " + std::to_string(build) + " heading " + std::to_string(Golfer()->preview.heading);
            EXPECT_GT(b.pixels, 800) << at;
            EXPECT_GT(b.left, 135) << at;
            EXPECT_LT(b.right, 135 + 400 - 1) << at;
            EXPECT_GT(b.top, 100) << at;
            EXPECT_LT(b.bottom, 100 + 300 - 1) << at;
            // Turned and posed on by the screen's updates; only the looked-at frames are drawn.
            for (int i = 0; i < 16; i++) {
                Advance(20);
                current->Update(hint, static_cast<int>(sizeof hint));
            }
        }
        current->Leave();
        current = nullptr;
    }
    // The builds are what their names say: regular, tall, strong, stocky.
    auto high = [&](int build) { return facing[build].bottom - facing[build].top; };
    EXPECT_GT(high(1), high(0)) << "tall";
    EXPECT_LT(high(3), high(0)) << "stocky: shorter";
    EXPECT_GT(facing[2].pixels, facing[0].pixels) << "strong: broader";
    EXPECT_GT(facing[3].pixels * high(0), facing[0].pixels * high(3)) << "stocky: broader for its height";
}

TEST_F(IconScreenFramesWithLibrary, Golfer)
{
    Show(&FrontEndShell::golferSetupScreen);
    GolferSetupScreen* s = Golfer();
    ASSERT_EQ(GolferBuild(GolferRoster[84]), 3);
    EXPECT_EQ(s->lookSelectors[2]->state, CONTROL_FOCUSED) << "C grey for build 3";
    EXPECT_GT(Drawn(169, 84, 169 + 250, 84 + 21), 50) << "the name";
    EXPECT_GT(PreviewBounds().pixels, 800) << "the golfer";
    SaveGolfer("fe-golfer");

    const int heading = s->preview.heading;
    for (int i = 0; i < (PREVIEW_FULL_TURN / 4) / PREVIEW_TURN_STEP; i++) {
        Advance(20);
        current->Update(hint, static_cast<int>(sizeof hint));
    }
    EXPECT_EQ(s->preview.heading, (heading + (PREVIEW_FULL_TURN / 4)) % PREVIEW_FULL_TURN);
    SaveGolfer("fe-golfer-turned");

    ClickAt(169 + 125, 84 + 10);
    ASSERT_EQ(s->editingName, 1);
    for (char key : std::string("ANN BIRDIE"))
        Type(key == ' ' ? HOST_KEY_SPACE : key);
    GolferFrame();
    EXPECT_STREQ(TextEntryGetText(s->nameEntry), "ANN BIRDIE");
    for (const OptionSelector* look : s->lookSelectors)
        EXPECT_EQ(look->state, CONTROL_FOCUSED);
    EXPECT_EQ(s->buildSelector->state, CONTROL_FOCUSED);
    SaveGolfer("fe-golfer-editing");
}

}  // namespace
