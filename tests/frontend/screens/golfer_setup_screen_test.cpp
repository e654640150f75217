// The golfer set-up screen against a recording table of 3D library entries: the
// preview's calls on entering and leaving, the model of each family, build and depth,
// the looks each selector writes, recreating against reloading, name editing, the
// turning heading and the library's failures.
#include "frontend/controls/buttons.h"
#include "frontend/controls/text_entry.h"
#include "frontend/controls/text_panels.h"
#include "frontend/controls/value_controls.h"
#include "frontend/screens/golfer_preview.h"
#include "frontend/screens/golfer_setup_screen.h"
#include "host/system/environment.h"
#include "host/window/virtual_keys.h"
#include "network/game_messages.h"
#include "platform/display/library_entries.h"
#include "scene/golfers/look_colours.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "tests/frontend/screens/setup_screens_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Fake 3D library entries write each call into one list, and the tests compare that list with what
// the golfer set-up screen should ask for. The fixture saves the whole entry table, binds the
// fakes and resets their results, so a test picks a failure by changing a result before Enter.
// Most tests enter, clear the list, do one thing and then read the calls it caused. Others need no
// library and check the model numbers, the looks written and the colour names directly.
struct LibraryCall {
    std::string name;
    std::vector<float> args;
};
std::vector<LibraryCall> g_calls;
// The three results below are what the fakes hand back. The defaults for group and golfer differ,
// so mixed-up handles would show in the recorded arguments; a negative value stands for failure.
int g_groupResult = 3;
int g_golferResult = 5;
int g_textureResult = 0;

void Note(const char* name, std::vector<float> args = {})
{
    g_calls.push_back({name, std::move(args)});
}

// The entries are plain function pointers, so the lambdas capture nothing and share the globals
// above. Entries not set here keep what the table held.
void BindRecorder()
{
    LibraryEntries.InitialiseDisplayGolfers_ = [](int low) { Note("InitialiseDisplayGolfers_", {float(low)}); };
    LibraryEntries.UninitialiseDisplayGolfers_ = [] { Note("UninitialiseDisplayGolfers_"); };
    LibraryEntries.LoadAnimationGroup_ = [](const char* name, int) {
        // Arguments are kept as floats, so the name is recorded as 1 for "gw" and 0 for anything
        // else.
        Note("LoadAnimationGroup_", {std::strcmp(name, "gw") == 0 ? 1.0f : 0.0f});
        return g_groupResult;
    };
    LibraryEntries.RemoveAnimationGroup_ = [](int group) { Note("RemoveAnimationGroup_", {float(group)}); };
    LibraryEntries.CreateGolfer_ = [](int model) {
        Note("CreateGolfer_", {float(model)});
        return g_golferResult;
    };
    LibraryEntries.DestroyGolfer_ = [](int golfer) { Note("DestroyGolfer_", {float(golfer)}); };
    LibraryEntries.LoadGolferTextureSet_ = [](int golfer, const int32_t* looks) {
        // The golfer comes first, so look n is argument n + 1.
        std::vector<float> args{float(golfer)};
        for (int i = 0; i < GOLFER_LOOK_COUNT; i++)
            args.push_back(float(looks[i]));
        Note("LoadGolferTextureSet_", args);
        return g_textureResult;
    };
    LibraryEntries.DestroyGolferTextureSet_ = [](int golfer) { Note("DestroyGolferTextureSet_", {float(golfer)}); };
    LibraryEntries.SetGolferPosition_ = [](int golfer, float x, float z, int heading, float scale) {
        Note("SetGolferPosition_", {float(golfer), x, z, float(heading), scale});
    };
    LibraryEntries.ResetGolfTimer_ = [] { Note("ResetGolfTimer_"); };
    LibraryEntries.StartGolferAnimation_ = [](int golfer, int group, int clip, int a, int b, int flag) {
        Note("StartGolferAnimation_", {float(golfer), float(group), float(clip), float(a), float(b), float(flag)});
    };
    // Level ground at 50 everywhere; this call is not recorded.
    LibraryEntries.GroundZ_ = [](float, float) { return 50.0f; };
    LibraryEntries.AddDisplayWindow_ = [](int w, int h, int x, int y, float zoom, float aspect, float cx, float cz,
                                          float ch, int heading, int pitch) {
        Note("AddDisplayWindow_", {float(w), float(h), float(x), float(y), zoom, aspect, cx, cz, ch, float(heading),
                                   float(pitch)});
    };
    LibraryEntries.DisplayGolfers_ = [] { Note("DisplayGolfers_"); };
    // It really ends the process, after putting the text on stderr, where the death test looks for
    // it.
    LibraryEntries.doexit_ = [](const char* text, int code) {
        std::fputs(text, stderr);
        std::exit(code);
    };
}

// Leaves out the placing, window and drawing calls, so that the order of creating and freeing can
// be compared whatever number of frames ran.
std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (const LibraryCall& c : g_calls)
        if (c.name != "SetGolferPosition_" && c.name != "AddDisplayWindow_" && c.name != "DisplayGolfers_")
            names.push_back(c.name);
    return names;
}

int Count(const char* name)
{
    int n = 0;
    for (const LibraryCall& c : g_calls)
        n += c.name == name ? 1 : 0;
    return n;
}

class GolferSetupTest : public SetupScreensTest {
protected:
    LibraryEntryTable saved{};

    void SetUp() override
    {
        SetupScreensTest::SetUp();
        // The table is copied before the fakes go in; TearDown puts the copy back whole.
        saved = LibraryEntries;
        g_calls.clear();
        // Tests change these results, so each one starts again from success.
        g_groupResult = 3;
        g_golferResult = 5;
        g_textureResult = 0;
        BindRecorder();
        HumanPlayerCount = 1;
        SlotGolfers[0] = 84;
        SlotGolfers[1] = 85;
        ResetGameMessagesForTest();
    }
    void TearDown() override
    {
        // The base is torn down first, while the fakes are still bound, so no call it causes can
        // reach the restored entries.
        SetupScreensTest::TearDown();
        LibraryEntries = saved;
        ResetGameMessagesForTest();
    }
    GolferSetupScreen* Screen() { return static_cast<GolferSetupScreen*>(shell.golferSetupScreen); }
    void Enter()
    {
        Build(false);
        EnterScreen(shell.golferSetupScreen);
        Frame();
    }
    // The right arrow of a selector.
    void Step(OptionSelector* s) { ClickAt(s->x + 94 + 7 + 14 + 4, s->y + 4 + 5); }
};

TEST(GolferPreviewModel, FamilyBuildAndDepthChooseTheModel)
{
    // In family 1 builds 1 to 3 share one model, 7 at low depth and 5 at high, while family 0 has
    // a model for each build.
    struct {
        int family, build, low, high;
    } cases[] = {{0, 0, 2, 0}, {0, 1, 6, 4}, {0, 2, 10, 9}, {0, 3, 12, 11},
                 {1, 0, 3, 1}, {1, 1, 7, 5}, {1, 2, 7, 5},  {1, 3, 7, 5}};
    for (auto c : cases) {
        // Family and build give a kind, and the depth then picks the number: family 0 with build 2
        // is 10 at 8 bits and 9 at 16.
        const int kind = PreviewModelKind(c.family, c.build);
        EXPECT_EQ(PreviewModelNumber(kind, 8), c.low) << c.family << " " << c.build;
        EXPECT_EQ(PreviewModelNumber(kind, 16), c.high) << c.family << " " << c.build;
    }
}

TEST(GolferLooks, EachSelectorWritesItsLooksAndLookEightGoesByFamilyBits)
{
    // Look 8 changes hands: selector 0 writes it when no bits are set, and selector 3 when either
    // the male bit or bit 5 is.
    struct {
        int selector;
        uint8_t lookBits;
        std::vector<int> written;
    } cases[] = {
        {0, 0x00, {0, 7, 8, 10, 11}}, {0, LOOK_MALE, {0, 7, 10, 11}}, {1, 0x00, {1, 13}},
        {2, 0x00, {4}},               {3, 0x00, {9, 12}},             {3, LOOK_MALE, {8, 9, 12}},
        {3, LOOK_BIT5, {8, 9, 12}},
    };
    for (const auto& c : cases) {
        // All looks start at 0 and the choice is 6, so a look written by mistake shows up as
        // clearly as a missing one.
        GolferProfile g{};
        g.lookBits = c.lookBits;
        WriteLookSelection(g, c.selector, 6);
        for (int look = 0; look < GOLFER_LOOK_COUNT; look++) {
            const bool written = std::find(c.written.begin(), c.written.end(), look) != c.written.end();
            EXPECT_EQ(g.looks[look], written ? 6u : 0u) << "selector " << c.selector << " bits "
                                                        << int(c.lookBits) << " look " << look;
        }
    }
}

TEST_F(GolferSetupTest, EnterAndLeaveCallTheLibraryInOrder)
{
    // A value to recognise among the recorded looks.
    GolferRoster[84].looks[3] = 77;
    WriteGolferBuild(GolferRoster[84], 1);
    Enter();
    const std::vector<std::string> enter = {"InitialiseDisplayGolfers_", "LoadAnimationGroup_", "CreateGolfer_",
                                            "LoadGolferTextureSet_",     "ResetGolfTimer_",     "StartGolferAnimation_"};
    EXPECT_EQ(Names(), enter);
    EXPECT_EQ(g_calls[0].args[0], 0.0f) << "a 16-bit display";
    EXPECT_EQ(g_calls[1].args[0], 1.0f) << "group \"gw\"";
    EXPECT_EQ(Count("CreateGolfer_"), 1);
    for (const LibraryCall& c : g_calls) {
        // Build 1 on a 16-bit display: model 4 for family 0, model 5 for family 1, as in the table
        // of models above.
        if (c.name == "CreateGolfer_")
            EXPECT_EQ(c.args[0], float(GolferFamily(GolferRoster[84]) == 0 ? 4 : 5));
        if (c.name == "LoadGolferTextureSet_")
            EXPECT_EQ(c.args[1 + 3], 77.0f) << "the golfer's looks";
        // The leading 5 and 3 are the fakes' own results, which shows that the created golfer and
        // the loaded group are passed on.
        if (c.name == "StartGolferAnimation_")
            EXPECT_EQ(c.args, (std::vector<float>{5, 3, 0, 1, 0x12, 0}));
        if (c.name == "AddDisplayWindow_")
            EXPECT_EQ(c.args, (std::vector<float>{400, 300, 135, 100, 1, 1, 9181, 9181, 1550, 0x800, 0}));
        if (c.name == "SetGolferPosition_") {
            EXPECT_NEAR(c.args[1], 13181.98f, 0.05f);
            EXPECT_NEAR(c.args[2], 13181.98f, 0.05f);
            EXPECT_EQ(c.args[4], 2.0f);
        }
    }
    EXPECT_EQ(Count("DisplayGolfers_"), 1) << "one frame drawn";
    // Cleared so that the list holds the calls of leaving alone. The texture set goes before the
    // golfer it belongs to, and closing the display comes last.
    g_calls.clear();
    current->Leave();
    current = nullptr;
    EXPECT_EQ(Names(), (std::vector<std::string>{"RemoveAnimationGroup_", "DestroyGolferTextureSet_",
                                                 "DestroyGolfer_", "UninitialiseDisplayGolfers_"}));
}

TEST_F(GolferSetupTest, ALookReloadsTexturesAndABuildRecreatesTheModel)
{
    WriteGolferBuild(GolferRoster[84], 0);
    Enter();
    g_calls.clear();
    // The value one step on, worked out before the click; from 7 it comes round to 0.
    const uint32_t shirt = (static_cast<uint32_t>(OptionSelectorGetValue(Screen()->lookSelectors[1])) + 1) % 8;
    Step(Screen()->lookSelectors[1]);
    EXPECT_EQ(Names(), (std::vector<std::string>{"DestroyGolferTextureSet_", "LoadGolferTextureSet_"}));
    // One selector writes both looks, 1 and 13.
    EXPECT_EQ(GolferRoster[84].looks[13], shirt);
    EXPECT_EQ(GolferRoster[84].looks[1], shirt);

    g_calls.clear();
    Step(Screen()->buildSelector);
    // A build can mean another model, so the golfer is made anew and its animation started again.
    // The group loaded on entering is kept, and no load of it appears among the calls.
    EXPECT_EQ(GolferBuild(GolferRoster[84]), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"DestroyGolferTextureSet_", "DestroyGolfer_", "CreateGolfer_",
                                                 "LoadGolferTextureSet_", "StartGolferAnimation_"}));
}

TEST_F(GolferSetupTest, ChangingPlayerRecreatesOnlyForAnotherBuild)
{
    // Golfers 84 and 85 share build 1 and 86 has build 3, so the first step needs new textures
    // only and the second a new model.
    HumanPlayerCount = 3;
    SlotGolfers[2] = 86;
    WriteGolferBuild(GolferRoster[84], 1);
    WriteGolferBuild(GolferRoster[85], 1);
    WriteGolferBuild(GolferRoster[86], 3);
    // Selector 0 shows look 10, so this must appear in it once the second player is chosen.
    GolferRoster[85].looks[10] = 2;
    Enter();
    g_calls.clear();
    // The player spinner's up arrow, at 103, 203.
    ClickAt(41 + 49 + 13, 193 + 10);
    ASSERT_EQ(Screen()->ChosenGolfer(), 85);
    EXPECT_EQ(Names(), (std::vector<std::string>{"DestroyGolferTextureSet_", "LoadGolferTextureSet_"}));
    EXPECT_EQ(OptionSelectorGetValue(Screen()->lookSelectors[0]), 2);
    EXPECT_STREQ(Screen()->namePanel->label->text, GolferRoster[85].name);
    g_calls.clear();
    ClickAt(41 + 49 + 13, 193 + 10);
    ASSERT_EQ(Screen()->ChosenGolfer(), 86);
    EXPECT_EQ(Names(), (std::vector<std::string>{"DestroyGolferTextureSet_", "DestroyGolfer_", "CreateGolfer_",
                                                 "LoadGolferTextureSet_", "StartGolferAnimation_"}));
    EXPECT_EQ(Screen()->lookSelectors[2]->state, CONTROL_FOCUSED) << "no C for build 3";
}

TEST_F(GolferSetupTest, TypingANameLocksTheBarAndKeepsSeventeenCharacters)
{
    // Hosting, so that taking the name has a profile to send.
    NetworkHosting = 1;
    Enter();
    // A press on the name panel, at 294, 94, starts the editing.
    ClickAt(169 + 125, 84 + 10);
    ASSERT_EQ(Screen()->editingName, 1);
    EXPECT_EQ(Screen()->barsLocked, 1u);
    EXPECT_EQ(Screen()->lookSelectors[0]->state, CONTROL_FOCUSED) << "the selectors are dead";
    // As many deletes as the name field has bytes, enough to empty any name it can hold.
    for (int i = 0; i < GOLFER_NAME_SIZE; i++)
        Type(HOST_KEY_DELETE);
    const uint32_t shirt = GolferRoster[84].looks[13];
    // The press lands on a selector that would otherwise step the shirt. With the name empty it
    // neither changes the look nor ends the editing.
    Step(Screen()->lookSelectors[1]);
    EXPECT_EQ(GolferRoster[84].looks[13], shirt);
    ASSERT_EQ(Screen()->editingName, 1) << "a press with the name emptied takes nothing";
    // Eighteen letters, A to R; the last one is dropped and the name ends at Q.
    for (int i = 0; i < 18; i++)
        Type('A' + i);
    const uint32_t looks = GolferRoster[84].looks[10];
    Type(HOST_KEY_RETURN);
    EXPECT_EQ(Screen()->editingName, 0);
    EXPECT_STREQ(GolferRoster[84].name, "ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(GolferRoster[84].looks[10], looks);
    EXPECT_EQ(Screen()->barsLocked, 0u);
    EXPECT_EQ(NetSendCountsForTest().golferProfile, 1) << "one send while hosting";
    NetworkHosting = 0;
}

TEST_F(GolferSetupTest, AnEmptyNameIsNotTakenByAPressOrReturn)
{
    Enter();
    // A copy, so it cannot change along with the roster entry.
    const std::string before = GolferRoster[84].name;
    ClickAt(169 + 125, 84 + 10);
    ASSERT_EQ(Screen()->editingName, 1);
    for (int i = 0; i < GOLFER_NAME_SIZE; i++)
        Type(HOST_KEY_DELETE);
    ClickAt(600, 400);
    EXPECT_EQ(Screen()->editingName, 1) << "still typing";
    EXPECT_EQ(GolferRoster[84].name, before);
    // One letter is enough: the same press that was refused on an empty name now takes it.
    Type('Z');
    ClickAt(600, 400);
    EXPECT_EQ(Screen()->editingName, 0);
    EXPECT_STREQ(GolferRoster[84].name, "Z");
    // Nor by Return: the editing goes on and the name stays.
    ClickAt(169 + 125, 84 + 10);
    ASSERT_EQ(Screen()->editingName, 1);
    for (int i = 0; i < GOLFER_NAME_SIZE; i++)
        Type(HOST_KEY_DELETE);
    Type(HOST_KEY_RETURN);
    EXPECT_EQ(Screen()->editingName, 1);
    EXPECT_STREQ(GolferRoster[84].name, "Z");
}

TEST_F(GolferSetupTest, ThePreviewTurnsAStepAFrameAndWraps)
{
    Enter();
    g_calls.clear();
    // Update is called directly, one turning step each. A turn is 16384 / 128 = 128 steps, so the
    // 129th heading meets the first again.
    for (int i = 0; i < 129; i++)
        Screen()->Update(hint, sizeof hint);
    std::vector<int> headings;
    for (const LibraryCall& c : g_calls)
        if (c.name == "SetGolferPosition_")
            headings.push_back(int(c.args[3]));
    ASSERT_EQ(headings.size(), 129u);
    const int start = headings[0];
    // The remainder takes 16256 + 128 back to 0.
    for (size_t i = 1; i < headings.size(); i++)
        EXPECT_EQ(headings[i], (headings[i - 1] + 128) % 16384) << i;
    EXPECT_EQ(headings[128], start) << "a whole turn in 128 frames";
}

// What a person would call a colour, judged from its channels alone: skin tones by
// lightness, the unsaturated colours by lightness, the others by hue.
std::string ColourWord(uint32_t rgb, bool skin)
{
    const int r = int((rgb >> 16) & 0xFF), g = int((rgb >> 8) & 0xFF), b = int(rgb & 0xFF);
    // Green weighs most and blue least, so the lightness follows the eye and not a plain average.
    const double light = (0.299 * r) + (0.587 * g) + (0.114 * b);
    if (skin)
        return light > 190 ? "FAIR" : light > 150 ? "LIGHT" : light > 100 ? "TANNED" : "DARK";
    const int high = std::max({r, g, b}), low = std::min({r, g, b});
    // Channels less than 40 apart count as no hue at all, which also keeps the division by the
    // span below away from zero.
    if (high - low < 40)
        return light > 200 ? "WHITE" : light < 60 ? "BLACK" : "GREY";
    const double span = high - low;
    double hue = high == r ? 60.0 * ((g - b) / span) : high == g ? 60.0 * (2.0 + ((b - r) / span))
                                                                : 60.0 * (4.0 + ((r - g) / span));
    // A red leaning to blue comes out negative: 200, 50, 80 gives 60 * (-30 / 150) = -12, which
    // becomes 348 and still counts as red.
    if (hue < 0)
        hue += 360.0;
    if (hue < 20 || hue >= 330)
        return "RED";
    if (hue >= 40 && hue < 70)
        return "YELLOW";
    if (hue >= 80 && hue < 170)
        return "GREEN";
    if (hue >= 190 && hue < 250)
        return "BLUE";
    if (hue >= 260 && hue < 330)
        return "PURPLE";
    // Hues between the bands, such as 30, get no word, so a colour that is hard to name fails the
    // comparison with the selector's text.
    return "?";
}

TEST_F(GolferSetupTest, EachColourTextNamesTheColourTheLibraryDrawsForItsValue)
{
    Enter();
    // The look each selector shows, and whether it is a skin look.
    const struct {
        int look;
        bool skin;
    } shown[LOOK_SELECTOR_COUNT] = {{LOOK_ARMS, true}, {LOOK_SLEEVES, false}, {LOOK_TROUSERS, false}, {LOOK_CAP, false}};
    std::vector<std::string> cloth;
    for (int i = 0; i < LOOK_SELECTOR_COUNT; i++) {
        const OptionSelector* s = Screen()->lookSelectors[i];
        // Skin selectors offer four values and cloth selectors eight; the loop below walks
        // whatever count is there.
        ASSERT_EQ(s->count, shown[i].skin ? 4 : 8) << "selector " << i;
        for (int v = 0; v < s->count; v++) {
            // The colour is looked up by the stored value and not by the position in the list, as
            // the two need not agree.
            const uint32_t drawn = LookColour(shown[i].look, static_cast<uint32_t>(s->values[v]));
            EXPECT_EQ(s->texts[v], ColourWord(drawn, shown[i].skin))
                << "selector " << i << " value " << v << " drawn " << std::hex << drawn;
            if (i == 1)
                cloth.push_back(s->texts[v]);
        }
    }
    // Sorted first, because unique finds only equal neighbours.
    std::sort(cloth.begin(), cloth.end());
    EXPECT_EQ(std::unique(cloth.begin(), cloth.end()), cloth.end()) << "eight different shirts";
    // The sleeves and the shirt are one colour, as are the skin parts.
    for (uint32_t v = 0; v < 8; v++) {
        EXPECT_EQ(LookColour(LOOK_SHIRT, v), LookColour(LOOK_SLEEVES, v));
        for (int part : {LOOK_FACE, LOOK_HANDS, LOOK_NECK})
            EXPECT_EQ(LookColour(part, v), LookColour(LOOK_ARMS, v));
    }
}

TEST_F(GolferSetupTest, ASlotWithoutACreatedGolferEditsNothing)
{
    // This slot number has no created golfer behind it, so the screen has nobody to show or edit.
    SlotGolfers[0] = 97;
    GolferProfile before[ROSTER_SIZE];
    // The whole roster is kept, so that a change to any golfer would be found, not just to the one
    // in this slot.
    std::memcpy(before, GolferRoster, sizeof before);
    Enter();
    EXPECT_EQ(Count("CreateGolfer_"), 0) << "no figure on the stage";
    EXPECT_EQ(Count("LoadGolferTextureSet_"), 0);
    // A negative model means that no figure stands on the stage.
    EXPECT_LT(Screen()->preview.model, 0);
    EXPECT_STREQ(Screen()->namePanel->label->text, "");
    // A look, the build and the name are each tried in turn; none may start an edit or touch the
    // roster.
    Step(Screen()->lookSelectors[0]);
    Step(Screen()->buildSelector);
    ClickAt(169 + 125, 84 + 10);
    EXPECT_EQ(Screen()->editingName, 0);
    EXPECT_EQ(std::memcmp(before, GolferRoster, sizeof before), 0);
}

TEST_F(GolferSetupTest, SteppingToASlotWithoutAGolferTakesTheFigureAway)
{
    HumanPlayerCount = 2;
    // The first slot still has its golfer, so a figure exists before the step and has to be freed
    // by it.
    SlotGolfers[1] = 97;
    Enter();
    g_calls.clear();
    ClickAt(41 + 49 + 13, 193 + 10);
    ASSERT_LT(Screen()->ChosenGolfer(), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"DestroyGolferTextureSet_", "DestroyGolfer_"}));
    EXPECT_LT(Screen()->preview.model, 0);
    // A frame must also run with no figure to turn.
    Frame();
    g_calls.clear();
    current->Leave();
    current = nullptr;
    EXPECT_EQ(Count("DestroyGolfer_"), 0) << "the figure is freed once";
}

TEST_F(GolferSetupTest, LibraryFailuresAreToldAndTheScreenGoesOn)
{
    const std::string log = files->Path("boxes.txt");
    // Messages go to the file named here; it is set before entering, as the failures happen then.
    setenv(HOST_ENV_MESSAGES, log.c_str(), 1);
    // Here -2 and not -1: a group result of -1 ends the program, as the death test below shows,
    // while this one is told and passed over.
    g_groupResult = -2;
    g_golferResult = -1;
    g_textureResult = -1;
    Enter();
    Frame();
    unsetenv(HOST_ENV_MESSAGES);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    // Each message is looked for under its title line, so all three failures must be reported and
    // not just the first.
    for (const char* box : {"LoadAnimationGroup failed", "CreateGolfer failed", "LoadGolferTextureSet"})
        EXPECT_NE(text.str().find(std::string("[InitGolferAnim]\n") + box), std::string::npos) << box;
}

using GolferSetupDeathTest = GolferSetupTest;

TEST_F(GolferSetupDeathTest, AMissingPoseGroupEndsTheProgram)
{
    // In this style the child process runs the test again from its start, so it has its own
    // fixture and its own bound fakes.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    g_groupResult = -1;
    EXPECT_EXIT(Enter(), testing::ExitedWithCode(1), "Load tw failed!");
}

}  // namespace
