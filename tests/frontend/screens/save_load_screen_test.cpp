// The save and load screen over a temporary DATA folder with the sample saves: what each
// answer does to the files and the flags, the prompt's lines, the keys, the preview read
// from the file it names, and files that changed after they were listed.
#include "frontend/controls/buttons.h"
#include "frontend/controls/list_box.h"
#include "frontend/controls/text_entry.h"
#include "frontend/controls/text_panels.h"
#include "frontend/controls/value_controls.h"
#include "frontend/screens/save_load_screen.h"
#include "frontend/shell/screen_parts.h"
#include "host/system/files.h"
#include "host/window/virtual_keys.h"
#include "platform/display/main_window.h"
#include "platform/core/memory.h"
#include "simulation/course/course_list.h"
#include "frontend/shell/front_end_shell.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/saves/player_file.h"
#include "session/saves/roster_block.h"
#include "session/session_driver.h"
#include "tests/fixtures/text_layout.h"
#include "tests/frontend/screens/setup_screens_fixture.h"
#include "tools/sampledata/sample_courses.h"
#include "tools/sampledata/save_files.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the save and load screen on real files in a temporary folder. The fixture makes that folder
// the current directory, sets up one human player and the course for the sample games, and
// restores the directory afterwards. A typical test writes the samples, enters the screen, picks
// an action and kind, clicks a row to open the prompt and answers it by key or click. It then
// checks the result code, the prompt lines, the files and globals such as ResumingSave and
// GolferRoster. Files must be written before the screen lists them, unless the test is about a
// later change.
std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening for output empties an existing file first, so writing fewer bytes really shortens it.
// The tests that truncate a listed save depend on this.
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The two public methods are called through a SaveLoadTest pointer from inside a derived test
// class, where C++ would refuse access to protected members.
class SaveLoadTest : public SetupScreensTest {
public:
    // For the loop's frame hook.
    void NextLoopFrame() { Advance(20); }
    void AskToClose() { files->record.requestFlags |= REQUEST_ALT_F4; }

protected:
    fs::path folder, previous;

    void SetUp() override
    {
        SetupScreensTest::SetUp();
        previous = fs::current_path();
        // mkdtemp writes the final name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char name[] = "/tmp/birdwood-saveload-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        fs::create_directory(folder / "DATA");
        fs::current_path(folder);
        HumanPlayerCount = 1;
        SlotGolfers[0] = 84;
        ResumingSave = 0;
        // The course the sample games are played on.
        Courses = static_cast<CourseList*>(MemNew(sizeof(CourseList)));
        ASSERT_NE(Courses, nullptr);
        CourseListInit(Courses);
        Course* links = CreateCourse("FOLDER", "Birdwood Links", "", 0, 1, 18);
        const auto& slots = SampleCourses()[0].entry.slots;
        // The copy stops at 18 holes or at the end of the sample's slots, whichever comes first,
        // so neither list is read or written past its end.
        for (uint32_t h = 0; h < 18 && h < slots.size(); h++)
            links->holes[h] = HoleSlot{slots[h].first, slots[h].second};
        CourseListAdd(Courses, links);
    }
    void TearDown() override
    {
        SetupScreensTest::TearDown();
        // Simulated disk failures are cleared here too, because a fatal assertion can end a test
        // before its own reset and the next test would inherit them.
        ResetFileSeamsForTest();
        // The process leaves the temporary folder before it is deleted, so later tests do not
        // start in a directory that is gone.
        fs::current_path(previous);
        fs::remove_all(folder);
        ResumingSave = 0;
    }
    fs::path Data(const char* name) const { return folder / "DATA" / name; }
    void WriteSamples()
    {
        WriteBytes(Data("GMDATA.0"), SampleGameSaveBytes());
        WriteBytes(Data("GMDATA.1"), SampleTourSaveBytes());
        WriteBytes(Data("PLDATA.0"), SampleGolferFileBytes());
        // The tour game is the newer one.
        fs::last_write_time(Data("GMDATA.0"), fs::last_write_time(Data("GMDATA.1")) - std::chrono::hours(1));
    }
    SaveLoadScreen* Screen() { return static_cast<SaveLoadScreen*>(shell.saveLoadScreen); }
    void Enter()
    {
        Build(false);
        EnterScreen(shell.saveLoadScreen);
        Frame();
    }
    // Action 0 load, 1 save, 2 delete; games or player files.
    void Choose(int action, bool games)
    {
        OptionSelectorSelectValue(Screen()->actionSelector, action);
        // The two kind selectors number their choices the opposite way round: games are 0 here and
        // 1 in the delete selector. Both are set, so whichever one the action uses gives the
        // requested kind.
        OptionSelectorSelectValue(Screen()->kindSelector, games ? 0 : 1);
        OptionSelectorSelectValue(Screen()->deleteKindSelector, games ? 1 : 0);
        // The list and the proposed name are refreshed explicitly after the selectors change, so
        // the frame below already shows the new choice.
        Screen()->ListSaveFiles();
        Screen()->SetDefaultSaveName();
        Frame();
    }
    // Rows are 16 pixels high and the click lands 6 pixels into one: row 1 gives y = 132 + 30 + 16
    // + 6 = 184. When saving, row 0 is the new-file entry, so the file at listing index i is in
    // row i + 1.
    void ClickRow(int row) { ClickAt(81 + 45 + 3, 132 + 30 + (16 * row) + 6); }
    // The file name of list row r of the current listing.
    std::string FileOfListed(int index) { return ListedSaves(&Screen()->listing)[index].fileName; }
    // Gives an index into the listing, not a list box row. Loading and deleting use it as the row
    // directly, while saving needs one added.
    int IndexOf(const char* file)
    {
        for (int i = 0; i < Screen()->listCount; i++)
            if (FileOfListed(i) == file)
                return i;
        return -1;
    }
    // The centre of the label as the screen draws it now, or (-1, -1) when not drawn.
    std::pair<int, int> DrawnLabel(const std::string& label)
    {
        // The recording must exist before Draw, since it collects the texts drawn while it is
        // alive. The first text that equals the label exactly is used.
        TextLayoutRecording recording;
        current->Draw();
        for (const LayoutText& t : recording.texts)
            if (t.text == label)
                return {(t.left + t.right) / 2, (t.top + t.bottom) / 2};
        return {-1, -1};
    }
    // A click at the centre of the drawn label.
    void ClickLabel(const std::string& label)
    {
        const auto at = DrawnLabel(label);
        // A fatal assertion in a helper returns from the helper alone, so the click is skipped but
        // the calling test goes on to its own checks.
        ASSERT_GE(at.first, 0) << label << " is not drawn";
        ClickAt(at.first, at.second);
    }
    SavePromptLines Prompt()
    {
        SaveLoadScreen* s = Screen();
        // The lines are worked out from the screen's present state at each call, so a test can ask
        // again after every key and see the next step of the prompt.
        return SavePromptFor({s->Action(), s->ListedGames(), s->IsNewSaveChosen(), s->nameConfirmed, s->resultCode,
                              s->chosenFile});
    }
};

TEST(SaveLoadKinds, TheListedKindFollowsTheActionAndItsSelector)
{
    // Deleting offers players first, the other actions games first.
    struct {
        // Each case makes the unused selector harmless or contradictory. In {0, 1, 1, 0} the
        // action is load, so kind 1 gives players although the delete selector says games; in {2,
        // 0, 0, 0} deleting ignores kind 0, which means games, and lists players.
        int action, kind, deleteKind, games;
    } cases[] = {{0, 0, 1, 1}, {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 1, 1, 0}, {2, 0, 0, 0}, {2, 1, 1, 1}, {2, 0, 1, 1}};
    for (auto c : cases) {
        ScreenDescriptor d{};
        // The screen is never entered here, so the three selectors that ListedGames needs are
        // created by hand.
        SaveLoadScreen s(d);
        const char* texts[] = {"a", "b", "c"};
        const int32_t values[] = {0, 1, 2};
        OptionSelectorRecord r{};
        s.actionSelector = NewControlPart<OptionSelector>();
        s.kindSelector = NewControlPart<OptionSelector>();
        s.deleteKindSelector = NewControlPart<OptionSelector>();
        ASSERT_TRUE(OptionSelectorCreate(s.actionSelector, &r, texts, values, 3));
        ASSERT_TRUE(OptionSelectorCreate(s.kindSelector, &r, texts, values, 2));
        ASSERT_TRUE(OptionSelectorCreate(s.deleteKindSelector, &r, texts, values, 2));
        OptionSelectorSelectValue(s.actionSelector, c.action);
        OptionSelectorSelectValue(s.kindSelector, c.kind);
        OptionSelectorSelectValue(s.deleteKindSelector, c.deleteKind);
        EXPECT_EQ(s.ListedGames(), c.games) << c.action << " " << c.kind << " " << c.deleteKind;
    }
}

TEST_F(SaveLoadTest, LoadingAGameInProgressAsksToStartIt)
{
    WriteSamples();
    Enter();
    ASSERT_EQ(Screen()->listCount, 2);
    EXPECT_EQ(FileOfListed(0), "GMDATA.1") << "newest first";
    // Row 1 is the older GMDATA.0. The open prompt locks the bars and forbids continuing until it
    // has been answered.
    ClickRow(1);
    ASSERT_EQ(Screen()->promptShown, 1);
    EXPECT_EQ(Screen()->barsLocked, 1u);
    EXPECT_EQ(Screen()->continueAllowed, 0u);
    EXPECT_EQ(Prompt().first, FrontEndText(12, 18));
    Type('Y');
    EXPECT_EQ(Screen()->startRequest, 1u);
    EXPECT_EQ(ResumingSave, 1);
    EXPECT_EQ(Screen()->promptShown, 0) << "a loaded game closes the prompt at once";
}

TEST_F(SaveLoadTest, LoadingARosterFileGoesBackToTheFirstScreen)
{
    OwnedPointer holder;
    ASSERT_EQ(SaveGameOrPlayerFile(&holder, SAVE_KIND_ROSTER, "", 1, "SETTINGS"), SAVE_DONE);
    Enter();
    ASSERT_EQ(Screen()->listCount, 1);
    ClickRow(0);
    Type('Y');
    // A roster file restores settings without a game to resume, so the screen asks to go back and
    // leaves both the start request and ResumingSave clear.
    EXPECT_EQ(Screen()->backToFirst, 1u);
    EXPECT_EQ(Screen()->startRequest, 0u);
    EXPECT_EQ(ResumingSave, 0);
}

TEST_F(SaveLoadTest, LoadingAPlayerFileGivesTheGolferAndItsNameClip)
{
    WriteSamples();
    // A value other than 0 is stored first, so the later check proves that loading changed the
    // clip.
    GolferRoster[84].namePhrase = 9;
    Enter();
    Choose(0, false);
    ASSERT_EQ(Screen()->listCount, 1);
    ClickRow(0);
    EXPECT_EQ(Prompt().first, FrontEndText(12, 16));
    Type('Y');
    EXPECT_EQ(Screen()->resultCode, SAVE_DONE);
    // Unlike a loaded game, a loaded player leaves the prompt open with a message, which needs its
    // own answer.
    EXPECT_EQ(Prompt().first, FrontEndText(12, 56));
    const std::vector<uint8_t> file = SampleGolferFileBytes();
    EXPECT_STREQ(GolferRoster[84].name, reinterpret_cast<const char*>(&file[GP_NAME]));
    EXPECT_EQ(GolferRoster[84].namePhrase, 0) << "player 1's clip";
    EXPECT_STREQ(Screen()->namePanel->label->text, GolferRoster[84].name);
    Type(HOST_KEY_RETURN);
    EXPECT_EQ(Screen()->promptShown, 0) << "Enter answers OK";
}

TEST_F(SaveLoadTest, InATourOnlyAProfessionalsFileLoads)
{
    for (uint8_t category : {CATEGORY_AMATEUR, CATEGORY_PROFESSIONAL}) {
        std::vector<uint8_t> file = SampleGolferFileBytes();
        file[GP_CATEGORY] = category;
        WriteBytes(Data("PLDATA.0"), file);
        GameType = GameTypeTour;
        Enter();
        Choose(0, false);
        ClickRow(0);
        // No answer is typed before the amateur check: choosing the file is enough to bring up the
        // refusal, while the professional's file still waits for YES.
        Frame();
        if (category == CATEGORY_AMATEUR) {
            EXPECT_EQ(Screen()->resultCode, SAVE_RESULT_TOUR_REFUSAL);
            EXPECT_EQ(Prompt().second, FrontEndText(12, 54));
        } else {
            Type('Y');
            EXPECT_EQ(Screen()->resultCode, SAVE_DONE);
            EXPECT_EQ(GolferRoster[84].category, CATEGORY_PROFESSIONAL);
        }
        current->Leave();
        current = nullptr;
    }
}

TEST_F(SaveLoadTest, TheRefusalReadsTheChosenFileNotTheHoveredOne)
{
    std::vector<uint8_t> amateur = SampleGolferFileBytes();
    amateur[GP_CATEGORY] = CATEGORY_AMATEUR;
    std::vector<uint8_t> pro = amateur;
    pro[GP_CATEGORY] = CATEGORY_PROFESSIONAL;
    WriteBytes(Data("PLDATA.0"), pro);
    WriteBytes(Data("PLDATA.1"), amateur);
    GameType = GameTypeTour;
    Enter();
    Choose(0, false);
    // Nothing sets the times of these two files, so their order is looked up. With two rows the
    // other one is 1 - proRow.
    const int proRow = IndexOf("PLDATA.0");
    // Hovering first fills the preview with the amateur's data. A check made on those leftover
    // bytes would wrongly refuse the professional's file.
    MoveTo(81 + 45 + 3, 132 + 30 + (16 * (1 - proRow)) + 6);  // the amateur's preview first
    Frame();
    ASSERT_EQ(Screen()->previewIndex, 1 - proRow);
    ClickRow(proRow);
    Type('Y');
    EXPECT_EQ(Screen()->resultCode, SAVE_DONE) << "the professional's own file decides";
}

TEST_F(SaveLoadTest, SavingNewAndOverAndDeleting)
{
    WriteSamples();
    Enter();
    Choose(1, true);
    EXPECT_EQ(std::string(Screen()->fileList->rows[0].text), FrontEndText(12, 15));
    ClickRow(0);
    EXPECT_STREQ(Screen()->nameEntry->text, "GAME NAME           ");
    EXPECT_EQ(Prompt().first, FrontEndText(12, 22));
    EXPECT_EQ(Prompt().entry, 1);
    // The proposed name is padded with spaces to 20 characters, so 20 deletes empty the entry
    // before the new name is typed.
    for (int i = 0; i < 20; i++)
        Type(HOST_KEY_DELETE);
    for (char c : std::string("FIRST ROUND"))
        Type(c == ' ' ? HOST_KEY_SPACE : c);
    Type(HOST_KEY_RETURN);
    // Enter only confirms the name; the file is written after the YES that follows.
    ASSERT_EQ(Screen()->nameConfirmed, 1);
    EXPECT_STREQ(Screen()->saveName, "FIRST ROUND");
    EXPECT_EQ(Prompt().first, FrontEndText(12, 28));
    Type('Y');
    EXPECT_EQ(Screen()->resultCode, SAVE_DONE);
    EXPECT_EQ(Prompt().first, FrontEndText(12, 59));
    // The samples occupy numbers 0 and 1, so the new save takes 2.
    ASSERT_TRUE(fs::exists(Data("GMDATA.2"))) << "the next number";
    EXPECT_EQ(fs::file_size(Data("GMDATA.2")), 11589u);
    Type('O');
    EXPECT_EQ(Screen()->promptShown, 0);
    EXPECT_EQ(Screen()->listCount, 3) << "relisted";

    // Over the older sample game: its description is proposed.
    const int row = IndexOf("GMDATA.0") + 1;
    ClickAt(81 + 45 + 3, 132 + 30 + (16 * row) + 6);
    EXPECT_STREQ(Screen()->saveName, ListedSaves(&Screen()->listing)[row - 1].description);
    Type(HOST_KEY_RETURN);
    EXPECT_EQ(Prompt().first, FrontEndText(12, 20));
    Type('Y');
    EXPECT_EQ(Screen()->resultCode, SAVE_DONE);
    EXPECT_EQ(fs::file_size(Data("GMDATA.0")), 11589u) << "replaced by the settings";
    Type('O');

    // Delete, NO then YES.
    Choose(2, true);
    // Deleting has no new-file entry, so the listing index is the row without adding one.
    const int doomed = IndexOf("GMDATA.2");
    ClickAt(81 + 45 + 3, 132 + 30 + (16 * doomed) + 6);
    EXPECT_EQ(Prompt().first, FrontEndText(12, 27)) << "delete asks first";
    Type('N');
    EXPECT_EQ(Screen()->promptShown, 0);
    EXPECT_TRUE(fs::exists(Data("GMDATA.2")));
    // NO removed nothing, so the same row still holds the same file.
    ClickAt(81 + 45 + 3, 132 + 30 + (16 * doomed) + 6);
    ClickAt(271, 345 + 9);  // YES
    EXPECT_EQ(Screen()->resultCode, SAVE_DONE);
    EXPECT_EQ(Prompt().first, FrontEndText(12, 58));
    EXPECT_FALSE(fs::exists(Data("GMDATA.2")));
    EXPECT_EQ(Screen()->listCount, 2);
}

// Each answer of the prompt, by its key and by a click at the middle of its word as
// drawn: both do the same.
TEST_F(SaveLoadTest, AClickOnEachDrawnAnswerDoesWhatItsKeyDoes)
{
    const std::string yes = FrontEndText(12, 25), no = FrontEndText(12, 26), ok = FrontEndText(12, 33);
    for (bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "clicks" : "keys");
        ResumingSave = 0;
        // The samples are written again in each pass because the first one deletes GMDATA.0.
        WriteSamples();
        Enter();
        auto answer = [&](const std::string& label, int key) {
            if (byClick)
                ClickLabel(label);
            else
                Type(key);
        };
        // Loading: NO closes the prompt, YES loads and starts the game.
        ClickRow(1);
        ASSERT_EQ(Screen()->promptShown, 1);
        answer(no, 'N');
        EXPECT_EQ(Screen()->promptShown, 0) << no;
        ClickRow(1);
        answer(yes, 'Y');
        EXPECT_EQ(Screen()->startRequest, 1u) << yes;
        EXPECT_EQ(Screen()->promptShown, 0);
        // The start request from the loaded game is cleared by hand, so the delete steps run on a
        // screen that is not asking to leave.
        Screen()->startRequest = 0;
        ResumingSave = 0;

        // Deleting: YES deletes, then OK closes the message.
        Choose(2, true);
        ClickRow(IndexOf("GMDATA.0"));
        answer(yes, 'Y');
        EXPECT_EQ(Screen()->resultCode, SAVE_DONE) << yes;
        EXPECT_FALSE(fs::exists(Data("GMDATA.0")));
        answer(ok, 'O');
        EXPECT_EQ(Screen()->promptShown, 0) << ok;
        current->Leave();
        current = nullptr;
    }
}

TEST_F(SaveLoadTest, AFailedSaveKeepsTheOldFileByteForByte)
{
    WriteSamples();
    const std::vector<uint8_t> before = ReadBytes(Data("GMDATA.0"));
    struct {
        int expected;
        int firstLine, secondLine;
    } cases[] = {{SAVE_DISK_FULL, 31, 32}, {SAVE_WRITE_FAILED, 34, 35}};
    for (auto c : cases) {
        Enter();
        Choose(1, true);
        const int row = IndexOf("GMDATA.0") + 1;
        ClickAt(81 + 45 + 3, 132 + 30 + (16 * row) + 6);
        Type(HOST_KEY_RETURN);
        // The failure is switched on just before YES, after listing and naming have worked
        // normally. One case reports too little space; the other fails when the file is synced,
        // and even then the old save must be intact.
        if (c.expected == SAVE_DISK_FULL)
            SetFreeDiskSpaceForTest(100);
        else
            SetSyncFailsForTest(1);
        Type('Y');
        EXPECT_EQ(Screen()->resultCode, c.expected);
        EXPECT_EQ(Prompt().first, FrontEndText(12, c.firstLine));
        EXPECT_EQ(Prompt().second, FrontEndText(12, c.secondLine));
        EXPECT_EQ(ReadBytes(Data("GMDATA.0")), before);
        // Without this reset the first case's full disk would still apply while the second is
        // expecting a failed write.
        ResetFileSeamsForTest();
        current->Leave();
        current = nullptr;
    }
}

TEST_F(SaveLoadTest, AFileThatChangedAfterListingIsRefusedByName)
{
    struct {
        const char* what;
        int result;
        std::string first, second;
    } cases[] = {
        {"truncated", SAVE_REFUSED, "GMDATA.0 IS DAMAGED", "IT WAS NOT LOADED"},
        {"out of range", SAVE_REFUSED, "GMDATA.0 IS DAMAGED", "IT WAS NOT LOADED"},
        {"removed", SAVE_NOT_FOUND, FrontEndText(12, 36), FrontEndText(12, 35)},
    };
    for (const auto& c : cases) {
        // Every pass starts from good files, since the previous one damaged or removed GMDATA.0.
        WriteSamples();
        HumanPlayerCount = 1;
        GolferProfile roster[ROSTER_SIZE];
        // The whole roster is copied so that a refused load can be shown to have changed no
        // golfer, not even partly.
        std::memcpy(roster, GolferRoster, sizeof roster);
        Enter();
        // The row is found while the file is still good, and the file is changed only afterwards.
        // The screen therefore works from a listing that no longer matches the disk.
        const int row = IndexOf("GMDATA.0");
        std::vector<uint8_t> bytes = SampleGameSaveBytes();
        if (std::string(c.what) == "truncated")
            bytes.resize(11000);
        else if (std::string(c.what) == "out of range")
            bytes[RB_HUMAN_PLAYERS] = 9;
        if (std::string(c.what) == "removed")
            fs::remove(Data("GMDATA.0"));
        else
            WriteBytes(Data("GMDATA.0"), bytes);
        ClickAt(81 + 45 + 3, 132 + 30 + (16 * row) + 6);
        Type('Y');
        EXPECT_EQ(Screen()->resultCode, c.result) << c.what;
        EXPECT_EQ(Screen()->promptShown, 1) << c.what << ": a failed load is shown";
        EXPECT_EQ(Prompt().first, c.first) << c.what;
        EXPECT_EQ(Prompt().second, c.second) << c.what;
        EXPECT_EQ(Screen()->startRequest, 0u) << c.what;
        EXPECT_EQ(std::memcmp(roster, GolferRoster, sizeof roster), 0) << c.what << ": nothing changed";
        ClickAt(321, 345 + 9);  // OK
        EXPECT_EQ(Screen()->promptShown, 0) << c.what;
        current->Leave();
        current = nullptr;
    }
}

TEST_F(SaveLoadTest, EmptyListsSayWhatIsMissingAndSavingStillOffersANewFile)
{
    Enter();
    EXPECT_EQ(Screen()->listEmpty, 1);
    EXPECT_EQ(Screen()->fileList->count, 0);
    Choose(0, false);
    EXPECT_EQ(Screen()->listEmpty, 1);
    Choose(1, false);
    // The single row is the new-file entry, which saving offers even when the folder holds no
    // player file.
    ASSERT_EQ(Screen()->fileList->count, 1);
    ClickRow(0);
    char expected[SAVE_NAME_TEXT_SIZE];
    DefaultSaveName(0, 84, expected);
    EXPECT_STREQ(Screen()->nameEntry->text, expected) << "the padded golfer name";
    EXPECT_EQ(std::strlen(expected), 20u);
    Type(HOST_KEY_RETURN);
    Type('Y');
    EXPECT_EQ(Screen()->resultCode, SAVE_DONE);
    // The folder was empty, so numbering starts at 0.
    EXPECT_EQ(fs::file_size(Data("PLDATA.0")), 208u);
}

TEST_F(SaveLoadTest, ASlotWithoutACreatedGolferSavesNothing)
{
    // The slot is changed before entering, so it already points at no created golfer when the name
    // is proposed. The save then reports a failed write and must not leave an empty file behind.
    SlotGolfers[0] = 97;
    Enter();
    Choose(1, false);
    ClickRow(0);
    Type(HOST_KEY_RETURN);  // an empty name is not taken
    for (char c : std::string("X"))
        Type(c);
    Type(HOST_KEY_RETURN);
    Type('Y');
    EXPECT_EQ(Screen()->resultCode, SAVE_WRITE_FAILED);
    EXPECT_FALSE(fs::exists(Data("PLDATA.0")));
}

TEST_F(SaveLoadTest, KeysTypedBeforeThePromptAreDropped)
{
    WriteSamples();
    Enter();
    Type('Y');
    ClickRow(1);
    // One more frame gives a key left waiting from before the prompt the chance to act, which
    // would show up as a result or a start request.
    Frame();
    EXPECT_EQ(Screen()->resultCode, 0) << "the Y typed before the prompt opened";
    EXPECT_EQ(Screen()->startRequest, 0u);
}

TEST_F(SaveLoadTest, ThePreviewReadsTheHoveredFileAndNothingOnAShortRead)
{
    WriteSamples();
    Enter();
    const int row = IndexOf("GMDATA.0");
    MoveTo(81 + 45 + 3, 132 + 30 + (16 * row) + 6);
    Frame();
    ASSERT_EQ(Screen()->previewIndex, row);
    const SavePreviewLines lines = SavePreviewFor(SAVE_LIST_GAME, Screen()->previewBytes);
    // The low four bits of this byte are the game type, so the rest is masked off before the
    // type's text is looked up.
    EXPECT_EQ(lines.values[0], FrontEndText(1, SampleGameSaveBytes()[RB_TYPE_AND_PLAYERS] & 0x0F));
    EXPECT_EQ(lines.values[1], std::to_string(SampleGameSaveBytes()[RB_HUMAN_PLAYERS]));

    // Cut short after listing: the other file's bytes are not shown under this name.
    std::vector<uint8_t> bytes = SampleGameSaveBytes();
    bytes.resize(100);
    WriteBytes(Data("GMDATA.1"), bytes);
    MoveTo(81 + 45 + 3, 132 + 30 + (16 * (1 - row)) + 6);
    Frame();
    // The preview index falls back to -1 on the short read, so the bytes still held from GMDATA.0
    // are not taken for this row.
    EXPECT_EQ(Screen()->previewIndex, -1);
}

// The front end's loop with the save screen: a loaded tour event leaves to play at once,
// and the game's set-up is not made again over what the file restored.
SaveLoadTest* g_loop = nullptr;
// The frame hook is a lambda without captures, so it reaches the test and its frame count through
// these globals. The test sets both before the loop starts.
int g_loopFrame = 0;

TEST_F(SaveLoadTest, ALoadedGameLeavesTheFrontEndWithoutANewSetUp)
{
    WriteSamples();
    Build(false);
    g_loop = this;
    g_loopFrame = 0;
    // RunFrontEndLoop runs the frames itself, so input is scheduled by frame number. Frame 1 asks
    // for the save screen, frame 6 presses the mouse on the first row, and frame 12 answers YES.
    // Each press is released one frame later so that the loop sees both.
    SetFrontEndFrameHookForTest([](FrontEndShell* s) {
        const int frame = g_loopFrame++;
        g_loop->NextLoopFrame();
        if (frame == 1)
            s->currentScreen->next = s->saveLoadScreen;
        if (frame == 6)
            Click(81 + 45 + 3, 132 + 30 + 6);  // row 1: the tour event, the newest
        if (frame == 7)
            Key(HOST_KEY_MOUSE_LEFT, false);
        if (frame == 12)
            Key('Y');
        if (frame == 13)
            Key('Y', false);
        // If the game never starts, the close request ends the loop, and the frame count check
        // then fails instead of the test hanging.
        if (frame > 300)
            g_loop->AskToClose();
    });
    const int result = RunFrontEndLoop(&shell);
    SetFrontEndFrameHookForTest(nullptr);
    EXPECT_EQ(result, 1) << "left to play";
    EXPECT_LT(g_loopFrame, 300);
    EXPECT_EQ(ResumingSave, 1);
    EXPECT_EQ(TourMode, 1) << "the set-up would have ended the tour";
}

TEST(SavePreview, ValuesFromTheFileAreCheckedAndCut)
{
    std::vector<uint8_t> roster(COMPETITION_FILE_SIZE, 0);
    // Type 12 and five players are both refused and shown as empty text, whereas four players, the
    // highest count tried here, is shown.
    roster[RB_TYPE_AND_PLAYERS] = 0x0C;  // game type 12
    roster[RB_HUMAN_PLAYERS] = 5;
    SavePreviewLines lines = SavePreviewFor(SAVE_LIST_ROSTER, roster.data());
    EXPECT_EQ(lines.values[0], "");
    EXPECT_EQ(lines.values[1], "");
    roster[RB_TYPE_AND_PLAYERS] = 0x01;
    roster[RB_HUMAN_PLAYERS] = 4;
    lines = SavePreviewFor(SAVE_LIST_ROSTER, roster.data());
    EXPECT_EQ(lines.values[1], "4");

    // Filling the record with letters leaves no end mark in the name, so the preview has to stop
    // by length; at most 17 characters may come out.
    std::vector<uint8_t> golfer(GOLFER_FILE_SIZE, 'A');  // no NUL in the name field
    golfer[GP_HANDICAP] = 0;
    golfer[GP_CATEGORY] = CATEGORY_PROFESSIONAL;
    const uint32_t money = 3000000000u;
    // The amount is copied byte by byte because its offset in the buffer need not suit a direct
    // 32-bit write. At 3000000000 it also shows that money is read as unsigned.
    std::memcpy(&golfer[GP_CAREER_MONEY], &money, 4);
    lines = SavePreviewFor(SAVE_LIST_GOLFER, golfer.data());
    EXPECT_LE(lines.values[0].size(), 17u);
    EXPECT_EQ(lines.values[1], "0");
    EXPECT_EQ(lines.values[3], "$3000000000");
    // A handicap is stored as a positive number and shown with a minus sign, except for zero,
    // which stays "0".
    golfer[GP_HANDICAP] = 7;
    lines = SavePreviewFor(SAVE_LIST_GOLFER, golfer.data());
    EXPECT_EQ(lines.values[1], "-7");
}

}  // namespace
