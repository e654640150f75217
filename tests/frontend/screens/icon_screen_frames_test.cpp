// Pictures of the club, records and save screens for a person to look at, saved under
// BIRDWOOD_TEST_FRAMES: each also checks that its screen drew where it should.
#include "frontend/controls/value_controls.h"
#include "frontend/screens/club_movie_loader.h"
#include "frontend/screens/club_select_screen.h"
#include "frontend/screens/records_screen.h"
#include "frontend/screens/save_load_screen.h"
#include "frontend/shell/backdrop.h"
#include "host/virtual_keys.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "tests/fixtures/test_frames.h"
#include "tests/frontend/screens/setup_screens_fixture.h"
#include "tools/sampledata/save_files.h"

#include <unistd.h>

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
    // The screen drawn again over its backdrop, saved under the name.
    void Save(const char* name)
    {
        DrawBackdrop();
        current->Draw();
        EXPECT_TRUE(SaveTestFrame(name, screen->Colours(), 640, 480));
    }
    // Pixels of the rectangle that differ from the backdrop alone.
    int Drawn(int x0, int y0, int x1, int y1)
    {
        DrawBackdrop();
        const std::vector<uint32_t> backdrop = screen->Colours();
        current->Draw();
        const std::vector<uint32_t> drawn = screen->Colours();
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
    for (const auto& [file, bytes] : {std::pair{"GMDATA.0", SampleGameSaveBytes()},
                                      std::pair{"GMDATA.1", SampleTourSaveBytes()},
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

}  // namespace
