/*
 * Swaps the calls the turn's panels make for recorders and fixed answers, so a test can press a
 * key and then read what the panels did. Actions go into Calls as text, in call order; questions
 * such as the lie at the ball are answered without leaving an entry. The replacements capture
 * nothing, so they share their state with the tests through the namespace's variables, which SetUp
 * puts back before each test.
 */
#include "tests/ingame_ui/turn/turn_panels_fixture.h"

#include "ingame_ui/turn/turn_panel_calls.h"
#include "platform/display/display_library.h"
#include "platform/display/library_entries.h"

namespace turn_panels_test {

std::vector<std::string> Calls;
GolfFlags LibraryFlags;
int GetFlagsCalls, SetFlagsCalls;
int BallLie;
int CommentaryState;

namespace {

void Note(const char* name)
{
    Calls.emplace_back(name);
}

void Note(const char* name, int arg)
{
    Calls.push_back(std::string(name) + "(" + std::to_string(arg) + ")");
}

}  // namespace

GolfFlags SampleDefaults()
{
    // The first value is the look-ahead and the second the ground switch, as saveDriverOptions
    // reads them; -1 stands at positions 6 to 8 and 13 to 17, counted from 0.
    return GolfFlags{{3, 1, 1, 1, 1, 1, -1, -1, -1, 1, 1, 1, 1, -1, -1, -1, -1, -1, 0}};
}

void TurnPanelsTest::SetUp()
{
    SwingPanelsTest::SetUp();
    Calls.clear();
    LibraryFlags = SampleDefaults();
    GetFlagsCalls = SetFlagsCalls = 0;
    BallLie = 0;
    CommentaryState = 1;
    // The driver's defaults equal the library's switches at the start, so a later difference comes
    // from the test's own steps.
    block.drivers[0].defaultOptions = SampleDefaults();
    block.drivers[0].type = DRIVER_TYPE_DEFAULT;
    LibraryEntries.GetGolfFlags_ = [] {
        ++GetFlagsCalls;
        return LibraryFlags;
    };
    LibraryEntries.SetGolfFlags_ = [](GolfFlags flags) {
        ++SetFlagsCalls;
        LibraryFlags = flags;
    };
    TurnPanelCalls& c = TheTurnPanelCalls;
    c.getCommentaryState = [] { return CommentaryState; };
    c.setCommentator = [](int v) { Note("setCommentator", v); };
    c.setPhraseCategory = [](int v) { Note("setPhraseCategory", v); };
    c.sayPhrase = [](int v) { Note("sayPhrase", v); };
    c.sayPlayerName = [](int v) { Note("sayPlayerName", v); };
    c.netSendCurrentCommentator = [] { Note("netSendCurrentCommentator"); };
    c.netSendPhraseCategory = [](int v) { Note("netSendPhraseCategory", v); };
    c.netSendSayPhrase = [](int v) { Note("netSendSayPhrase", v); };
    c.netSendSayPlayerName = [](int v) { Note("netSendSayPlayerName", v); };
    c.netSendShotState = [] { Note("netSendShotState"); };
    // The cast makes large values negative: 0xFFFFFFFF is recorded as netSendGameSetup(-1).
    c.netSendGameSetup = [](uint32_t v) { Note("netSendGameSetup", static_cast<int>(v)); };
    c.netSendApplyOption = [](int v) { Note("netSendApplyOption", v); };
    c.lieAtBall = [] { return BallLie; };
    c.restoreShotState = [] { Note("restoreShotState"); };
    c.setupClubForShot = [] { Note("setupClubForShot"); };
    c.chooseSwingGroup = [] { return 7; };
    c.runShotPrediction = [] { Note("runShotPrediction"); };
    c.classifyShotResult = [] { Note("classifyShotResult"); };
    c.enableSpeech = [](int v) { Note("enableSpeech", v); };
    c.enableEffects = [](int v) { Note("enableEffects", v); };
    c.setStaticView = [](int v) { Note("setStaticView", v); };
    c.hasSoundSystem = [] { return 1; };
    c.saveDriverOptions = [](int driver, const GolfFlags* flags) {
        // One save leaves two entries, with the sample defaults saveDriverOptions(0) and then
        // "saved lookAhead=3 ground=1"; the prefix saveDriverOptions finds only the first.
        Note("saveDriverOptions", driver);
        Calls.push_back("saved lookAhead=" + std::to_string(flags->values[0]) +
                        " ground=" + std::to_string(flags->values[1]));
    };
}

void TurnPanelsTest::TearDown()
{
    ResetTurnPanelCalls();
    SwingPanelsTest::TearDown();
}

std::vector<std::string> TurnPanelsTest::CallsOf(const std::string& prefix)
{
    std::vector<std::string> out;
    // rfind from position 0 can match only at the start of the entry, and an empty prefix matches
    // every entry.
    for (const std::string& c : Calls)
        if (c.rfind(prefix, 0) == 0)
            out.push_back(c);
    return out;
}

void TurnPanelsTest::PressKey(int key)
{
    const InputState in = Pressed(key);
    Step(&in);
}

void TurnPanelsTest::PressKeyAt(int key, int x, int y)
{
    const InputState in = Pressed(key, x, y);
    Step(&in);
}

}  // namespace turn_panels_test
