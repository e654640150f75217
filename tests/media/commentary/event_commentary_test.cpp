// The remarks of the game flow, read through the commentary's observer: what is said at
// a round's start, a hole's and a turn's start, a holed ball, a hole's result, over the
// leaderboard and at a round's end, and the session values that give no remark.
#include <gtest/gtest.h>

#include <string>

#include "media/commentary/commentary.h"
#include "media/commentary/event_commentary.h"
#include "network/network.h"
#include "platform/core/random.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "session/stroke_rules.h"
#include "simulation/course/course_list.h"
#include "tests/fixtures/commentary_recorder.h"

namespace {

// Golfer g's name is phrase 100 + g of the name categories.
class EventCommentary : public ::testing::Test {
protected:
    // Builds one known state for all tests: stroke play, two players, player 0 to play, the first
    // hole and no winner. The code under test reads globals, so a value left by an earlier test
    // would change what is said.
    void SetUp() override
    {
        savedRoster = new GolferProfile[ROSTER_SIZE];
        std::copy(GolferRoster, GolferRoster + ROSTER_SIZE, savedRoster);
        // The phrase follows the golfer, and the loop over Players below gives player i golfer 10
        // + i. Player 1 is therefore golfer 11 and his name is phrase 111, which is why "P110" and
        // "P111" in the expected strings mean players 0 and 1.
        for (int g = 0; g < ROSTER_SIZE; ++g)
            GolferRoster[g].namePhrase = static_cast<uint16_t>(100 + g);
        ResetPlayers();
        ResetGameOptions();
        GameOptions.commentator = 0;
        ResetEventCommentary();
        ResetNetworkForTest();
        CompetitionState = CompetitionRecord{};
        GameType = GameTypeStrokePlay;
        TourMode = ChampionshipMode = 0;
        NineSelection = 0;
        CourseNumber = 1;
        HoleNumber = 0;
        HoleWinner = -1;
        PlayerCount = 2;
        CurrentPlayer = 0;
        for (int i = 0; i < MAX_PLAYERS; ++i)
            Players[i].golfer = static_cast<uint8_t>(10 + i);
        slot.par = 4;
        CurrentHoleSlot = &slot;
        CommentaryEnabled = 1;
        ListenToCommentaryForTest();
    }
    // Undoes what would outlast the fixture. The random script and CurrentHoleSlot point into
    // members that die with the object, so both are let go here, and the roster is copied back
    // before its heap copy is freed.
    void TearDown() override
    {
        StopListeningToCommentaryForTest();
        ScriptRandomForTest(nullptr, 0);
        SetRemotePlayersForTest(0);
        CommentaryEnabled = 0;
        CurrentHoleSlot = nullptr;
        CompetitionState = CompetitionRecord{};
        GameType = GameTypeStrokePlay;
        TourMode = ChampionshipMode = 0;
        ResetPlayers();
        std::copy(savedRoster, savedRoster + ROSTER_SIZE, GolferRoster);
        delete[] savedRoster;
    }
    // Fixes the next random draws. The values are moved into a member because ScriptRandomForTest
    // gets a bare pointer, which must stay valid while the code under test draws; a temporary
    // would be gone by then.
    void Script(std::vector<int> values)
    {
        script = std::move(values);
        ScriptRandomForTest(script.data(), static_cast<int>(script.size()));
    }
    // Gives each row of a table a fresh state and an empty transcript. TearDown has to come first:
    // SetUp overwrites savedRoster, so the other order would lose the true roster and its memory.
    // Anything a row needs must be set after this call.
    void Restart()
    {
        TearDown();
        SetUp();
    }
    // The transcript holds a K with the category and a P with the phrase for each remark, each
    // followed by a space. The trailing space matters, since the tests compare the whole string.
    static std::string Said() { return CommentaryForTest.calls; }

    GolferProfile* savedRoster = nullptr;
    HoleSlot slot{};
    std::vector<int> script;
};

TEST_F(EventCommentary, TheRoundOpensWithTheEventTheCourseAndTheGame)
{
    // K34 depends on the mode: P0 on tour, P1 in a championship, P2 otherwise. K4 names the course
    // and K17 the game, each through a table rather than by its own number: course 1 gives P4,
    // type 1 gives P2. Course 9 and type 6 have no phrase, so that part is left out and the rest
    // is still said.
    struct Case {
        int tour, championship, event, course, type;
        const char* said;
    } cases[] = {
        {0, 0, 0, 1, 1, "C0 K34 P2 K4 P4 K17 P2 "},
        {0, 0, 0, 2, 0, "C0 K34 P2 K4 P5 K17 P5 "},
        {0, 0, 0, 4, 3, "C0 K34 P2 K4 P3 K17 P4 "},
        {0, 0, 0, 6, 4, "C0 K34 P2 K4 P0 K17 P0 "},
        {0, 1, 0, 8, 2, "C0 K34 P1 K4 P9 K17 P3 "},
        {1, 0, 0, 5, 1, "C0 K34 P0 K4 P2 K17 P2 "},
        {1, 0, INVITATIONAL_EVENT, 3, 1, "C0 K34 P0 K4 P7 K17 P2 "},
        {0, 0, 0, 9, 5, "C0 K34 P2 K17 P1 "},
        {0, 0, 0, 7, 6, "C0 K34 P2 K4 P1 "},
    };
    for (const Case& c : cases) {
        Restart();
        TourMode = static_cast<uint8_t>(c.tour);
        ChampionshipMode = static_cast<uint8_t>(c.championship);
        CompetitionState.TourEvent = static_cast<int8_t>(c.event);
        CourseNumber = static_cast<uint8_t>(c.course);
        GameType = static_cast<uint8_t>(c.type);
        PlayRoundIntroCommentary();
        EXPECT_EQ(Said(), c.said) << c.course << " " << c.type;
    }
}

TEST_F(EventCommentary, TheHoleIntroductionByGameAndPlayers)
{
    // The draws pick the wording where a game has several. With three at stroke play, draw 1 puts
    // the remark first and the name after it from category 19, while draw 3 puts the name first
    // from category 18. A single player gets no remark.
    struct Case {
        int type, players;
        std::vector<int> draws;
        const char* said;
    } cases[] = {
        {GameTypeSkins, 2, {}, "K18 P110 K32 P9 "},
        {GameTypeFourball, 4, {0}, "K18 P110 K32 P6 "},
        {GameTypeFoursomes, 4, {1}, "K18 P110 K32 P7 "},
        {GameTypeStrokePlay, 1, {}, ""},
        {GameTypeStrokePlay, 3, {1}, "K32 P1 K19 P110 "},
        {GameTypeStrokePlay, 3, {3}, "K18 P110 K32 P3 "},
        {GameTypeMatchPlay, 2, {5}, "K32 P5 "},
        {GameTypeStrokePlay, 2, {6}, "K18 P110 K32 P8 "},
    };
    for (const Case& c : cases) {
        Restart();
        GameType = static_cast<uint8_t>(c.type);
        PlayerCount = static_cast<int16_t>(c.players);
        Script(c.draws);
        ChooseHoleIntroCommentary(1);
        EXPECT_EQ(Said(), c.said) << c.type << " " << c.players;
        // The flag is set even when nothing was said, as with the single player, so the turn that
        // follows is treated alike in each row.
        EXPECT_EQ(HoleIntroSpoken, 1u);
        // Shows that the scripted draws were all used, so a row passes by the wording its draws
        // select and not by chance.
        EXPECT_EQ(ScriptedRandomLeft(), 0);
    }
}

// Argument 1 starts a hole and argument 0 starts a turn. The hole call sets HoleIntroSpoken; the
// next turn call finds it set, clears it and stays silent, because the introduction has just been
// heard. Turns after that name the player.
TEST_F(EventCommentary, TheFirstTurnAfterTheIntroductionNamesNobodyAndLaterLocalTurnsDo)
{
    Script({1});
    ChooseHoleIntroCommentary(1);
    CommentaryForTest.calls.clear();
    ChooseHoleIntroCommentary(0);
    EXPECT_EQ(Said(), "");
    EXPECT_EQ(HoleIntroSpoken, 0u);
    CurrentPlayer = 1;
    ChooseHoleIntroCommentary(0);
    EXPECT_EQ(Said(), "C0 K18 P111 ");
    CommentaryForTest.calls.clear();
    // The mask has one bit for each player, so 1u << 1 makes player 1, whose turn it is, remote.
    // The same call that named him a moment ago must now be silent.
    SetRemotePlayersForTest(1u << 1);
    ChooseHoleIntroCommentary(0);
    EXPECT_EQ(Said(), "") << "a remote player's machine says the name";
    SetRemotePlayersForTest(0);
    PlayerCount = 1;
    ChooseHoleIntroCommentary(0);
    EXPECT_EQ(Said(), "") << "one player";
}

TEST_F(EventCommentary, TheScoreOfTheHoleByStrokesAgainstPar)
{
    // The phrase follows strokes minus par, held at both ends. Four and five under both give 17,
    // par gives 15 and one over gives 18. From four over it is the difference less one: 8 strokes
    // on a par 4 give 3 and 13 give 8, and from ten over it stays at 9.
    struct Case {
        int par, strokes, phrase;
    } cases[] = {
        {5, 1, 17}, {4, 1, 23}, {3, 1, 22}, {4, 3, 21}, {4, 4, 15}, {4, 5, 18}, {4, 6, 19},
        {4, 7, 20}, {4, 8, 3}, {4, 13, 8}, {4, 14, 9}, {4, 20, 9}, {6, 1, 17},
    };
    for (const Case& c : cases) {
        Restart();
        slot.par = static_cast<int16_t>(c.par);
        Players[0].strokes = c.strokes;
        Players[0].flags = PLAYER_FINISHED;
        PlayScoreCommentary();
        EXPECT_EQ(Said(), "C0 K18 P110 K6 P" + std::to_string(c.phrase) + " ") << c.par << " " << c.strokes;
    }
    // The restart leaves the player without PLAYER_FINISHED. His 4 strokes on a par 4 would give a
    // phrase, so the silence comes from the missing flag alone.
    Restart();
    Players[0].strokes = 4;
    PlayScoreCommentary();
    EXPECT_EQ(Said(), "") << "not finished";
}

// One finished hole and the remark it must bring. The hole counts from 0, so 5 is the sixth; the
// winner is a player's index, or -1 for a halved hole; the scores go to the players in order, and
// a pair's score stands at entry 0 or 2.
struct HoleCase {
    const char* what;
    int type;
    int hole;
    int nine;
    int winner;
    int scores[4];
    const char* said;
};

TEST_F(EventCommentary, TheResultOfAMatchSkinsOrPairsHole)
{
    // A lead names its own phrase in category 14: 3 to 1 gives P2. A halved hole uses the hole
    // index instead: level at index 4 gives K14 P30 and at 7 gives P33, while with a leader K42
    // takes the index itself. A skins hole may add a second K31 remark, whose holes depend on the
    // nine: the 6th and 12th over the full round, the 3rd and 6th on the front nine.
    const HoleCase cases[] = {
        {"match won, two up", GameTypeMatchPlay, 3, 0, 0, {3, 1}, "K18 P110 K14 P2 "},
        {"match won, still three down", GameTypeMatchPlay, 3, 0, 1, {4, 1}, "K18 P111 K14 P15 "},
        {"match won to all square", GameTypeMatchPlay, 3, 0, 1, {2, 2}, "K18 P111 K14 P45 "},
        {"eleven up: only the name", GameTypeMatchPlay, 3, 0, 0, {12, 1}, "K18 P110 "},
        {"match halved all square", GameTypeMatchPlay, 4, 0, -1, {2, 2}, "K14 P30 "},
        {"match halved, one up", GameTypeMatchPlay, 4, 0, -1, {3, 2}, "K42 P4 "},
        {"match halved past the 18 holes", GameTypeMatchPlay, 18, 0, -1, {3, 2}, ""},
        {"match winner outside the players", GameTypeMatchPlay, 4, 0, 3, {3, 2}, ""},
        {"skin won", GameTypeSkins, 1, 0, 1, {}, "K18 P111 K31 P0 "},
        {"skin halved on 6", GameTypeSkins, 5, 0, -1, {}, "K31 P8 K31 P22 "},
        {"skin halved on 12", GameTypeSkins, 11, 0, -1, {}, "K31 P15 K31 P23 "},
        {"front nine's value at 3", GameTypeSkins, 2, 1, 0, {}, "K18 P110 K31 P0 K31 P26 "},
        {"front nine's value at 6", GameTypeSkins, 5, 1, -1, {}, "K31 P8 K31 P27 "},
        {"back nine's value at 15", GameTypeSkins, 14, 2, -1, {}, "K31 P18 K31 P27 "},
        {"no nine", GameTypeSkins, 5, 3, -1, {}, "K31 P8 "},
        {"a skin past the holes", GameTypeSkins, 20, 0, -1, {}, ""},
        {"pair side A wins", GameTypeFourball, 2, 0, 1, {3, 0, 1, 0}, "K18 P111 K8 P1 "},
        {"pair side B wins", GameTypeFoursomes, 2, 0, 2, {3, 0, 1, 0}, "K18 P112 K8 P11 "},
        {"pairs level after a win", GameTypeFourball, 2, 0, 3, {2, 0, 2, 0}, "K14 P45 "},
        {"pairs halved level", GameTypeFourball, 7, 0, -1, {2, 0, 2, 0}, "K14 P33 "},
        {"pairs halved", GameTypeFourball, 7, 0, -1, {2, 0, 1, 0}, "K42 P7 "},
        {"stroke play", GameTypeStrokePlay, 2, 0, 0, {}, ""},
    };
    for (const HoleCase& c : cases) {
        Restart();
        GameType = static_cast<uint8_t>(c.type);
        // The whole "or" is the condition, so both pairs games get four players and the others
        // two. This makes winner 3 a real player in the pairs row but one outside the match in the
        // match play row.
        PlayerCount = c.type == GameTypeFourball || c.type == GameTypeFoursomes ? 4 : 2;
        HoleNumber = static_cast<uint8_t>(c.hole);
        NineSelection = static_cast<uint8_t>(c.nine);
        HoleWinner = static_cast<int8_t>(c.winner);
        for (int i = 0; i < 4; ++i)
            Players[i].score = static_cast<int16_t>(c.scores[i]);
        PlayEndOfHoleCommentary();
        EXPECT_EQ(Said(), c.said) << c.what;
    }
}

TEST_F(EventCommentary, ATourMatchCountsTheFieldPairsLeadAndAPlayOffItsOwnWay)
{
    // On tour the lead comes from the field entries and not from the players' scores. Pair 1 is
    // entries 2 and 3, and the player is found there by his golfer: golfer 10 has 3 against 1, so
    // he leads by 2, and one more gives P3.
    TourMode = 1;
    GameType = GameTypeMatchPlay;
    CompetitionState.FieldSize = 8;
    CompetitionState.PlayingPair = 1;
    CompetitionState.Field[2] = {40, 0, 1};
    CompetitionState.Field[3] = {10, 0, 3};
    HoleWinner = 0;  // player 0 plays golfer 10, field entry 3
    PlayEndOfHoleCommentary();
    EXPECT_EQ(Said(), "K18 P110 K14 P3 ") << "2 up, plus one";
    Restart();
    TourMode = 1;
    GameType = GameTypeMatchPlay;
    // Pair 1 needs entries 2 and 3, but a field of 3 ends at entry 2. The hole has a winner, yet
    // nothing may be said about an entry beyond the field.
    CompetitionState.FieldSize = 3;
    CompetitionState.PlayingPair = 1;
    HoleWinner = 0;
    PlayEndOfHoleCommentary();
    EXPECT_EQ(Said(), "") << "the pair lies outside the field";

    Restart();
    // A play-off hole has its own remarks even though the game is stroke play, which is silent at
    // a hole's end otherwise. A win is followed by the winner's name in category 19; a halved hole
    // names nobody.
    CompetitionState.PlayoffHoles = 1;
    HoleWinner = 1;
    Script({1});
    PlayEndOfHoleCommentary();
    EXPECT_EQ(Said(), "K23 P6 K19 P111 ");
    CommentaryForTest.calls.clear();
    HoleWinner = -1;
    Script({2});
    PlayEndOfHoleCommentary();
    EXPECT_EQ(Said(), "K13 P9 ");
}

class LeaderboardCommentary : public EventCommentary {
protected:
    // A finished stroke-play hole with a field of these scores, each with its holes.
    void Field(std::vector<int> scores, int holes = 18, int round = 1)
    {
        // The leaderboard remarks wait for every player to finish, so the helper marks them all; a
        // test of the unfinished case has to clear a flag afterwards.
        for (int i = 0; i < PlayerCount; ++i)
            Players[i].flags = PLAYER_FINISHED;
        CompetitionState.FieldSize = CompetitionState.CutCount = static_cast<int16_t>(scores.size());
        CompetitionState.CompetitionRound = static_cast<int16_t>(round);
        // The scores go onto the board in the order given, without sorting, so the caller must put
        // the leader first. The bound keeps a longer list from running past the board.
        for (size_t i = 0; i < scores.size() && i < FIELD_CAPACITY; ++i)
            CompetitionState.Leaderboard[i] = {static_cast<int16_t>(20 + i), static_cast<int16_t>(scores[i]),
                                               static_cast<int16_t>(holes)};
    }
    // The phrase after the opening one, or -1.
    static int Closing(const std::string& said, const char* category)
    {
        // Searches from the end because the opening remark is in category 13 too, and a closing
        // one of that category comes after it. The number is read up to the next space, so "K13
        // P11 " gives 11.
        const std::string k = std::string("K") + category + " P";
        const size_t at = said.rfind(k);
        return at == std::string::npos ? -1 : std::stoi(said.substr(at + k.size()));
    }
};

TEST_F(LeaderboardCommentary, NothingWhileAPlayerIsStillOnTheHole)
{
    Field({-3, -1});
    Players[1].flags = 0;
    // A poll of the speech state would lower this count. Finding it still at 5 shows that the call
    // returned before it waited for earlier speech.
    CommentaryForTest.busyPolls = 5;
    PlayLeaderboardCommentary();
    EXPECT_EQ(Said(), "");
    EXPECT_EQ(CommentaryForTest.busyPolls, 5) << "no wait";
}

TEST_F(LeaderboardCommentary, TheLeaderAndTheRoundsNumbers)
{
    // Phrases are drawn freely here, so a row lists the whole set its situation allows. The last
    // three rows share the same scores: a lead of five gets one set in a championship or in round
    // 4 and another in a plain first round.
    struct Case {
        const char* what;
        std::vector<int> scores;
        int holes, round, championship;
        const char* category;
        std::initializer_list<int> phrases;
    } cases[] = {
        {"a tie at the top", {-2, -2, 1}, 18, 1, 0, "13", {11}},
        {"a lead of two on the course", {-5, -3, 1}, 10, 1, 0, "13", {13}},
        {"a lead of nine", {-9, 0, 1}, 10, 1, 0, "13", {17}},
        {"everybody over par", {1, 3, 4, 5}, 18, 1, 0, "27", {22, 23, 25, 26, 27, 28, 29, 30, 33, 34, 35, 36, 37, 39, 40, 41}},
        {"the field close together", {-1, 3, 3, 3}, 18, 1, 0, "27", {21, 38}},
        {"a close championship", {-5, -4, 3, 5}, 18, 1, 1, "27", {5, 6, 7, 12}},
        {"a clear championship", {-9, -4, 3, 5}, 18, 1, 1, "27", {0, 15, 16, 17, 18, 19}},
        {"a clear last round", {-9, -4, 3, 5}, 18, 4, 0, "27", {0, 15, 16, 17, 18, 19}},
        {"a clear plain round", {-9, -4, 3, 5}, 18, 1, 0, "27", {1, 2, 3, 4, 8, 9, 14}},
    };
    for (const auto& c : cases) {
        Restart();
        ChampionshipMode = static_cast<uint8_t>(c.championship);
        Field(c.scores, c.holes, c.round);
        PlayLeaderboardCommentary();
        const std::string said = Said();
        EXPECT_EQ(said.rfind("C0 K13 P", 0), 0u) << c.what << ": " << said;
        const int phrase = Closing(said, c.category);
        bool listed = false;
        for (int p : c.phrases)
            listed = listed || p == phrase;
        EXPECT_TRUE(listed) << c.what << ": " << said;
        // The leader is named in category 19 only after a closing phrase of category 13 above 11.
        // A lead of two gives 13 and a name; a tie gives 11 and none, as there is no single
        // leader.
        EXPECT_EQ(said.find("K19") != std::string::npos, std::string(c.category) == "13" && phrase > 11) << c.what;
    }
}

TEST_F(LeaderboardCommentary, TheCutFieldFromRoundThreeARoundZeroAndALongField)
{
    // Entries 2 and 3 hold better scores but have played just 5 holes. With a cut of 2 they must
    // be ignored in round 3, which leaves two players with 18 holes each and so brings the
    // category 27 remark.
    Field({-4, -2, -9, -9}, 18, 3);
    CompetitionState.CutCount = 2;
    CompetitionState.Leaderboard[2].holes = CompetitionState.Leaderboard[3].holes = 5;
    PlayLeaderboardCommentary();
    EXPECT_NE(Said().find("K27"), std::string::npos) << "only the two who made the cut count: " << Said();

    Restart();
    Field({-4, -2}, 18, 0);
    PlayLeaderboardCommentary();
    EXPECT_EQ(Said().find("K27"), std::string::npos) << "no round: no numbers";

    Restart();
    Field(std::vector<int>(FIELD_CAPACITY, 2), 18, 1);
    // One better score at the top avoids a tie, which would be answered from category 13. The
    // field size of 300 set next is larger than the board, so the count has to stop at the board's
    // end.
    CompetitionState.Leaderboard[0].score = 1;
    CompetitionState.FieldSize = 300;
    PlayLeaderboardCommentary();
    EXPECT_NE(Said().find("K27"), std::string::npos) << "the board's 64 entries";

    Restart();
    GameType = GameTypeMatchPlay;
    Field({-4, -2});
    CommentaryForTest.busyPolls = 2;
    PlayLeaderboardCommentary();
    EXPECT_EQ(Said().rfind("C0 K13 P", 0), 0u);
    // The search starts at 4 to pass over the opening "K13", which stands at position 3 after "C0
    // ".
    EXPECT_EQ(Said().find("K13", 4), std::string::npos) << "match play: the opening only";
    EXPECT_EQ(CommentaryForTest.busyPolls, 0) << "after the speech before";
}

// Each phrase and each poll of the speech state, in order.
std::string g_sequence;
// Only the phrase and poll callbacks are filled in. They are plain function pointers that cannot
// capture, so the text is gathered in a global. The poll returns 1, which ends a wait at once, so
// each wait leaves a single W.
const CommentaryObserver SEQUENCE = {
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    [](void*, int category, int phrase, int, int) {
        g_sequence += "K" + std::to_string(category) + ":" + std::to_string(phrase) + " ";
    },
    [](void*) {
        g_sequence += "W ";
        return 1;
    },
    nullptr,
};

TEST_F(EventCommentary, TheRoundEndsWithTwoRemarksEachWaitedFor)
{
    // The global keeps its text from one run to the next, so it is emptied before this observer
    // replaces the one from SetUp.
    g_sequence.clear();
    SetCommentaryObserver(&SEQUENCE);
    Script({3, 12});
    PlayEndOfRoundCommentary();
    // The W between the two phrases is the point of the test: the second remark may not start
    // until the first has been waited for.
    EXPECT_EQ(g_sequence, "K23:10 W K27:12 W ");
}

// Every phrase these remarks and the shot comments can say lies inside its category.
TEST(CommentaryPhrases, EveryPhraseTheTablesCanSayIsInItsCategory)
{
    // Phrases count from 0, so the highest one must be strictly below the category's count. A new
    // phrase above one of these numbers needs its row raised here, or the check no longer covers
    // it.
    struct Highest {
        int category, phrase;
    } highest[] = {
        {4, 9},   {6, 23},  {8, 19},  {12, 107}, {13, 17}, {14, 45}, {16, 53}, {17, 5},  {23, 14},
        {25, 68}, {26, 197}, {27, 41}, {31, 27},  {32, 9},  {34, 2},  {41, 20}, {42, 17},
    };
    for (const Highest& h : highest)
        EXPECT_LT(h.phrase, PhraseCount(h.category)) << "category " << h.category;
}

}  // namespace
