// The hole result screens: the score's name, when the stroke result is skipped, whom
// they tell, how long a computer's stays, and the match box's size and place by game
// type for a human and a computer.
#include "host/window/virtual_keys.h"
#include "ingame_ui/flow/hole_results.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "platform/core/game_clock.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "session/stroke_rules.h"
#include "tests/ingame_ui/flow/flow_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace flow_test;
using namespace ingame_test;

// Drives the stroke and match result screens through their real calls and checks them by their
// traces: the fakes record screens, choices and messages, and the quads handed to a present show
// what was drawn. SetUp fills the text tables and golfer names with texts whose lengths the glyph
// counts rely on. For the box checks a present hook copies a frame holding a box into
// screenFrame_, and BoxesOfTheScreen turns that copy into rectangles. A computer's screen closes
// by itself, while a human's needs keys scripted by present number, so the hook has to be set
// before the screen is shown.
constexpr int CENTRE_PIECE = 64;  // set A's centre, stretched over a style-3 box

struct Box {
    int x, y, w, h;
};

class HoleResultTest : public FlowTest {
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        // The order matters: a name's position is the entry ScoreNameEntry returns, so Birdie is
        // 1, Bogey 6 and Par 7.
        static const char* const names[8] = {"Hole in One", "Birdie",       "Eagle", "Albatross",
                                             "Double Bogey", "Triple Bogey", "Bogey", "Par"};
        for (int i = 0; i < 8; i++)
            InGameTexts[16][i] = names[i];
        // The longer choice sets the menu's width: 8 letters of 7 pixels make the 56 that the box
        // test builds on.
        InGameTexts[14][14] = "Continue";
        InGameTexts[15][1] = "Replay";
        // The three texts differ in length, spaces included: 13, 12 and 11 glyphs. That lets a
        // count tell a single winner, a winning side and a halved hole apart.
        InGameTexts[14][16] = "wins the hole";
        InGameTexts[14][17] = "win the hole";
        InGameTexts[14][18] = "Hole Halved";
        // The names have three letters apiece, so one winner counts 3 glyphs and a side of two
        // counts 6.
        std::strcpy(GolferRoster[3].name, "Ann");
        std::strcpy(GolferRoster[4].name, "Bea");
        std::strcpy(GolferRoster[5].name, "Cal");
        std::strcpy(GolferRoster[6].name, "Dot");
    }

    // The style-3 boxes of the frame before the screen's closing frames, each by its
    // centre piece.
    std::vector<Box> BoxesOfTheScreen()
    {
        // The boxes keep the order they were drawn in, which the place test needs to find the
        // menu's box first.
        std::vector<Box> boxes;
        for (const Quad& q : screenFrame_)
            if (q.texture == 0 && FrameAt(q) == CENTRE_PIECE)
                boxes.push_back({q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0});
        return boxes;
    }

    // Keeps the quads of every frame that drew any; the last such frame is the screen's.
    void WatchFrames()
    {
        OnPresent = [this](int) {
            bool boxes = false;
            for (const Quad& q : Quads)
                boxes |= q.texture == 0 && FrameAt(q) == CENTRE_PIECE;
            // Frames without a box are not copied, so the closing frames can't replace the last
            // one that showed the screen.
            if (boxes)
                screenFrame_ = Quads;
            // Quads pile up over presents unless cleared, and one box would then be found several
            // times.
            Quads.clear();
        };
    }

    std::vector<Quad> screenFrame_;
};

TEST_F(HoleResultTest, TheScoreNames)
{
    // The entry follows strokes minus par: -1 is 1, -2 is 2, -3 is 3, 0 is 7, +1 is 6, +2 is 4 and
    // +3 is 5. Past +3 it falls back to Bogey, as for 8 on a par 4, and 2 on a par 6 (-4) gives
    // Par. A single stroke is a hole in one whatever the par, and its banner carries no number.
    struct Case {
        int strokes, par;
        int entry;
        const char* text;
    } cases[] = {
        {1, 5, 0, "Hole in One"},  {1, 3, 0, "Hole in One"}, {3, 4, 1, "Birdie 3"},   {3, 5, 2, "Eagle 3"},
        {2, 5, 3, "Albatross 2"},  {2, 6, 7, "Par 2"},       {4, 4, 7, "Par 4"},      {5, 4, 6, "Bogey 5"},
        {6, 4, 4, "Double Bogey 6"}, {7, 4, 5, "Triple Bogey 7"}, {8, 4, 6, "Bogey 8"}, {9, 4, 6, "Bogey 9"},
        {7, 3, 6, "Bogey 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.strokes) + " on a par " + std::to_string(c.par));
        EXPECT_EQ(ScoreNameEntry(c.strokes, c.par), c.entry);
        char text[256];
        FormatScoreBanner(text, sizeof text, c.strokes, c.par);
        EXPECT_STREQ(text, c.text);
    }
    // A long name is cut to the buffer.
    std::string longName(400, 'x');
    // The table holds a bare pointer, so longName has to outlive the call below; 3 on a par 4
    // picks this entry.
    InGameTexts[16][1] = longName.c_str();
    char text[256];
    FormatScoreBanner(text, sizeof text, 3, 4);
    EXPECT_EQ(std::strlen(text), 255u);
}

TEST_F(HoleResultTest, TheStrokeResultIsSkippedAfterAGimmeInADecidedHoleInTheDemoAndWhenLeaving)
{
    // A gimme hides the result only together with a decided hole; winner -1 stands for a hole
    // still open. Either half alone still shows the screen.
    struct Case {
        const char* name;
        int16_t gimme;
        int8_t winner;
        uint8_t demo, quit;
        bool shown;
    } cases[] = {
        {"plain", GIMME_ON, -1, 0, 0, true},
        {"gimme, hole open", GIMME_TAKEN, -1, 0, 0, true},
        {"gimme, hole won", GIMME_TAKEN, 1, 0, 0, false},
        {"won, no gimme", GIMME_ON, 1, 0, 0, true},
        {"demo", GIMME_ON, -1, 1, 0, false},
        {"leaving", GIMME_ON, -1, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fakes.screens.clear();
        GimmeState = c.gimme;
        HoleWinner = c.winner;
        DemoMode = c.demo;
        QuitGameRequested = c.quit;
        ShowStrokeHoleResult();
        EXPECT_EQ(Fakes.screens.size(), c.shown ? 1u : 0u);
        // The last case sets the quit flag, so both flags are cleared here and don't outlast the
        // loop.
        DemoMode = 0;
        QuitGameRequested = 0;
    }
}

TEST_F(HoleResultTest, OnlyTheDecidingMachineTellsTheOthers)
{
    ShowStrokeHoleResult();
    const std::vector<std::string> stroke = {"sendAllPlayers", "sendRoundState", "sendShowHoleResult"};
    std::vector<std::string> sent;
    // Only the sends are compared, in their order, so other logged calls may come and go without
    // breaking the test.
    for (const std::string& e : Fakes.log)
        if (e.rfind("send", 0) == 0)
            sent.push_back(e);
    EXPECT_EQ(sent, stroke);

    Fakes.log.clear();
    Fakes.remotePlayer = 0;
    ShowStrokeHoleResult();
    for (const std::string& e : Fakes.log)
        EXPECT_NE(e.rfind("send", 0), 0u) << e;

    GameType = GameTypeMatchPlay;
    Fakes.log.clear();
    // The remote player is still 0 from the step before, yet the sends are expected: for a match
    // result the argument decides, 1 to tell the others and 0 to stay silent.
    ShowMatchHoleResult(1);
    sent.clear();
    for (const std::string& e : Fakes.log)
        if (e.rfind("send", 0) == 0)
            sent.push_back(e);
    const std::vector<std::string> match = {"sendAllPlayers", "sendSkinsState", "sendRoundState", "sendCourseHole",
                                            "sendShowMatchResult"};
    EXPECT_EQ(sent, match);
    Fakes.log.clear();
    ShowMatchHoleResult(0);
    for (const std::string& e : Fakes.log)
        EXPECT_NE(e.rfind("send", 0), 0u) << e;
}

TEST_F(HoleResultTest, AComputersResultStaysThreeSecondsAndLongerWhileTheCommentarySpeaks)
{
    uint32_t start = GetGameTime();
    ShowStrokeHoleResult();
    const uint32_t quiet = GetGameTime() - start;
    EXPECT_GE(quiet, HOLE_RESULT_COMPUTER_MS);
    // The 500 ms of slack cover the frames drawn around the wait itself.
    EXPECT_LT(quiet, HOLE_RESULT_COMPUTER_MS + 500);

    Fakes.commentaryBusyPolls = 1000;
    start = GetGameTime();
    ShowStrokeHoleResult();
    // A count run down to 0 shows that the screen kept asking until the speech was over.
    EXPECT_EQ(Fakes.commentaryBusyPolls, 0);
    EXPECT_GT(GetGameTime() - start, quiet);
}

TEST_F(HoleResultTest, AHumanLeavesWithContinueAndAReplayNeedsAView)
{
    Players[0].flags = PLAYER_HUMAN;
    // The script counts presents from here: Down moves to Replay, Return picks it, and Escape in
    // the third frame takes Continue. That gives the choices 3 and then 0.
    const int base = Presents;
    OnPresent = [base](int present) {
        if (present - base == 1)
            Tap(HOST_KEY_DOWN);
        if (present - base == 2)
            Tap(HOST_KEY_RETURN);
        if (present - base == 3)
            Tap(HOST_KEY_ESCAPE);
    };
    Fakes.replayAnswer = 1;
    ShowStrokeHoleResult();
    const std::vector<std::string> choices = {"holeresult 3", "holeresult 0"};
    EXPECT_EQ(Fakes.choices, choices);
    EXPECT_EQ(Fakes.playShots, 1);
    EXPECT_EQ(Fakes.shownAgainAtPlay, 1);
    EXPECT_TRUE(Logged("setupShotCamera 0 0 -1 1"));
}

TEST_F(HoleResultTest, TheMatchBoxBySizeAndPlace)
{
    // At 640 x 480: margins 24, text margins 15 (L); the menu "Continue" / "Replay" in
    // font 3 is 56 + 30 wide, so a human's menu stands at x 530.
    const int L = 15;
    // With whole numbers this is 515 / 2 = 257, less 125, so x 132; the computer's box stands at
    // 195.
    const int humanX = ((530 - 15) / 2) - 125;  // centred left of the menu, 250 wide
    const int computerX = 320 - 125;            // centred on the screen
    // A won match has a line for the name and one for the words. Skins add the money and a side
    // adds a second name, which makes three. A halved hole, or a winner without a player record,
    // has one line.
    struct Case {
        const char* name;
        uint8_t type;
        int players;
        int8_t winner;
        int lines;  // 0: no box
    } cases[] = {
        {"stroke play", GameTypeStrokePlay, 2, 0, 0},
        {"practice", GameTypePractice, 1, 0, 0},
        {"match play won", GameTypeMatchPlay, 2, 1, 2},
        {"match play halved", GameTypeMatchPlay, 2, -1, 1},
        {"skins won", GameTypeSkins, 3, 2, 3},
        {"fourball won", GameTypeFourball, 4, 2, 3},
        {"foursomes won", GameTypeFoursomes, 4, 0, 3},
        {"a winner past the players", GameTypeMatchPlay, 2, 5, 1},
        {"a side with no records", GameTypeFourball, 2, 3, 1},
    };
    for (bool human : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (human ? ", human" : ", computer"));
            GameType = c.type;
            PlayerCount = static_cast<int16_t>(c.players);
            HoleWinner = c.winner;
            LastSkinWon = 150;
            Players[0].flags = human ? PLAYER_HUMAN : 0;
            // A case that draws no box would otherwise be judged by the frame of the case before
            // it.
            screenFrame_.clear();
            WatchFrames();
            if (human) {
                // The box of the second frame is checked; Escape then closes the screen.
                const int base = Presents;
                // This replaces the hook WatchFrames has just set, repeating its copying and
                // adding the Escape without which a human's screen would stay open.
                OnPresent = [this, base](int present) {
                    bool boxes = false;
                    for (const Quad& q : Quads)
                        boxes |= q.texture == 0 && FrameAt(q) == CENTRE_PIECE;
                    if (boxes)
                        screenFrame_ = Quads;
                    Quads.clear();
                    if (present - base == 2)
                        Tap(HOST_KEY_ESCAPE);
                };
            }
            ShowMatchHoleResult(1);
            std::vector<Box> boxes = BoxesOfTheScreen();
            if (human) {
                // The menu's own box comes first.
                ASSERT_FALSE(boxes.empty());
                EXPECT_EQ(boxes[0].x, 530);
                // With the menu's box gone, the checks below serve the human and the computer
                // alike.
                boxes.erase(boxes.begin());
            }
            if (c.lines == 0) {
                EXPECT_TRUE(boxes.empty());
                continue;
            }
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].x, human ? humanX : computerX);
            EXPECT_EQ(boxes[0].y, 24);
            EXPECT_EQ(boxes[0].w, 250);
            EXPECT_EQ(boxes[0].h, c.lines * L);
        }
    }
}

TEST_F(HoleResultTest, TheMatchBoxHoldsTheWinnersNamesAndTheMoney)
{
    // Counted in glyphs: font 0 the names (or the halved text), font 3 the words.
    struct Case {
        const char* name;
        uint8_t type;
        int8_t winner;
        int large, small;
    } cases[] = {
        {"halved", GameTypeMatchPlay, -1, 11, 0},
        {"match play", GameTypeMatchPlay, 1, 3, 13},
        {"skins", GameTypeSkins, 0, 3, 13 + 4},
        {"fourball, second side", GameTypeFourball, 3, 6, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameType = c.type;
        PlayerCount = 4;
        HoleWinner = c.winner;
        LastSkinWon = 150;
        int large = -1, small = -1;
        OnPresent = [&](int) {
            // Both counts come from the first frame that shows font 0; -1 marks that none has come
            // yet, and later frames leave them alone.
            if (large < 0 && GlyphsOf(0) > 0) {
                large = GlyphsOf(0);
                small = GlyphsOf(3);
            }
            Quads.clear();
        };
        ShowMatchHoleResult(0);
        EXPECT_EQ(large, c.large);
        EXPECT_EQ(small, c.small);
    }
}

}  // namespace
