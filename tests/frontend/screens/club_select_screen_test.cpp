// The club screen inside the shell: the bag edited through the ticks, the count, the
// chosen player, a slot without a created golfer, and the club movies loaded one at a
// time by a held worker into a counting fake player.
#include "frontend/controls/buttons.h"
#include "frontend/controls/text_panels.h"
#include "frontend/shell/backdrop.h"
#include "frontend/controls/value_controls.h"
#include "frontend/screens/club_movie_loader.h"
#include "frontend/screens/club_select_screen.h"
#include "host/system/clock.h"
#include "host/system/environment.h"
#include "host/system/timers.h"
#include "media/movies/movie_player.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "tests/frontend/screens/setup_screens_fixture.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Checks the club screen in two parts: clicks that edit a golfer's bag in GolferRoster, and club
// movies that a worker thread loads. A load raises ClubMovieLoading, its worker publishes through
// ClubMovieResult, and a later frame takes the movie, then draws it or closes it. On the virtual
// clock a worker runs inside its start unless HoldWorkersForTest(1) holds it back, which lets a
// test stop between those steps. The fake player keeps each opened movie in g_opened, and the
// fixture's TearDown expects exactly one close for each, so the fixture's tests check ownership as
// well.
const uint8_t DEFAULT_BAG[GOLFER_BAG_SIZE] = {0, 2, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18};

// Movies the fake player opened, by address; each counts its closes and draws.
struct FakeMovie {
    // The loader is given the address of this member, and Fake() uses that address to find the
    // record again.
    MoviePlayer player{};
    std::string path;
    int closes = 0;
    int draws = 0;
};
std::vector<FakeMovie*> g_opened;
bool g_openable = true;

// Runs on the worker. A movie that fails to open is still returned as a real player with opened at
// 0, so it has to be closed like the others. g_opened has no lock: in the test on real threads,
// the main thread looks at it only after taking the published movie.
MoviePlayer* FakeOpen(const char* path, uint32_t)
{
    auto* m = new FakeMovie;
    m->path = path;
    m->player.opened = g_openable ? 1 : 0;
    g_opened.push_back(m);
    return &m->player;
}

// Searches by address. A null or unknown pointer gives null, which FakeClose and FakeDraw then
// ignore.
FakeMovie* Fake(MoviePlayer* p)
{
    for (FakeMovie* m : g_opened)
        if (&m->player == p)
            return m;
    return nullptr;
}

// Counts without freeing, so a second close is seen as a count of 2 and the record stays readable
// until the test deletes it.
void FakeClose(MoviePlayer* p)
{
    if (FakeMovie* m = Fake(p))
        m->closes++;
}

int FakeReady(const MoviePlayer* p)
{
    return p && p->opened;
}

// The position is checked on each draw, so a test that plays a movie also checks where it appears.
void FakeDraw(MoviePlayer* p, int x, int y)
{
    EXPECT_EQ(x, CLUB_MOVIE_X);
    EXPECT_EQ(y, CLUB_MOVIE_Y);
    if (FakeMovie* m = Fake(p))
        m->draws++;
}

const ClubMoviePlayerCalls FAKE_PLAYER = {FakeOpen, FakeClose, FakeReady, FakeDraw};

// Splits at backslashes alone: "/inst/GFX2.8\AVI\club1w.avi" gives "club1w.avi".
std::string FileOf(const FakeMovie* m)
{
    const size_t slash = m->path.find_last_of('\\');
    return slash == std::string::npos ? m->path : m->path.substr(slash + 1);
}

class ClubsTest : public SetupScreensTest {
protected:
    void SetUp() override
    {
        SetupScreensTest::SetUp();
        g_opened.clear();
        g_openable = true;
        // Installed before a screen is entered, so no load can reach the real player.
        SetClubMoviePlayerForTest(&FAKE_PLAYER);
        HumanPlayerCount = 1;
        SlotGolfers[0] = 84;
        SlotGolfers[1] = 85;
    }
    void TearDown() override
    {
        SetupScreensTest::TearDown();  // leaves the screen
        // Both switches are global and go back to normal here, even when a failed assertion ended
        // the test while workers were held or refused.
        HoldWorkersForTest(0);
        RefuseWorkersForTest(0);
        ResetClubMovieLoader();
        // The fake stays in place until the screen has left and the loader is reset, so closes
        // made on the way still reach FakeClose and are counted.
        SetClubMoviePlayerForTest(nullptr);
        for (FakeMovie* m : g_opened) {
            EXPECT_EQ(m->closes, 1) << FileOf(m) << " is closed exactly once";
            delete m;
        }
        g_opened.clear();
    }
    ClubSelectScreen* Screen() { return static_cast<ClubSelectScreen*>(shell.clubSelectScreen); }
    void Enter()
    {
        Build(false);
        EnterScreen(shell.clubSelectScreen);
        Frame();
    }
    CheckBox* Box(int club) { return Screen()->clubBoxes[club]; }
    // Seven pixels in is on the tick itself and changes the bag; 40 pixels in, used by
    // ClickCaption, is on the words and only shows the club.
    void ClickTick(int club) { ClickAt(Box(club)->x + 7, Box(club)->y + 9); }
    void ClickCaption(int club) { ClickAt(Box(club)->x + 40, Box(club)->y + 9); }
    void ClickReset() { ClickAt(Screen()->resetPanel->x + 6, Screen()->resetPanel->y + 10); }
    // Returns a copy widened to int, to compare with the case tables, where 255 fills the unused
    // places.
    std::vector<int> Bag(int golfer = 84)
    {
        return {GolferRoster[golfer].bag, GolferRoster[golfer].bag + GOLFER_BAG_SIZE};
    }
};

TEST_F(ClubsTest, TicksEditTheBag)
{
    const std::vector<int> defaultBag(DEFAULT_BAG, DEFAULT_BAG + GOLFER_BAG_SIZE);
    const std::vector<int> shortBag = {0, 18, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    // A bag stays in club order with unused places at the end. Taking 2 out of the full bag and
    // adding 6 puts 6 between 4 and 7. In the short bag, the click on 18 is refused and 5 goes in
    // before it, giving 0, 5, 18 and a count of 3.
    struct Case {
        const char* what;
        std::vector<int> bag;
        std::vector<int> ticks;  // clubs clicked in turn; -1 the reset panel
        std::vector<int> expected;
        int count;
    } cases[] = {
        {"a fifteenth club is refused", defaultBag, {1}, defaultBag, 14},
        {"3 wood off, 1 iron on", defaultBag, {2, 6}, {0, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18}, 14},
        {"the putter stays", defaultBag, {18}, defaultBag, 14},
        {"the putter of a short bag stays", shortBag, {18, 5}, {0, 5, 18, 255, 255, 255, 255, 255, 255, 255, 255,
                                                               255, 255, 255}, 3},
        {"reset gives the default bag", shortBag, {-1}, defaultBag, 14},
    };
    for (const Case& c : cases) {
        // Written before Enter, so that the screen builds its ticks and count from this bag.
        std::copy(c.bag.begin(), c.bag.end(), GolferRoster[84].bag);
        Enter();
        for (int club : c.ticks) {
            if (club < 0)
                ClickReset();
            else
                ClickTick(club);
        }
        EXPECT_EQ(Bag(), c.expected) << c.what;
        EXPECT_EQ(Screen()->bagCount, c.count) << c.what;
        // Looks at each box, because a refused click must also put the tick back: off for the
        // fifteenth club, on for the putter.
        for (int club = 0; club < CLUB_COUNT; club++)
            EXPECT_EQ(CheckBoxIsChecked(Box(club)),
                      std::count(c.expected.begin(), c.expected.end(), club) ? 1 : 0)
                << c.what << ", club " << club;
        EXPECT_EQ(GolferRoster[84].caddieOn, DEFAULT_CLUB_AREA[0]) << "the caddie flag stays";
        current->Leave();
        current = nullptr;
    }
}

TEST_F(ClubsTest, TheWedgesExchangePlacesAndTheCaptionShowsTheClub)
{
    Enter();
    EXPECT_EQ(Box(15)->x, 144 + 240);
    // Rows are 22 pixels apart. Club 15 is in row 4 at y 214 and club 16 in row 3 at y 192, so
    // screen order differs from club order here.
    EXPECT_EQ(Box(15)->y, 126 + (22 * 4));
    EXPECT_EQ(Box(16)->y, 126 + (22 * 3));
    ClickCaption(6);
    EXPECT_EQ(Screen()->shownClub, 6);
    EXPECT_EQ(Bag(), std::vector<int>(DEFAULT_BAG, DEFAULT_BAG + GOLFER_BAG_SIZE)) << "a caption click ticks nothing";
    ClickCaption(18);
    EXPECT_EQ(Screen()->shownClub, 18) << "the putter can be shown";
}

TEST_F(ClubsTest, AShortBagsCountBlinks)
{
    // Ten clubs: the count is drawn only in the first half of each second.
    for (int i = 10; i < GOLFER_BAG_SIZE; i++)
        GolferRoster[84].bag[i] = CLUB_NONE;
    Enter();
    // Draws at an exact time without running a frame, which would move the clock on. The backdrop
    // is drawn first to wipe the count left by the call before; without it a hidden count would
    // still be in the pixels.
    auto countDrawn = [&](uint32_t atMs) {
        now = atMs;
        At(now);
        DrawBackdrop();
        current->Draw();
        std::vector<uint32_t> area;
        for (int y = 280; y < 302; y++)
            for (int x = 70; x < 100; x++)
                area.push_back(Pixel(x, y));
        return area;
    };
    const std::vector<uint32_t> shown = countDrawn(20100);
    const std::vector<uint32_t> hidden = countDrawn(20600);
    EXPECT_NE(hidden, shown) << "the count is gone at 600 ms into the second";
    // 21300 is 300 ms into its second, so the count is back in the same form as at 100 ms.
    EXPECT_EQ(countDrawn(21300), shown);

    GolferRoster[84].bag[10] = 14;
    GolferRoster[84].bag[11] = 15;
    GolferRoster[84].bag[12] = 16;
    GolferRoster[84].bag[13] = 17;
    // The bag was filled behind the screen's back, so the screen has to count it again. Only the
    // number of clubs matters: this bag has no putter.
    Screen()->ShowBagTicks();
    EXPECT_EQ(countDrawn(30700), countDrawn(30200)) << "fourteen clubs are drawn steadily";
}

TEST_F(ClubsTest, TheSpinnerChoosesTheSecondPlayersGolfer)
{
    HumanPlayerCount = 2;
    // Emptying the last place leaves 13 clubs, which makes room for the tick of club 1 below.
    GolferRoster[85].bag[13] = CLUB_NONE;
    Enter();
    ClickAt(51 + 49 + 13, 194 + 10);
    // The spinner counts players from 1, so 2 means slot 1 and golfer 85.
    ASSERT_EQ(SpinnerGetValue(Screen()->playerSpinner), 2);
    EXPECT_STREQ(Screen()->nameButton->text, GolferRoster[85].name);
    EXPECT_EQ(Screen()->bagCount, 13);
    ClickTick(1);
    // Club 1 lands in place 1, between clubs 0 and 2.
    EXPECT_EQ(GolferRoster[85].bag[1], 1);
    EXPECT_EQ(Bag(84), std::vector<int>(DEFAULT_BAG, DEFAULT_BAG + GOLFER_BAG_SIZE)) << "player 1's bag stays";
}

TEST_F(ClubsTest, ASlotWithoutACreatedGolferEditsNothing)
{
    for (int16_t slot : {int16_t(97), int16_t(3)}) {
        SlotGolfers[0] = slot;
        GolferProfile before[ROSTER_SIZE];
        // The whole roster is copied before Enter, so a write to another golfer, or one made on
        // entry, is caught too.
        std::memcpy(before, GolferRoster, sizeof before);
        Enter();
        EXPECT_STREQ(Screen()->nameButton->text, "") << slot;
        ClickTick(1);
        ClickTick(2);
        ClickReset();
        EXPECT_EQ(std::memcmp(before, GolferRoster, sizeof before), 0) << slot;
        EXPECT_EQ(Screen()->shownClub, -1) << slot;
        EXPECT_EQ(Screen()->bagCount, 0) << slot;
        current->Leave();
        current = nullptr;
    }
}

// Movies.

TEST_F(ClubsTest, OneLoadAtATimeAndOnlyTheShownClubsMovieIsDrawn)
{
    // With the worker held, the click returns with the load started and nothing opened yet.
    HoldWorkersForTest(1);
    Enter();
    ClickCaption(0);
    EXPECT_EQ(ClubMovieLoading.load(), 1u);
    // Changes the shown club only. The loader is busy, so club 6 has to wait until club 0's movie
    // has been taken.
    ClickCaption(6);  // while club 0 loads
    EXPECT_TRUE(g_opened.empty()) << "the held worker has not run";
    // Letting go runs the held worker at once, on this thread's time, so its movie can be checked
    // on the next line.
    HoldWorkersForTest(0);
    ASSERT_EQ(g_opened.size(), 1u) << "no second load was started";
    EXPECT_EQ(FileOf(g_opened[0]), "club1w.avi");
    EXPECT_NE(g_opened[0]->path.find("GFX2.8\\AVI\\club1w.avi"), std::string::npos) << g_opened[0]->path;

    // The next frame takes club 0's movie, closes it as not shown and loads club 6's.
    HoldWorkersForTest(1);
    Frame();
    EXPECT_EQ(g_opened[0]->closes, 1);
    EXPECT_EQ(ClubMovieLoading.load(), 1u);
    HoldWorkersForTest(0);
    ASSERT_EQ(g_opened.size(), 2u);
    EXPECT_EQ(FileOf(g_opened[1]), "club1i.avi");
    // Enough frames for the delay before a movie plays to run out.
    for (int i = 0; i < 100; i++)
        Frame();
    EXPECT_EQ(g_opened[0]->draws, 0) << "club 0's movie never plays under club 6";
    EXPECT_GT(g_opened[1]->draws, 0);
    EXPECT_EQ(Screen()->movieClub, 6);
}

TEST_F(ClubsTest, TheStillShowsForASecondAndAHalf)
{
    Enter();
    ClickCaption(4);
    // The show time is the moment of the click plus the delay, so taking the delay off gives the
    // click.
    const uint32_t start = Screen()->movieShowTime - CLUB_MOVIE_DELAY_MS;
    ASSERT_EQ(g_opened.size(), 1u) << "the worker runs inside its start on the virtual clock";
    ASSERT_EQ(Screen()->moviePresent, 1);
    FakeMovie* m = g_opened[0];
    // Stops about 30 ms before the movie is due. The step of 60 ms after the check then lands at
    // least 30 ms past that point.
    while (now < start + CLUB_MOVIE_DELAY_MS - 30)
        Frame();
    EXPECT_EQ(m->draws, 0);
    Advance(60);
    Frame();
    EXPECT_GT(m->draws, 0);

    // Showing another club closes this one before the next opens.
    ClickCaption(5);
    EXPECT_EQ(m->closes, 1);
    ASSERT_EQ(g_opened.size(), 2u);
}

TEST_F(ClubsTest, LeavingWhileALoadRunsWaitsAndClosesItsMovie)
{
    HoldWorkersForTest(1);
    Enter();
    ClickCaption(3);
    ASSERT_EQ(ClubMovieLoading.load(), 1u);
    // Leaving has to wait for the worker, though the test never lets it go: a movie published
    // after the screen had gone would have nobody to close it.
    current->Leave();
    current = nullptr;
    ASSERT_EQ(g_opened.size(), 1u) << "the worker ran to its end";
    EXPECT_EQ(g_opened[0]->closes, 1);
    EXPECT_EQ(ClubMovieLoading.load(), 0u);
    // The result, the loading count and the thread are all cleared, so the next visit can start a
    // load.
    EXPECT_EQ(ClubMovieResult.load(), nullptr);
    EXPECT_EQ(ClubMovieThread, nullptr);
}

TEST_F(ClubsTest, APublishedMovieIsClosedOnceWhenTheScreenLeavesBeforeTakingIt)
{
    HoldWorkersForTest(1);
    Enter();
    ClickCaption(3);
    HoldWorkersForTest(0);  // published; no frame has taken it
    ASSERT_NE(ClubMovieResult.load(), nullptr);
    // The movie belongs to neither the worker nor the screen at this point, so leaving must
    // collect it from the result and close it.
    current->Leave();
    current = nullptr;
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_opened[0]->closes, 1);
}

TEST_F(ClubsTest, ARefusedThreadShowsTheErrorOnceAndTheStill)
{
    const std::string log = files->Path("messages.txt");
    // Sends message boxes to a file the test can read. Set before the click that raises one.
    setenv(HOST_ENV_MESSAGES, log.c_str(), 1);
    RefuseWorkersForTest(1);
    Enter();
    ClickCaption(7);
    // A start tried again in each of these frames would add a box each time.
    for (int i = 0; i < 10; i++)
        Frame();
    // Unset before the first ASSERT, which ends the test on failure and would leave the variable
    // set for later tests.
    unsetenv(HOST_ENV_MESSAGES);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    const std::string box = "[ERROR]\nUnable to create thread\n";
    const size_t first = text.str().find(box);
    ASSERT_NE(first, std::string::npos) << text.str();
    EXPECT_EQ(text.str().find(box, first + 1), std::string::npos) << "one box, not one a frame";
    EXPECT_TRUE(g_opened.empty());
    // A refused start must take its loading mark back, or the click on club 8 below could not
    // load.
    EXPECT_EQ(ClubMovieLoading.load(), 0u);
    EXPECT_EQ(Screen()->shownClub, 7) << "the screen stays usable";

    RefuseWorkersForTest(0);
    ClickCaption(8);
    EXPECT_EQ(g_opened.size(), 1u) << "the next club loads once threads start again";
}

TEST_F(ClubsTest, AMovieThatDoesNotOpenIsNeverDrawn)
{
    g_openable = false;
    Enter();
    ClickCaption(2);
    for (int i = 0; i < 120; i++)
        Frame();
    ASSERT_EQ(g_opened.size(), 1u);
    // The player exists but is never ready, so the still remains. TearDown still expects its one
    // close.
    EXPECT_EQ(g_opened[0]->draws, 0);
}

TEST(ClubMoviePath, BuiltFromTheRootAndRefusedWhenTooLong)
{
    char path[CLUB_MOVIE_PATH_SIZE];
    ASSERT_TRUE(BuildClubMoviePath(path, sizeof path, "/inst/", "club1w.avi"));
    EXPECT_STREQ(path, "/inst/GFX2.8\\AVI\\club1w.avi");
    // The folders and the file name add 11 characters each, so the whole comes to 7 more than the
    // buffer size before the closing null.
    const std::string longRoot(CLUB_MOVIE_PATH_SIZE - 15, 'r');
    EXPECT_FALSE(BuildClubMoviePath(path, sizeof path, longRoot.c_str(), "clubptr.avi"));
    EXPECT_STREQ(path, "");
    // The failed build left no usable path. Starting with it is refused before the loader is
    // marked as busy.
    EXPECT_EQ(StartClubMovieLoad(path, 0), CLUB_MOVIE_BAD_PATH);
    EXPECT_EQ(ClubMovieLoading.load(), 0u);
}

// A movie published between the caller's look and its next start is an earlier club's:
// the start closes it rather than let the next worker publish over it.
TEST(ClubMovieLoader, AStartClosesAMoviePublishedSinceTheCallerLooked)
{
    SetVirtualClockForTest(1);  // held workers run when released
    g_opened.clear();
    g_openable = true;
    SetClubMoviePlayerForTest(&FAKE_PLAYER);
    HoldWorkersForTest(1);
    ASSERT_EQ(StartClubMovieLoad("/x/GFX2.8\\AVI\\club1w.avi", 0), CLUB_MOVIE_STARTED);
    HoldWorkersForTest(0);  // it publishes; nobody takes it
    ASSERT_NE(ClubMovieResult.load(), nullptr);
    // This worker is not held, so it publishes inside the call. The first movie must be closed
    // before that, or its pointer would be overwritten and lost.
    ASSERT_EQ(StartClubMovieLoad("/x/GFX2.8\\AVI\\club3w.avi", 0), CLUB_MOVIE_STARTED);
    MoviePlayer* second = TakeClubMovieResult();
    ASSERT_EQ(g_opened.size(), 2u);
    EXPECT_EQ(g_opened[0]->closes, 1) << "the first club's movie is closed by the start";
    EXPECT_EQ(Fake(second), g_opened[1]);
    // Taking a movie hands it to the caller, so the test closes it as the screen would.
    FakeClose(second);
    ResetClubMovieLoader();
    SetClubMoviePlayerForTest(nullptr);
    for (FakeMovie* m : g_opened) {
        EXPECT_EQ(m->closes, 1) << FileOf(m);
        delete m;
    }
    g_opened.clear();
}

// The one run on real threads: the worker publishes while the main thread polls.
TEST(ClubMovieLoader, ARealWorkerPublishesAndIsJoined)
{
    SetVirtualClockForTest(0);
    g_opened.clear();
    SetClubMoviePlayerForTest(&FAKE_PLAYER);
    // Later rounds start while the thread of the round before may still be recorded, so the loader
    // has to be reusable without a reset in between.
    for (int round = 0; round < 3; round++) {
        ASSERT_EQ(StartClubMovieLoad("/x/GFX2.8\\AVI\\club9i.avi", 0), CLUB_MOVIE_STARTED);
        MoviePlayer* movie = nullptr;
        // Null means that nothing has been published yet.
        while (!(movie = TakeClubMovieResult()))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Once the movie is taken, the loader must be free for the next round.
        EXPECT_EQ(ClubMovieLoading.load(), 0u);
        FakeClose(movie);
    }
    // Waits for the last worker and clears its handle, so no thread is still using the fake when
    // it is removed below.
    ResetClubMovieLoader();
    EXPECT_EQ(ClubMovieThread, nullptr);
    SetClubMoviePlayerForTest(nullptr);
    ASSERT_EQ(g_opened.size(), 3u);
    for (FakeMovie* m : g_opened) {
        EXPECT_EQ(m->closes, 1);
        delete m;
    }
    g_opened.clear();
    // The other tests expect workers to run on the virtual clock, so it is put back.
    SetVirtualClockForTest(1);
}

}  // namespace
