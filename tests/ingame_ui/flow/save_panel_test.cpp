// The in-game save panel over a DATA folder of the test's own: the roads from the list
// through the naming and the question to the message, the failures of the disk, many
// presses in one frame, many saves, and the turn menu's hot keys while a description is
// typed.
#include "ingame_ui/flow/save_panel.h"

#include "frontend/controls/text_entry.h"
#include "host/system/files.h"
#include "host/window/virtual_keys.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/menu_list.h"
#include "ingame_ui/turn/turn_calls.h"
#include "ingame_ui/turn/turn_menu.h"
#include "platform/core/input.h"
#include "platform/core/memory.h"
#include "platform/display/fonts.h"
#include "platform/display/sprite_sets.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/saves/save_files.h"
#include "session/saves/save_listing.h"
#include "tests/fixtures/text_layout.h"
#include "tests/ingame_ui/kit/ingame_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace ingame_test;

std::vector<uint8_t> Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Label(const MenuItem& item)
{
    return item.label ? item.label : "";
}

class SavePanelTest : public InGameUiTest {
protected:
    void SetUp() override
    {
        InGameUiTest::SetUp();
        char pattern[] = "/tmp/birdwood-save-panel-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        previous = fs::current_path();
        fs::current_path(folder);
        fs::create_directories(folder / "DATA");
        ResetFileSeamsForTest();
        ResetGameSetupGlobals();
        ResetPlayers();
        // Two saves: FIRST (GMDATA.0), then SECOND (GMDATA.1), listed newest first.
        Save("FIRST");
        Save("SECOND");
        panel = static_cast<SavePanel*>(PanelTable[6]);
    }

    void TearDown() override
    {
        if (panel->isOpen) {
            panel->Deactivate();
            PanelClose(panel);
        }
        ResetFileSeamsForTest();
        ResetGameSetupGlobals();
        ResetPlayers();
        fs::current_path(previous);
        fs::remove_all(folder);
        InGameUiTest::TearDown();
    }

    static void Save(const char* description)
    {
        OwnedPointer holder;
        ASSERT_EQ(SaveGameOrPlayerFile(&holder, SAVE_KIND_GAME, nullptr, 1, description), SAVE_DONE);
    }

    void OpenAndActivate()
    {
        PanelOpen(panel);
        panel->Activate();
    }

    // One frame with these keys pressed in this order, handed to the panel.
    int Keys(std::initializer_list<int> keys)
    {
        for (int k : keys)
            Press(k);
        const int r = panel->Update(Frame());
        for (int k : keys)
            Release(k);
        Frame();
        return r;
    }

    std::string EntryText() const { return panel->entry ? panel->entry->text : ""; }
    fs::path Data() const { return folder / "DATA"; }

    fs::path folder, previous;
    SavePanel* panel = nullptr;
};

TEST_F(SavePanelTest, FromTheListThroughTheNameAndTheQuestionToTheMessage)
{
    OpenAndActivate();
    ASSERT_EQ(ActiveSavePanel, panel);
    ASSERT_EQ(panel->saveCount, 2);
    EXPECT_EQ(Label(panel->items[0]), std::string(InGameText(39, 0)).substr(0, 14));
    EXPECT_EQ(Label(panel->items[1]), "SECOND");
    EXPECT_EQ(Label(panel->items[2]), "FIRST");
    EXPECT_EQ(panel->items[3].type, MENU_END);
    EXPECT_EQ(panel->title, InGameText(39, 2));
    EXPECT_NE(panel->widgets, nullptr) << "the list has its button";
    const std::vector<uint8_t> first = Bytes(Data() / "GMDATA.0");

    struct Step {
        const char* name;
        std::vector<int> keys;
        int stays;
        int32_t state, confirming;
        const char* text;  // the entry's, or null to skip
        int result;
    } steps[] = {
        {"Enter on the new-save row", {HOST_KEY_RETURN}, 1, SAVE_PANEL_NAMING, 0, "  ", 0},
        {"a blank text is not confirmed", {HOST_KEY_RETURN}, 1, SAVE_PANEL_NAMING, 0, "  ", 0},
        {"A and B over the spaces", {'A', 'B'}, 1, SAVE_PANEL_NAMING, 0, "AB", 0},
        {"Enter asks", {HOST_KEY_RETURN}, 1, SAVE_PANEL_LIST, 1, nullptr, 0},
        {"N goes back to the list", {'N'}, 1, SAVE_PANEL_LIST, 0, nullptr, 0},
        {"down to FIRST", {HOST_KEY_DOWN}, 1, SAVE_PANEL_LIST, 0, nullptr, 0},
        {"down again", {HOST_KEY_DOWN}, 1, SAVE_PANEL_LIST, 0, nullptr, 0},
        {"Enter names FIRST", {HOST_KEY_RETURN}, 1, SAVE_PANEL_NAMING, 0, "FIRST", 0},
        {"Enter confirms it unchanged", {HOST_KEY_RETURN}, 1, SAVE_PANEL_LIST, 1, nullptr, 0},
        {"Y saves over it", {'Y'}, 1, SAVE_PANEL_LIST, 0, nullptr, SAVE_DONE},
        {"any key closes", {HOST_KEY_SPACE}, 0, SAVE_PANEL_LIST, 0, nullptr, SAVE_DONE},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const bool wasNaming = panel->state == SAVE_PANEL_NAMING;
        int r = 1;
        for (int k : s.keys)
            Press(k);
        r = panel->Update(Frame());
        for (int k : s.keys)
            Release(k);
        Frame();
        EXPECT_EQ(r, s.stays);
        EXPECT_EQ(panel->state, s.state);
        EXPECT_EQ(panel->confirming, s.confirming);
        EXPECT_EQ(panel->result, s.result);
        if (s.text) {
            EXPECT_EQ(std::string(EntryText()).substr(0, std::string(s.text).size()), s.text);
            if (!wasNaming)
                EXPECT_EQ(panel->entry->cursor, 0) << "the cursor starts at the front";
            EXPECT_EQ(panel->title, InGameText(39, 1));
            EXPECT_EQ(panel->flags & PanelFlagMenuHotKeys, 0) << "typed letters are no hot keys";
        }
        if (s.confirming)
            EXPECT_EQ(panel->confirm.title, InGameText(39, 7));
    }
    EXPECT_EQ(panel->slot, 2);
    EXPECT_STREQ(panel->description, "FIRST");
    EXPECT_EQ(panel->title, InGameText(39, 5));
    // FIRST's own file was written again; no file was added.
    EXPECT_EQ(Names(Data()), (std::vector<std::string>{"GMDATA.0", "GMDATA.1"}));
    EXPECT_EQ(fs::file_size(Data() / "GMDATA.0"), static_cast<uintmax_t>(GAME_FILE_SIZE));
    EXPECT_EQ(Bytes(Data() / "GMDATA.0").size(), first.size());

    // The next time the panel comes up, the file just saved is listed first.
    panel->Deactivate();
    SetFileCreationTimeForTest("DATA\\GMDATA.0", 300);
    SetFileCreationTimeForTest("DATA\\GMDATA.1", 100);
    panel->Activate();
    EXPECT_EQ(Label(panel->items[1]), "FIRST");
    EXPECT_EQ(panel->result, 0);
    EXPECT_EQ(panel->title, InGameText(39, 2));
}

// The question's answers, by a click at the middle of each word as the panel draws it:
// No goes back to the list as N does, Yes writes the new save as Y does.
TEST_F(SavePanelTest, AClickOnEachDrawnAnswerOfTheQuestionDoesWhatItsKeyDoes)
{
    // The list prints each row on the row's bottom line: its fonts stand on the pen, as
    // the game's fonts 0 to 5 do (this fixture's hang from it).
    for (int f = 0; f < 6; ++f)
        for (uint32_t c = 0; c <= GameFonts[f]->lastChar; ++c)
            GameFonts[f]->glyphs[c].baselineOffset = 7;
    OpenAndActivate();
    struct Answer {
        int key;
        const char* label;
        int result;
        size_t added;  // files the answer writes
    } answers[] = {
        {'N', InGameText(27, 1), 0, 0},
        {'Y', InGameText(27, 0), SAVE_DONE, 1},
    };
    for (const Answer& a : answers)
        for (bool byClick : {false, true}) {
            SCOPED_TRACE(std::string(a.label) + (byClick ? " clicked" : " typed"));
            const size_t before = Names(Data()).size();
            // A new save named AB, asked for.
            Keys({HOST_KEY_RETURN});
            Keys({'A', 'B'});
            Keys({HOST_KEY_RETURN});
            ASSERT_EQ(panel->confirming, 1);
            if (byClick) {
                int x = -1, y = -1;
                {
                    TextLayoutRecording recording;
                    panel->Draw();
                    for (const LayoutText& t : recording.texts)
                        if (t.text == a.label) {
                            x = (t.left + t.right) / 2;
                            y = (t.top + t.bottom) / 2;
                        }
                }
                ASSERT_GE(x, 0) << a.label << " is not drawn";
                // The list answers when the button comes up over the word.
                Click(x, y);
                panel->Update(Frame());
                Release(HOST_KEY_MOUSE_LEFT);
                panel->Update(Frame());
            } else {
                Keys({a.key});
            }
            EXPECT_EQ(panel->confirming, 0);
            EXPECT_EQ(panel->state, SAVE_PANEL_LIST);
            EXPECT_EQ(panel->result, a.result);
            EXPECT_EQ(Names(Data()).size(), before + a.added);
            // Back to the list from the answer, for the next one.
            panel->Deactivate();
            panel->Activate();
        }
}

TEST_F(SavePanelTest, ANewSaveIsAGameOrInAnEventACompetition)
{
    for (int tour = 0; tour <= 1; ++tour) {
        SCOPED_TRACE(tour);
        TourMode = static_cast<uint8_t>(tour);
        OpenAndActivate();
        OnSaveSlotChosen(&panel->items[0]);
        EXPECT_EQ(Keys({'Z'}), 1);
        EXPECT_EQ(Keys({HOST_KEY_RETURN}), 1);
        EXPECT_EQ(Keys({'Y'}), 1);
        EXPECT_EQ(panel->result, SAVE_DONE);
        const std::string file = tour ? "GMDATA.3" : "GMDATA.2";
        ASSERT_TRUE(fs::exists(Data() / file));
        EXPECT_EQ(fs::file_size(Data() / file),
                  static_cast<uintmax_t>(tour ? COMPETITION_FILE_SIZE : GAME_FILE_SIZE));
        panel->Deactivate();
        PanelClose(panel);
    }
}

TEST_F(SavePanelTest, AFailedSaveSaysSoAndKeepsEveryOldFile)
{
    struct Case {
        const char* name;
        int row;                 // 0 a new save, 1 over SECOND
        void (*fault)();
        int result;
        int message;        // entry of section 39
        bool crashed;       // a crash leaves its temporary file
    } cases[] = {
        {"too little free space", 0, [] { SetFreeDiskSpaceForTest(GAME_FILE_SIZE - 1); }, SAVE_DISK_FULL, 4, false},
        {"free space unknown", 0, [] { SetFreeDiskSpaceQueryFailsForTest(); }, SAVE_WRITE_FAILED, 3, false},
        {"sync fails on an overwrite", 1, [] { SetSyncFailsForTest(1); }, SAVE_WRITE_FAILED, 3, false},
        {"stopped before the rename", 1, [] { InterruptNextSaveBeforeRenameForTest(); }, SAVE_WRITE_FAILED, 3, true},
    };
    const std::vector<uint8_t> first = Bytes(Data() / "GMDATA.0"), second = Bytes(Data() / "GMDATA.1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenAndActivate();
        OnSaveSlotChosen(&panel->items[c.row]);
        Keys({'Q'});
        Keys({HOST_KEY_RETURN});
        c.fault();
        EXPECT_EQ(Keys({'Y'}), 1);
        ResetFileSeamsForTest();
        EXPECT_EQ(panel->result, c.result);
        EXPECT_EQ(panel->title, InGameText(39, c.message));
        EXPECT_EQ(Bytes(Data() / "GMDATA.0"), first);
        EXPECT_EQ(Bytes(Data() / "GMDATA.1"), second);
        // Nothing new is listed, whatever a crash may have left behind.
        OwnedPointer holder;
        int count = 0;
        MemFree(ListGameSaves(&holder, &count));
        EXPECT_EQ(count, 2);
        if (!c.crashed) {
            EXPECT_EQ(Names(Data()), (std::vector<std::string>{"GMDATA.0", "GMDATA.1"}));
        }
        panel->Deactivate();
        PanelClose(panel);
    }
    // Any code without its own message is a failure, never an empty title.
    EXPECT_EQ(SaveResultText(SAVE_DONE), InGameText(39, 5));
    EXPECT_EQ(SaveResultText(SAVE_DISK_FULL), InGameText(39, 4));
    for (int code : {0, 2, 3, 4, 6, 99})
        EXPECT_EQ(SaveResultText(code), InGameText(39, 3)) << code;
}

TEST_F(SavePanelTest, TheFirstTwentyPressesOfAFrameAreTypedInPressOrder)
{
    OpenAndActivate();
    OnSaveSlotChosen(&panel->items[0]);
    panel->entry->maxWidth = 0;  // only the length limits the text here
    // 25 letters in reverse alphabetical order: the keys' own order is not the press order.
    const std::string letters = "ZYXWVUTSRQPONMLKJIHGFEDCB";
    for (char c : letters)
        Press(c);
    InputState* input = Frame();
    ASSERT_EQ(input->pressesLastFrame, 25);
    EXPECT_EQ(panel->Update(input), 1);
    EXPECT_EQ(std::string(TextEntryGetText(panel->entry)), letters.substr(0, 20));
    for (char c : letters)
        Release(c);
    Frame();
}

TEST_F(SavePanelTest, WithManySavesARowNamesTheFileItWasListedFrom)
{
    // 130 saves in all: GMDATA.0 .. GMDATA.81, listed newest (the highest number) first.
    for (int i = 2; i < 130; ++i)
        Save(("SAVE " + std::to_string(i)).c_str());
    OpenAndActivate();
    ASSERT_EQ(panel->saveCount, 130);
    // Row 129 is the 129th listed: GMDATA.1. Its byte id has wrapped.
    EXPECT_EQ(panel->items[129].id, static_cast<int8_t>(129));
    EXPECT_EQ(Label(panel->items[129]), "SECOND");
    // A file added meanwhile does not shift the rows.
    Save("LATE");
    const std::vector<uint8_t> zero = Bytes(Data() / "GMDATA.0");
    OnSaveSlotChosen(&panel->items[129]);
    EXPECT_EQ(panel->slot, 129);
    Keys({'N', 'E', 'W'});
    Keys({HOST_KEY_RETURN});
    Keys({'Y'});
    EXPECT_EQ(panel->result, SAVE_DONE);
    EXPECT_EQ(Bytes(Data() / "GMDATA.0"), zero);
    OwnedPointer holder;
    int count = 0;
    MemFree(ListGameSaves(&holder, &count));
    ASSERT_EQ(count, 131);
    // Only GMDATA.1 took the new text; GMDATA.2, 129th of a fresh listing, kept its own.
    int renamed = 0;
    for (int i = 0; i < count; ++i) {
        const SaveDescription& d = ListedSaves(&holder)[i];
        if (std::string(d.fileName) == "GMDATA.1")
            EXPECT_STREQ(d.description, "NEWOND");
        if (std::string(d.fileName) == "GMDATA.2")
            EXPECT_STREQ(d.description, "SAVE 2");
        renamed += std::string(d.description) == "NEWOND" ? 1 : 0;
    }
    EXPECT_EQ(renamed, 1);
}

TEST_F(SavePanelTest, NamingKeepsTheTurnsHotKeysOffUntilTheNextTurn)
{
    TurnCalls& calls = TheTurnCalls;
    calls.isPlayerLocal = [](int) { return 1; };
    calls.pollNetworkEvent = [] { return 0; };
    calls.onNetMessageSent = [] {};
    calls.fillChatLog = [] {};
    calls.newestChatLine = [](int*) -> const char* { return nullptr; };
    calls.idleCommentary = [](const InputState*) {};
    calls.playMenuSound = [](const InputState*) {};
    calls.chooseHoleIntroCommentary = [](int) {};
    calls.stopSpeech = [] {};
    calls.setSoundListenerAtCamera = [] {};
    calls.updateAmbience = [] {};
    calls.setAmbienceActive = [](int) {};
    calls.previewShot = [] {};
    calls.handleAimInput = [](const InputState*) { return 0; };
    calls.runShotPrediction = [] {};
    calls.classifyShotResult = [] {};
    calls.updateGolferAction = [](const InputState*) { return 0; };
    calls.startGolferAction = [](int) {};
    calls.requestAnimationGroup = [](int) {};
    calls.moveCameraToShot = [] {};
    calls.resetSwingMeter = [] {};
    calls.playShot = [](int) {};
    calls.updateWind = [] {};
    calls.drawGameView = [](int) {};
    calls.showMouseCursor = [](int) {};
    ResetGolferRoster();
    PlayerCount = 1;
    CurrentPlayer = 0;
    Players[0].flags = PLAYER_HUMAN;
    Players[0].golfer = 3;

    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        TurnMenu menu{};
        TurnMenuConstruct(&menu);
        Press('S');
        TurnMenuHandleInput(&menu, Frame());
        Release('S');
        Frame();
        ASSERT_EQ(menu.current, PanelTable[6]) << "S opens the save panel";
        Press(HOST_KEY_RETURN);
        TurnMenuHandleInput(&menu, Frame());
        Release(HOST_KEY_RETURN);
        Frame();
        ASSERT_EQ(panel->state, SAVE_PANEL_NAMING);
        for (int key : {'S', 'Q', 'T'}) {
            Press(key);
            TurnMenuHandleInput(&menu, Frame());
            Release(key);
            Frame();
            EXPECT_EQ(menu.current, PanelTable[6]) << static_cast<char>(key) << " switched the panel";
        }
        EXPECT_EQ(std::string(TextEntryGetText(panel->entry)), "SQT");
        TurnMenuDestroy(&menu);
    }
    ResetTurnCalls();
    ResetGolferRoster();
}

}  // namespace
