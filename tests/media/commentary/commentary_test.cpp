/*
 * Exercises the commentary from the choice of a voice library, through phrase categories and idle
 * remarks, down to the sample numbers queued in the speech streamer. An observer writes each
 * choice into g_heard as a short text, while Queued and OpenedLibrary read the streamer itself, so
 * the tests can compare what was decided with what was really queued. The voices are generated
 * files whose sample sizes set the phrase lengths. Apart from the last test, time is virtual, and
 * scripted random draws make the choice of phrases repeatable wherever a test checks the exact
 * phrase.
 */
#include "media/commentary/commentary.h"

#include "host/system/clock.h"
#include "host/system/timers.h"
#include "media/commentary/speech_streamer.h"
#include "network/network.h"
#include "platform/core/input.h"
#include "platform/core/random.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/weather.h"
#include "simulation/shot/flight_watch.h"
#include "tests/fixtures/test_hole.h"
#include "tests/media/sound/manager_fixture.h"

#include <climits>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// What the commentary did, as "C<code> K<category> P<phrase> " (a phrase that reached the
// streamer) or "X<phrase> " (one that did not), and the stops.
struct Heard {
    std::string calls;
    int stops = 0;
};
Heard g_heard;

void Note(char kind, int value)
{
    g_heard.calls += kind + std::to_string(value) + ' ';
}

// The callbacks are matched by position. The sixth place, empty here, answers for the speech state
// when filled, as the stuck-state test does.
const CommentaryObserver LISTENER = {
    nullptr,
    [](void*, int code) { Note('C', code); },
    [](void*, int category) { Note('K', category); },
    [](void*) { ++g_heard.stops; },
    [](void*, int, int phrase, int, int queued) { Note(queued ? 'P' : 'X', phrase); },
    nullptr,
    nullptr,
};

// The sound manager with both voices' libraries (2000 short phrases each, the second's
// a little longer), the trophy's and a course's, on the virtual clock with one local
// player on a hole whose cells are set per case.
class CommentaryTest : public SoundManagerTest {
protected:
    // The streamer's timer follows the clock it was started on.
    virtual int VirtualClock() const { return 1; }
    // The clock has to be chosen before the base builds the sound manager, since the streamer's
    // timer starts there. The observer is installed last, on an empty g_heard, so nothing from the
    // set-up is recorded.
    void SetUp() override
    {
        ResetClockForTest();
        SetVirtualClockForTest(VirtualClock());
        SoundManagerTest::SetUp();
        ResetPlayers();
        ResetGolferRoster();
        ResetGolferActions();
        ResetCompetitionState();
        ResetIdleCommentaryForTest();
        SetRemotePlayersForTest(0);
        TourMode = ChampionshipMode = 0;
        CommentaryEnabled = 1;
        ShotCommentaryOn = 1;
        GameOptions.speechVolume = 255;
        GameOptions.commentator = 0;
        GameOptions.weatherKind = 0;
        WindClass = 0;
        HoleNumber = 0;
        CurrentPlayer = 0;
        PlayerCount = 1;
        // Borrowed from the sound system, not owned; the tests that destroy the manager do not
        // read it afterwards.
        s = TheSoundSystem->speech;
        ASSERT_NE(s, nullptr);
        g_heard = {};
        SetCommentaryObserver(&LISTENER);
    }
    void TearDown() override
    {
        // Removed before the base tears the manager down, so that closing is not recorded. The
        // random script goes too, as a test may leave draws unused.
        SetCommentaryObserver(nullptr);
        ScriptRandomForTest(nullptr, 0);
        SetRemotePlayersForTest(0);
        CommentaryEnabled = 0;
        SoundManagerTest::TearDown();
        ResetClockForTest();
    }
    // Phrase i of 22 bytes (1 ms), except those given.
    void WriteVoice(const std::string& name, uint8_t value, const std::map<int, uint32_t>& sizes = {},
                    int count = 2000)
    {
        std::vector<uint8_t> data;
        std::vector<SampleEntry> entries;
        // The position in entries is the sample number, so samples are appended in order. At 8
        // bits and 22050 a second, a size in bytes converts directly: 2205 bytes last 100 ms and
        // 22050 last a second.
        for (int i = 0; i < count; ++i) {
            const auto it = sizes.find(i);
            const uint32_t size = it == sizes.end() ? 22 : it->second;
            entries.push_back(AppendSample(data, std::vector<uint8_t>(size, value), 8, 22050));
        }
        // The index file names the data file it belongs to, so both are written under the same
        // voice name.
        WriteRaw("SFX\\COMM\\" + name + ".DSL", SampleLibraryFileBytes(entries, "SFX\\COMM\\" + name + ".PCM"));
        WriteRaw("SFX\\COMM\\" + name + ".PCM", data);
    }
    void WriteVoices()
    {
        // Sample 103 is the first phrase of category 4. It lasts 100 ms in the first voice and 200
        // ms in the second, which lets a test tell from a duration which voice is open.
        WriteVoice("VOXONE", 10, {{103, 2205}});
        WriteVoice("VOXTWO", 20, {{103, 4410}});
    }
    std::string OpenedLibrary() const
    {
        const std::string path = s->libraryPath;
        const size_t at = path.rfind('\\');
        // A path without a backslash comes back whole, which keeps the marker "none" readable.
        return at == std::string::npos ? path : path.substr(at + 1);
    }
    // The sample numbers waiting in the streamer's queue.
    std::vector<int> Queued() const
    {
        std::vector<int> out;
        // The queue is a ring: reading goes from readIndex up to writeIndex with a wrap at the
        // end, and equal indices mean it is empty.
        for (uint32_t i = s->readIndex.load(); i != s->writeIndex.load(); i = (i + 1) % SPEECH_QUEUE_SIZE)
            out.push_back(s->queue[i]);
        return out;
    }
    SpeechStreamer* s = nullptr;
};

TEST_F(CommentaryTest, TheCategoriesCountTheirPhrasesUpToTheEmptyOne)
{
    const int phrases[PHRASE_CATEGORY_COUNT] = {20, 3,  58, 22,  10, 5,   24,  18, 20, 42, 12, 1,  111, 19, 50,
                                                18, 57, 9,  276, 276, 16, 4,  45, 15, 18, 69, 199, 42, 31, 181,
                                                28, 28, 15, 16,  3,   7,  9,  9,  3,  23, 11, 21,  156, 0};
    uint32_t first = 0;
    for (int c = 0; c < PHRASE_CATEGORY_COUNT; ++c) {
        // Categories lie end to end in the library, each starting where the one before stops: 20 +
        // 3 + 58 + 22 puts category 4 at sample 103.
        EXPECT_EQ(PhraseCategoryTable[c].first, first) << c;
        EXPECT_EQ(PhraseCount(c), phrases[c]) << c;
        first += phrases[c];
    }
    EXPECT_EQ(first, 2000u);
    EXPECT_STREQ(PhraseCategoryTable[4].name, "COU");
    EXPECT_STREQ(PhraseCategoryTable[PHRASE_CATEGORY_EMPTY].name, "ERROR");
    // An index just outside the table on either side counts as no phrases.
    EXPECT_EQ(PhraseCount(-1), 0);
    EXPECT_EQ(PhraseCount(44), 0);
}

TEST_F(CommentaryTest, TheOptionChoosesTheVoiceAndAtRandomItsSide)
{
    WriteVoices();
    GameOptions.speechVolume = 200;
    struct {
        int16_t option;
        int random;  // the draw of option 2
        const char* library;
        int code, pan;
    } cases[] = {
        {0, 0, "VOXONE.DSL", 0, 0},  {1, 0, "VOXTWO.DSL", 1, 0},  {2, 0, "VOXONE.DSL", 0, -5},
        {2, 1, "VOXTWO.DSL", 1, 5},  {3, 1, "VOXONE.DSL", 0, 0},  {7, 1, "VOXONE.DSL", 0, 0},
    };
    for (auto c : cases) {
        GameOptions.commentator = c.option;
        // One draw is scripted for each option, so the count left over shows whether the option
        // used it.
        ScriptRandomForTest(&c.random, 1);
        g_heard = {};
        SetCommentator(COMMENTATOR_BY_OPTION);
        EXPECT_EQ(OpenedLibrary(), c.library) << c.option << c.random;
        EXPECT_EQ(TheSoundManager->commentator, c.code) << c.option;
        // 200 * 255 / 256 is 199 in whole numbers.
        EXPECT_EQ(s->volume.load(), (200 * 255) / 256) << c.option;
        EXPECT_EQ(s->pan.load(), c.pan) << c.option << c.random;
        // The observer hears the voice that was settled on, not the by-option code that was passed
        // in.
        EXPECT_EQ(g_heard.calls, "C" + std::to_string(c.code) + " ") << c.option;
        EXPECT_EQ(ScriptedRandomLeft(), c.option == 2 ? 0 : 1) << "only the random option draws";
    }
}

TEST_F(CommentaryTest, CodesNameTheirLibrariesAndOthersOpenNothing)
{
    struct {
        int code;
        const char* library;  // null: nothing opens
    } cases[] = {
        {0, "VOXONE.DSL"}, {1, "VOXTWO.DSL"}, {-2, "HERON.DSL"}, {-3, "Trophy.DSL"},
        {2, nullptr},      {-4, nullptr},     {127, nullptr},    {-128, nullptr},
    };
    for (auto c : cases) {
        // The marker and the cleared commentator show whether the call touched anything: a refused
        // code must leave both as they are and report nothing.
        std::strcpy(s->libraryPath, "none");
        TheSoundManager->commentator = COMMENTATOR_NONE;
        g_heard = {};
        SetCommentator(c.code);
        EXPECT_EQ(OpenedLibrary(), c.library ? c.library : "none") << c.code;
        EXPECT_EQ(TheSoundManager->commentator, c.library ? c.code : COMMENTATOR_NONE) << c.code;
        EXPECT_EQ(g_heard.calls, c.library ? "C" + std::to_string(c.code) + " " : "") << c.code;
    }
    // A course folder too long for the path opens nothing rather than a cut name.
    std::string folder(300, 'F');
    char* old = CurrentCourse->folder;
    CurrentCourse->folder = folder.data();
    std::strcpy(s->libraryPath, "none");
    SetCommentator(COMMENTATOR_COURSE);
    EXPECT_EQ(OpenedLibrary(), "none");
    // Put back before the local string is destroyed, as the course points into its buffer.
    CurrentCourse->folder = old;
    // Commentary off: nothing opens.
    CommentaryEnabled = 0;
    SetCommentator(0);
    EXPECT_EQ(OpenedLibrary(), "none");
}

TEST_F(CommentaryTest, PhrasesOutsideTheirCategoryAndCategoriesOutsideTheTableSayNothing)
{
    WriteVoices();
    SetCommentator(0);
    struct {
        int category;  // set first; one outside 0..43 leaves the one before
        int phrase;
        int sample;  // queued, or -1
    } cases[] = {
        {4, 0, 103},   {4, 9, 112},   {4, 10, -1},   {4, -1, -1},  {43, 0, -1}, {42, 155, 1999},
        {44, 0, 1844}, {-1, 1, 1845}, {255, 156, -1}, {18, 275, 774}, {18, 300, -1},
        {42, INT_MAX, -1}, {42, INT_MIN, -1},  // a recorded phrase's full range, no overflow
    };
    for (auto c : cases) {
        SetPhraseCategory(c.category);
        StopSpeech();
        // Cleared after the category is set and speech is stopped, so only the phrase's own record
        // remains. A refused phrase still shows up, as X instead of P.
        g_heard = {};
        SayPhrase(c.phrase);
        EXPECT_EQ(Queued(), c.sample < 0 ? std::vector<int>{} : std::vector<int>{c.sample})
            << c.category << " " << c.phrase;
        EXPECT_EQ(g_heard.calls, (c.sample < 0 ? "X" : "P") + std::to_string(c.phrase) + " ") << c.category;
    }
    // A golfer's name is the phrase of his roster entry; one out of the roster says nothing.
    SetPhraseCategory(19);
    GolferRoster[5].namePhrase = 12;
    StopSpeech();
    SayPlayerName(5);
    SayPlayerName(ROSTER_SIZE);
    SayPlayerName(-1);
    // Category 19 starts at 775, so name phrase 12 is sample 787. The two numbers outside the
    // roster add nothing.
    EXPECT_EQ(Queued(), std::vector<int>{787});
    // Commentary off: nothing queued, nothing heard.
    StopSpeech();
    CommentaryEnabled = 0;
    g_heard = {};
    SayPhrase(0);
    EXPECT_EQ(Queued(), std::vector<int>{});
    EXPECT_EQ(g_heard.calls, "");
}

TEST_F(CommentaryTest, PhraseLengthsComeFromTheCurrentVoiceAndCategory)
{
    WriteVoices();
    SetPhraseCategory(4);
    SetCommentator(0);
    // No phrase has been said: the length comes from the open library's entry for sample 103, here
    // 2205 bytes.
    EXPECT_EQ(GetPhraseDuration(0), 100);
    EXPECT_EQ(GetPhraseDuration(10), 0) << "sample 113 is the next category's";
    EXPECT_EQ(GetPhraseDuration(-1), 0);
    SetCommentator(1);
    EXPECT_EQ(GetPhraseDuration(0), 200);
    SetPhraseCategory(PHRASE_CATEGORY_EMPTY);
    EXPECT_EQ(GetPhraseDuration(0), 0);
    DestroySoundManager();
    // Without a manager these calls must still be harmless: the length is 0 and the state is 1,
    // idle.
    SetPhraseCategory(4);
    EXPECT_EQ(GetPhraseDuration(0), 0);
    EXPECT_EQ(GetCommentaryState(), 1);
}

TEST_F(CommentaryTest, IdleRemarksByWeatherLieAndWhoseTurnItIs)
{
    WriteVoices();
    TestHole hole;
    hole.FillLie(5);
    // The special cells lie side by side in row 10, columns 10 to 13, with the tee in column 14.
    // Everything else keeps lie 5.
    hole.SetCellLie(10, 10, 4);
    hole.SetCellLie(11, 10, 6);
    hole.SetCellLie(12, 10, 8);
    hole.SetCellLie(13, 10, 3);
    hole.AddTee(14 * 440 + 220, 10 * 440 + 220);
    hole.Load(1000, 1000);
    enum Where { FAIRWAY, GREEN, SAND, HEATHER, WATER, TEE };
    // Places from GREEN on map to columns by their order in Where: GREEN is 1, so column 10, its
    // centre at 10 * 440 + 220 = 4620. Reordering the enum would move the ball to the wrong cells.
    // The fairway point 5000, 5000 is in column 11 and row 11, clear of the special row.
    auto cellX = [](Where w) { return static_cast<int16_t>(w == FAIRWAY ? 5000 : (9 + w) * 440 + 220); };
    struct Case {
        const char* what;
        Where where;
        uint8_t ballLie;  // 1 sitting, 2 plugged
        uint8_t request;
        int16_t weather;
        uint8_t wind;
        uint8_t crowd;
        uint8_t tour;
        int16_t round;
        uint8_t hole;
        uint32_t remote;
        uint8_t action;
        uint8_t key;
        std::vector<int> random;
        const char* calls;
        uint8_t requestAfter;
    };
    // The random column lists exactly the draws a case may use. With an opening request the
    // weather comes first, then category 1 with the wind class as the phrase. Without one, the lie
    // under the ball chooses the category. On a tee without a crowd draws 3 and 6 are rejected, so
    // {3, 6, 4} ends in phrase 4. In an event the weather opens only round 1, up to HoleNumber 5;
    // otherwise the request stays pending.
    const Case cases[] = {
        {"fine, then the wind", GREEN, 0, 1, 0, 2, 1, 0, 0, 0, 0, 0, 0, {2}, "C0 K20 P3 K1 P2 ", 0},
        {"fine, fifth", GREEN, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, {7}, "C0 K5 P4 K1 P0 ", 0},
        {"light rain", FAIRWAY, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, {1}, "C0 K38 P2 K1 P1 ", 0},
        {"heavy rain", FAIRWAY, 0, 1, 2, 0, 1, 0, 0, 0, 0, 0, 0, {0}, "C0 K38 P1 K1 P0 ", 0},
        {"no such weather: no wind either", FAIRWAY, 0, 1, 3, 2, 1, 0, 0, 0, 0, 0, 0, {}, "C0 ", 0},
        {"event, round 1, hole 6", GREEN, 0, 1, 0, 0, 1, 1, 1, 5, 0, 0, 0, {1}, "C0 K20 P1 K1 P0 ", 0},
        {"event, round 1, hole 7", GREEN, 0, 1, 0, 0, 1, 1, 1, 6, 0, 0, 0, {2}, "C0 K35 P2 ", 1},
        {"event, round 2", GREEN, 0, 1, 0, 0, 1, 1, 2, 0, 0, 0, 0, {2}, "C0 K35 P2 ", 1},
        {"green", GREEN, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, {2}, "C0 K35 P2 ", 0},
        {"sand, sitting", SAND, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, {2}, "C0 K26 P109 ", 0},
        {"sand, plugged", SAND, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, {2}, "C0 K26 P100 ", 0},
        {"other sand", HEATHER, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, {1}, "C0 K26 P194 ", 0},
        {"water counts as elsewhere", WATER, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, {0}, "C0 K36 P2 ", 0},
        {"fairway", FAIRWAY, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, {6}, "C0 K36 P8 ", 0},
        {"tee with a crowd", TEE, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, {3}, "C0 K37 P3 ", 0},
        {"tee without one", TEE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {3, 6, 4}, "C0 K37 P4 ", 0},
        {"a key restarts the wait", GREEN, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, {}, "", 1},
        {"another machine's player", GREEN, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, {}, "", 1},
        {"an idle animation plays", GREEN, 0, 1, 0, 0, 1, 0, 0, 0, 0, ACTION_IDLE_ANIMATION, 0, {}, "", 1},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh wait; the one before has just restarted it.
        ResetIdleCommentaryForTest();
        StopSpeech();
        TheBallPosition = {cellX(c.where), 0, c.where == FAIRWAY ? 5000 : 10 * 440 + 220};
        TheShotSettings.ballLieState = c.ballLie;
        TheSoundManager->openingCommentRequest = c.request;
        GameOptions.weatherKind = c.weather;
        WindClass = c.wind;
        ShotCommentaryOn = c.crowd;
        TourMode = c.tour;
        CompetitionState.CompetitionRound = c.round;
        HoleNumber = c.hole;
        SetRemotePlayersForTest(c.remote);
        GolferActionState = c.action;
        ScriptRandomForTest(c.random.data(), static_cast<int>(c.random.size()));
        InputState input{};
        // The key is down only in the update at 22002, so the quiet one at 22001 checks the time
        // limit alone.
        input.summary = c.key ? INPUT_KEY_PRESSED : 0;
        InputState quiet{};

        SetGameTime(1000);
        IdleCommentary(nullptr);  // the wait starts: due after 22001
        SetGameTime(22001);
        g_heard = {};
        IdleCommentary(&quiet);
        EXPECT_EQ(g_heard.calls, "") << c.what << ": not yet";
        SetGameTime(22002);
        IdleCommentary(&input);
        EXPECT_EQ(g_heard.calls, c.calls) << c.what;
        EXPECT_EQ(TheSoundManager->openingCommentRequest, c.requestAfter) << c.what;
        // Nothing may be left over: a case that skips its draw, or stops redrawing early, fails
        // here.
        EXPECT_EQ(ScriptedRandomLeft(), 0) << c.what;
        // Every remark starts the wait again.
        g_heard = {};
        SetGameTime(22003);
        // This also covers the cases that said nothing: a key, a remote player or an idle
        // animation puts the wait back as well.
        IdleCommentary(&quiet);
        EXPECT_EQ(g_heard.calls, "") << c.what << ": the wait starts again";
    }
    TourMode = 0;
    GolferActionState = 0;
}

TEST_F(CommentaryTest, TheIdleRemarkReachesTheStreamerAsItsSamples)
{
    WriteVoices();
    // Cleared first, so that only RequestWeatherComment can have raised the request.
    TheSoundManager->openingCommentRequest = 0;
    RequestWeatherComment();  // a new session opens with the weather
    GameOptions.weatherKind = 1;
    WindClass = 2;
    const int draw = 0;
    ScriptRandomForTest(&draw, 1);
    InputState quiet{};
    SetGameTime(100);
    IdleCommentary(nullptr);
    SetGameTime(30000);
    IdleCommentary(&quiet);
    EXPECT_EQ(g_heard.calls, "C0 K38 P0 K1 P2 ");
    // Category 38 starts at sample 1786 and category 1 at 20, so phrases 0 and 2 become 1786 and
    // 22, in the order they were said.
    EXPECT_EQ(Queued(), (std::vector<int>{1786, 22}));
    EXPECT_EQ(OpenedLibrary(), "VOXONE.DSL");
    // Without a manager the wait and the remarks are off.
    DestroySoundManager();
    g_heard = {};
    SetGameTime(90000);
    IdleCommentary(&quiet);
    EXPECT_EQ(g_heard.calls, "");
}

TEST_F(CommentaryTest, VolumeZeroStillChoosesAndMirrorsButNothingIsHeard)
{
    WriteVoices();
    GameOptions.speechVolume = 0;
    TheSoundManager->openingCommentRequest = 0;
    HoldWorkersForTest(0);
    InputState quiet{};
    SetGameTime(100);
    IdleCommentary(nullptr);
    SetGameTime(30000);
    TheBallPosition = {0, 0, 0};  // off the map: elsewhere
    IdleCommentary(&quiet);
    // The draw is not scripted here, so the phrase number varies and only the voice and category,
    // the first seven characters, are compared.
    EXPECT_EQ(g_heard.calls.substr(0, 7), "C0 K36 ");
    EXPECT_EQ(Queued(), std::vector<int>{});
    EXPECT_EQ(GetCommentaryState(), 1);
    // Gives the streamer's timer 300 ms of virtual time to start something; it must stay idle and
    // disabled.
    HostSleep(300);
    EXPECT_EQ(s->state.load(), SPEECH_IDLE);
    EXPECT_EQ(s->flags.load() & SPEECH_ENABLED, 0);
}

TEST_F(CommentaryTest, SpeechSwitchedOffWithPhrasesWaitingIsIdleAtOnce)
{
    // Three phrases of one second each. After 200 ms the first is still playing and two are
    // waiting, so about 2800 ms of speech would be left if switching off did not drop it.
    WriteVoice("VOXONE", 10, {{103, 22050}, {104, 22050}, {105, 22050}});
    SetCommentator(0);
    SetPhraseCategory(4);
    SayPhrase(0);
    SayPhrase(1);
    SayPhrase(2);
    HostSleep(200);
    ASSERT_NE(GetCommentaryState(), 1);
    EnableSpeech(0);
    EXPECT_EQ(GetCommentaryState(), 1);
    const uint32_t before = PeekVirtualTicksForTest();
    WaitForIdleCommentary();
    // The wait has to return almost at once instead of sitting out the remaining speech.
    EXPECT_LT(PeekVirtualTicksForTest() - before, 100u);
    // Phrases said while it is off never wait either.
    SayPhrase(0);
    EXPECT_EQ(GetCommentaryState(), 1);
}

TEST_F(CommentaryTest, AStuckSpeechStateEndsTheWaitAfterAMinuteWithAStop)
{
    // Static so that the callback, which captures nothing, can reach it; set to 0 again because it
    // outlives a repeated run of the test.
    static int polls = 0;
    polls = 0;
    const CommentaryObserver stuck = {
        nullptr, nullptr, nullptr, [](void*) { ++g_heard.stops; }, nullptr,
        [](void*) {
            ++polls;
            // Anything but 1 counts as busy, so the wait can end only through its time limit.
            return 2;
        },
        nullptr,
    };
    SetCommentaryObserver(&stuck);
    // Captured around the wait alone, and taken back before the checks so that their own messages
    // are not swallowed.
    testing::internal::CaptureStderr();
    const uint32_t before = PeekVirtualTicksForTest();
    WaitForIdleCommentary();
    const uint32_t waited = PeekVirtualTicksForTest() - before;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_GE(waited, 60000u);
    EXPECT_LT(waited, 61000u);
    EXPECT_EQ(g_heard.stops, 1);
    EXPECT_NE(err.find("Speech"), std::string::npos) << err;
    // More than 100 polls in a minute means the state is asked at least about every 600 ms, not
    // just once at the end.
    EXPECT_GT(polls, 100);
}

// On the real clock the streamer's timer runs on its own thread while the main thread
// opens, queues, stops and closes; the sanitizer build watches the hand-overs.
class RealClockCommentaryTest : public CommentaryTest {
protected:
    int VirtualClock() const override { return 0; }
};

TEST_F(RealClockCommentaryTest, OpenQueueStopAndCloseWhileTheTimerRuns)
{
    // The phrases last 500 ms and a round sleeps 150 ms, so the voice is changed while one is
    // still playing. 200 samples are enough, as category 4 ends at 112.
    WriteVoice("VOXONE", 10, {{103, 11025}, {104, 11025}}, 200);
    WriteVoice("VOXTWO", 20, {{103, 11025}, {104, 11025}}, 200);
    const uint32_t start = HostTickCount();
    int round = 0;
    while (HostTickCount() - start < 2000) {
        SetCommentator(round % 2);
        SetPhraseCategory(4);
        SayPhrase(0);
        SayPhrase(1);
        HostSleep(150);
        // Voices alternate every two rounds and the stop comes every third, at rounds 2, 5, 8, so
        // stops fall on both voices.
        if (round % 3 == 2) {
            StopSpeech();
            EXPECT_EQ(GetCommentaryState(), 1);
        }
        ++round;
    }
    // Closing happens with the timer still active; afterwards the streamer must have let go of its
    // library and report idle.
    CloseSpeech();
    EXPECT_EQ(s->library.load(), nullptr);
    EXPECT_EQ(GetCommentaryState(), 1);
    // At least four rounds guarantee that both voices were opened and that one stop, in round 2,
    // took place.
    EXPECT_GT(round, 3);
}

}  // namespace
