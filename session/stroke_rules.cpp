/*
 * Books each finished shot into the player's record, then decides whether the hole is over and who
 * plays next, and after the hole scores it and closes the round. A stroke runs from RecordStroke
 * through the booking to AfterStroke, which branches by game type into a stroke-play and a match
 * path; a gimme sends one more stroke down the same road from inside those paths. EndOfHoleScoring
 * must follow a finished hole before FinishRound, because the latter reads the winner and the
 * playoff state the former leaves. The steps share Players, CurrentPlayer, HoleWinner and the
 * skins pot, and deciding a match hole changes scores and money, so a hole must be decided once.
 * Panels, menus and competition steps are reached through a replaceable call table.
 */
#include "session/stroke_rules.h"

#include <utility>

#include "ingame_ui/flow/hole_results.h"
#include "ingame_ui/flow/panel_runs.h"
#include "ingame_ui/flow/post_shot_menu.h"
#include "session/competition/competition_state.h"
#include "session/competition/cut_bracket_playoff.h"
#include "session/competition/field_simulation.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/rule_helpers.h"
#include "session/session_driver.h"
#include "session/competition/standings.h"
#include "session/target_stats.h"
#include "simulation/course/course_list.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/shot/play_shot.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"

// Where the current player's ball lay, and its distance to the pin, before the latest booked
// stroke. A gimme is booked as a stroke too, so it replaces them with the spot the real shot
// reached.
int32_t PreStrokeX = 0;
int32_t PreStrokeY = 0;
int32_t PreStrokeDistance = 0;
// A player's index, or -1 for halved or undecided. In pair games it is still a player, not a side
// number. EndOfHoleScoring turns it from the hole's winner into the game's once a match is over.
int8_t HoleWinner = -1;
uint8_t RoundFinished = 0;
// What the coming skin pays: the current SkinValue plus everything carried over from halved holes.
uint32_t SkinsPot = 0;
uint32_t LastSkinWon = 0;
// Rows go by NineSelection. Each holds the zero-based hole numbers at which a skin becomes worth
// two and then three times SkinBase.
const uint8_t SkinsValueHoles[3][2] = {{6, 12}, {3, 6}, {12, 15}};
// Latch for ApplyPlayoffRule, so the extra stroke is given once per hole; EndOfHoleScoring clears
// it for the next one.
uint8_t PlayoffHoleDecided = 0;

namespace {

// Filled by position: the order here must match the order of the members in StrokeRuleCalls.
const StrokeRuleCalls REAL_CALLS = {
    PostShotMenu,
    ShowStrokeHoleResult,
    RunScoreCardPanel,
    RunMatchResultPanel,
    RunLeaderboard,
    RunMatchBoard,
    TargetZoneHit,
    AdvanceFieldAfterHole,
    MakeCut,
    CheckStrokePlayoff,
    FinishBracketWithoutHumans,
    UpdateRoundStatistics,
    BuildLeaderboard,
    StartPlayoffHole,
};
StrokeRuleCalls g_calls = REAL_CALLS;

// Starting limit in ChooseNextPlayer: with nobody finished, or in stroke play, it leaves players
// in the running whatever their ordinary stroke count.
inline constexpr int32_t NO_LIMIT = 65535;
// Stands for the fewest strokes of those still out when nobody is, so that a finished score counts
// as final in DecideMatchHole.
inline constexpr int32_t NONE_PLAYING = 255;
inline constexpr int8_t HONOUR_HELD = 127;  // the largest tee order a byte holds

// What a stroke leaves: where the ball rests and how it got there.
struct StrokeOutcome {
    // Held wide here and cut to 16 bits when TakeStrokeFrom stores them.
    int32_t ballX, ballY;
    uint8_t lie;
    int32_t distance;    // to the pin, 1/256 yard
    int32_t shotLength;  // 1/256 yard
    bool outOfBounds;
    bool inWater;
    bool gimme;          // the counted-in stroke of a gimme
};

// Reads the simulation's globals as the shot left them, so it has to run before anything moves the
// ball again. The simulation's z becomes the record's Y.
StrokeOutcome OutcomeOfTheShot()
{
    return {TheBallPosition.x, TheBallPosition.z, AfterShotLieState, PinDistance256,
            TheTrajectory.shotLength, ShotOutOfBounds != 0, BallInWater != 0, false};
}

// A gimme is one more stroke and nothing else: the ball stays at the pin.
StrokeOutcome OutcomeOfAGimme(const PlayerRecord& player)
{
    // The zero distance is what makes Holed true, and with it BookStroke finishes the player on an
    // ordinary course. Both penalty flags are false, so exactly one stroke is added.
    return {player.ballX, player.ballY, player.lie, 0, 0, false, false, true};
}

// Holds PlayerCount within 0..MAX_PLAYERS, so loops over Players stay inside the array whatever
// the count says.
int Count()
{
    if (PlayerCount < 0)
        return 0;
    return PlayerCount > MAX_PLAYERS ? MAX_PLAYERS : PlayerCount;
}

// The hole state is a field of several bits, so it is masked and compared as a whole; the other
// flags play no part.
bool Finished(const PlayerRecord& player)
{
    return (player.flags & PLAYER_HOLE_STATE_MASK) == PLAYER_FINISHED;
}

void MarkFinished(PlayerRecord& player)
{
    player.flags = static_cast<uint8_t>((player.flags & ~PLAYER_HOLE_STATE_MASK) | PLAYER_FINISHED);
}

// Not the same as Finished: a player closed out of a skin or beaten on a decided hole is finished
// with the ball still away from the pin.
bool Holed(const PlayerRecord& player)
{
    return player.distance <= 0;
}

// A golfer index past the roster falls back to entry 0, so callers may write through the reference
// without a check of their own.
GolferProfile& GolferOf(const PlayerRecord& player)
{
    return GolferRoster[player.golfer < ROSTER_SIZE ? player.golfer : 0];
}

bool InCompetition()
{
    return TourMode || ChampionshipMode;
}

bool OnTargetCourse()
{
    return CurrentCourse && CurrentCourse->kind == COURSE_KIND_TARGET;
}

bool OnPracticeCourse()
{
    return CurrentCourse && CurrentCourse->kind == COURSE_KIND_PRACTICE;
}

// Also true on the extra holes of a plain halved game, not just in competitions, as long as
// PlayoffHoles is non-zero.
bool InPlayoff()
{
    return CompetitionState.PlayoffHoles != 0;
}

bool FrontNineRound()
{
    return NineSelection == 1;
}

// Players 0 and 1 form side A, 2 and 3 side B; a side's score is kept in its first player's
// record.
bool PairGame()
{
    return GameType == GameTypeFourball || GameType == GameTypeFoursomes;
}

bool TourMatchPlay()
{
    return TourMode && GameType == GameTypeMatchPlay;
}

// Without a hole slot par is 0, and a score to par is then the plain stroke count.
int HolePar()
{
    return CurrentHoleSlot ? CurrentHoleSlot->par : 0;
}

// A number outside the field falls back to pair 0, which keeps the entries 2 * pair and 2 * pair +
// 1 within FIELD_CAPACITY.
int PlayingPair()
{
    const int pair = CompetitionState.PlayingPair;
    return (pair >= 0 && pair < FIELD_CAPACITY / 2) ? pair : 0;
}

void TakeStrokeFrom(PlayerRecord& player, const StrokeOutcome& outcome)
{
    player.ballX = static_cast<int16_t>(outcome.ballX);
    player.ballY = static_cast<int16_t>(outcome.ballY);
    player.lie = outcome.lie;
    // Must come before the new distance is stored, or both would hold the new one.
    player.previousDistance = player.distance;
    player.distance = outcome.distance;
    player.lastShotLength = outcome.shotLength;
}

// Partners play one ball, so both records are kept alike. c & 2 finds the side's first player: 0
// and 1 give 0, 2 and 3 give 2.
void BookFoursomesStroke(int c, const StrokeOutcome& outcome)
{
    PlayerRecord& first = Players[c & 2];
    PlayerRecord& partner = Players[(c & 2) + 1];
    first.strokes += 1;
    // One penalty stroke in all, even if the shot is marked both out of bounds and in water.
    if (outcome.outOfBounds || outcome.inWater)
        first.strokes += 1;
    partner.strokes = first.strokes;
    TakeStrokeFrom(first, outcome);
    TakeStrokeFrom(partner, outcome);
    // The further waypoint of the two wins, so the partner who lagged behind catches up and
    // neither goes back.
    const int16_t waypoint = first.waypointIndex > partner.waypointIndex ? first.waypointIndex : partner.waypointIndex;
    first.waypointIndex = waypoint;
    partner.waypointIndex = waypoint;
    for (int side = 0; side < MAX_PLAYERS; side += 2) {
        if (Holed(Players[side]) || Holed(Players[side + 1])) {
            MarkFinished(Players[side]);
            MarkFinished(Players[side + 1]);
        }
    }
}

// Each bag slot owns three counters in a row: the slot two past FIRST_BAG_SLOT uses indexes 6 to
// 8, and the zone that was hit picks one of them. Any zone other than 1 or 2 counts as a miss.
void CountTargetShot(int c, const StrokeOutcome& outcome)
{
    const int slot = Players[c].clubSlot;
    TargetStats* stats = TargetStatsOfPlayer(c);
    // A slot from a saved game or a peer, or a failed allocation, writes nothing.
    if (!stats || slot < FIRST_BAG_SLOT || slot >= CLUB_AREA_SLOTS)
        return;
    int counter = TARGET_COUNTER_MISS;
    const int zone = g_calls.targetZoneHit(outcome.ballX, outcome.ballY);
    if (zone == 1)
        counter = TARGET_COUNTER_ZONE1;
    else if (zone == 2)
        counter = TARGET_COUNTER_ZONE2;
    uint8_t& value = stats->counters[(3 * (slot - FIRST_BAG_SLOT)) + counter];
    value = static_cast<uint8_t>(value + 1);
}

void BookStroke(int c, const StrokeOutcome& outcome)
{
    PlayerRecord& player = Players[c];
    const bool target = OnTargetCourse();
    // On a target course a ball out of bounds costs nothing extra, but one in water still does.
    if (outcome.inWater || (outcome.outOfBounds && !target))
        player.strokes += 1;
    player.strokes += 1;
    TakeStrokeFrom(player, outcome);
    if (target) {
        if (!outcome.gimme)
            CountTargetShot(c, outcome);
        // A target course ends by strokes taken, not by holing. Penalties count too: with
        // targetShots at 5, a water ball after 4 strokes makes 6 and finishes the player.
        if (GameOptions.targetShots <= player.strokes)
            MarkFinished(player);
    } else if (Holed(player)) {
        MarkFinished(player);
    }
}

// Skins: whoever has already taken as many strokes as the player who holed can no
// longer win the skin.
void CloseOutSkins(int c)
{
    const int32_t strokes = Players[c].strokes;
    for (int i = 0; i < Count(); ++i) {
        PlayerRecord& player = Players[i];
        if (i != c && !Finished(player) && player.strokes >= strokes) {
            // The extra stroke breaks the tie. If one player holes in 4, another still out on 4
            // goes to 5 and is finished; left at 4 he would count as an equal best and halve the
            // hole. A player on 3 stays in, since holing next would match the 4.
            player.strokes += 1;
            MarkFinished(player);
        }
    }
}

void ExchangeLeaders()
{
    std::swap(CompetitionState.Leaderboard[0], CompetitionState.Leaderboard[1]);
}

// The two players of a playoff: the one who can no longer win gets an extra stroke, and
// the winner leads. The first stroke that settles the hole does so; later ones do not.
void ApplyPlayoffRule()
{
    // Strokes booked after the settling one must not add another penalty or exchange the leaders
    // back.
    if (PlayoffHoleDecided)
        return;
    PlayerRecord& zero = Players[0];
    PlayerRecord& one = Players[1];
    const bool zeroDone = Finished(zero);
    const bool oneDone = Finished(one);
    if (zeroDone && !oneDone) {
        // A player still out needs at least one more stroke, so equal strokes already lose. With
        // player 0 down in 4, player 1 on 4 becomes 5 and the hole is settled; on 3 the playoff
        // waits for the next stroke.
        if (one.strokes >= zero.strokes) {
            one.strokes += 1;
            PlayoffHoleDecided = 1;
        }
    } else if (zeroDone && oneDone) {
        // Only a win by player 1 needs work here. If player 0 has fewer the order already stands,
        // and equal strokes leave the hole halved.
        if (one.strokes < zero.strokes) {
            zero.strokes += 1;
            ExchangeLeaders();
            PlayoffHoleDecided = 1;
        }
    } else if (oneDone && !zeroDone) {
        if (zero.strokes >= one.strokes) {
            zero.strokes += 1;
            ExchangeLeaders();
            PlayoffHoleDecided = 1;
        }
    }
}

// Books the stroke, applies the rules that close players out, and then lets AfterStroke decide.
// That order matters because AfterStroke goes by the finished flags and stroke counts set before
// it. Returns 1 when the hole is over; with CurrentPlayer out of range nothing is written and the
// result is 0.
int RecordStrokeWith(const StrokeOutcome& outcome)
{
    const int c = CurrentPlayer;
    if (c < 0 || c >= MAX_PLAYERS)
        return 0;
    PreStrokeX = Players[c].ballX;
    PreStrokeY = Players[c].ballY;
    PreStrokeDistance = Players[c].distance;

    if (GameType == GameTypeFoursomes)
        BookFoursomesStroke(c, outcome);
    else
        BookStroke(c, outcome);

    if (GameType == GameTypeSkins && Finished(Players[c]))
        CloseOutSkins(c);
    if (InPlayoff())
        ApplyPlayoffRule();
    return AfterStroke();
}

// Re-enters RecordStrokeWith from inside the after-stroke steps, so the caller must use its result
// and not go on to choose a player itself.
int RecordGimmeStroke()
{
    const int c = CurrentPlayer;
    if (c < 0 || c >= MAX_PLAYERS)
        return 0;
    return RecordStrokeWith(OutcomeOfAGimme(Players[c]));
}

// Shows the result to a player who has finished, or the menu to one who has not, then looks for
// the end of the hole. Returns 1 once everyone is finished.
int AfterStrokeStrokePlay(int c)
{
    if (Finished(Players[c])) {
        if (OnTargetCourse())
            g_calls.runScoreCardPanel();
        else
            g_calls.showStrokeHoleResult();
    } else if (GimmeState != GIMME_TAKEN && g_calls.postShotMenu() == 1) {
        // The gimme's stroke runs these steps itself with the player holed; running
        // them again would only repeat them.
        return RecordGimmeStroke();
    }
    // Put back so that the next stroke opens the menu again; left as taken, the menu would be
    // skipped.
    if (GimmeState == GIMME_TAKEN)
        GimmeState = GIMME_ON;

    int best = -1;
    int32_t fewest = 0;
    bool anyFinished = false;
    bool allFinished = true;
    for (int i = 0; i < Count(); ++i) {
        const PlayerRecord& player = Players[i];
        if (!Finished(player)) {
            allFinished = false;
            continue;
        }
        if (!anyFinished || player.strokes < fewest) {
            anyFinished = true;
            best = i;
            fewest = player.strokes;
        } else if (player.strokes == fewest) {
            // A tie clears the leader but keeps the fewest count: 4, 4, 5 ends with -1, while 4,
            // 4, 3 ends with the third player.
            best = -1;
        }
    }
    if (allFinished) {
        SetHonour(best);
        return 1;
    }
    // A rehit or mulligan keeps CurrentPlayer where it is.
    if (!ShotReplayPending)
        ChooseNextPlayer();
    return 0;
}

// The match path tries to decide the hole before the menu if the player's side is done, and after
// it otherwise. DecideMatchHole books the win itself, so each path returns as soon as it reports
// 1.
int AfterStrokeMatch(int c)
{
    bool settledFirst;
    if (PairGame())
        settledFirst = Finished(Players[c & 2]) && Finished(Players[(c & 2) + 1]);
    else
        settledFirst = Finished(Players[c]);
    if (settledFirst && DecideMatchHole() == 1) {
        (void)g_calls.postShotMenu();
        // After a halved hole HoleWinner is -1 and SetHonour leaves the tee order as it was.
        SetHonour(HoleWinner);
        return 1;
    }
    if (GimmeState != GIMME_TAKEN) {
        if (g_calls.postShotMenu() == 1) {
            // The gimme's stroke chooses the next player itself; a second choice would
            // switch a foursomes side's partner back. It decides the hole only when c's
            // side is finished: a fourball partner still out leaves the decision here.
            if (RecordGimmeStroke() == 1 || DecideMatchHole() == 1) {
                SetHonour(HoleWinner);
                return 1;
            }
            return 0;
        }
        // A hole can be lost without holing out: if the opponent is down in 4 and this player now
        // lies 4 and is still out, it is over. The check waits for the menu because a gimme there
        // may still add the holing stroke.
        if (DecideMatchHole() == 1) {
            SetHonour(HoleWinner);
            return 1;
        }
    } else {
        (void)g_calls.postShotMenu();
    }
    if (GimmeState == GIMME_TAKEN)
        GimmeState = GIMME_ON;
    if (!ShotReplayPending)
        ChooseNextPlayer();
    return 0;
}

// The side farther from the pin plays, and within it the partner of whoever played last for it.
// Partners share a distance, so records 0 and 2 stand for their sides. With player 2 having just
// played, side A farther away and SideALast at 0, the turn goes to player 1. Each call moves the
// alternation on, so it must run once per stroke.
void ChooseFoursomesPlayer(int c)
{
    if (Players[0].distance > Players[2].distance) {
        if (c == 2 || c == 3)
            SideBLast = static_cast<uint8_t>(c);
        if (SideALast == 0) {
            CurrentPlayer = 1;
            SideALast = 1;
        } else {
            CurrentPlayer = 0;
            SideALast = 0;
        }
        return;
    }
    // Side B plays on equal distances too.
    if (c == 0 || c == 1)
        SideALast = static_cast<uint8_t>(c);
    if (SideBLast == 2) {
        CurrentPlayer = 3;
        SideBLast = 3;
    } else {
        CurrentPlayer = 2;
        SideBLast = 2;
    }
}

// Books the hole for player w. Everybody is marked finished, even those still out, which lets the
// same decision be read from the records later. Running it twice for one hole would count the win
// twice.
void DecideWinner(int w)
{
    CurrentPlayer = static_cast<int16_t>(w);
    for (int i = 0; i < Count(); ++i)
        MarkFinished(Players[i]);
    if (PairGame()) {
        if (w < 2) {
            Players[0].score = static_cast<int16_t>(Players[0].score + 1);
            SideALast = static_cast<uint8_t>(w);
        } else {
            Players[2].score = static_cast<int16_t>(Players[2].score + 1);
            SideBLast = static_cast<uint8_t>(w);
        }
    } else if (GameType == GameTypeSkins) {
        Players[w].skinsMoney = static_cast<int32_t>(static_cast<uint32_t>(Players[w].skinsMoney) + SkinsPot);
        // The amount is kept before the pot starts afresh with a single skin at the current value.
        LastSkinWon = SkinsPot;
        SkinsPot = GameOptions.SkinValue;
    } else {
        Players[w].score = static_cast<int16_t>(Players[w].score + 1);
    }
    HoleWinner = static_cast<int8_t>(w);
}

bool LastHoleOfRound()
{
    return HoleNumber == 17 || (FrontNineRound() && HoleNumber == 8);
}

// Writes no winner: HoleWinner is already -1 from DecideMatchHole. With a pot and a skin value of
// 100 each, the next hole is played for 200.
void HalveHole()
{
    // A halved skin is carried over, except on the round's last hole.
    if (GameType == GameTypeSkins && !InPlayoff() && !LastHoleOfRound())
        SkinsPot += GameOptions.SkinValue;
}

// Foursomes: the first finished side that has taken no more strokes than the other wins.
int DecideFoursomesHole()
{
    const int c = CurrentPlayer;
    for (int i = 0; i < Count(); ++i) {
        if (!Finished(Players[i]))
            continue;
        const int32_t a = Players[0].strokes;
        const int32_t b = Players[2].strokes;
        int winningSide = -1;
        // Side A is examined first, so a full tie is caught here before side B could claim it.
        // Equal strokes with side B still out are a win for side A.
        if (i < 2 && a <= b) {
            if (Finished(Players[0]) && Finished(Players[2]) && a == b) {
                HalveHole();
                return 1;
            }
            winningSide = 0;
        } else if (i >= 2 && a >= b) {
            winningSide = 2;
        }
        if (winningSide >= 0) {
            // The win goes to the player who has just played if he is on the winning side,
            // otherwise to that side's first finished player. DecideWinner then stores him as the
            // one who played last for the side.
            DecideWinner((c & 2) == winningSide ? c : i);
            return 1;
        }
    }
    return 0;
}

int SideOf(int player)
{
    return player & 2;
}

}  // namespace

int RecordStroke()
{
    return RecordStrokeWith(OutcomeOfTheShot());
}

// Picks the path by game type and returns 1 when the hole is over. An unknown game type or a
// player out of range gives 0 and changes nothing.
int AfterStroke()
{
    const int c = CurrentPlayer;
    if (c < 0 || c >= MAX_PLAYERS)
        return 0;
    switch (GameType) {
    case GameTypePractice:
    case GameTypeStrokePlay:
        return AfterStrokeStrokePlay(c);
    case GameTypeMatchPlay:
    case GameTypeSkins:
    case GameTypeFourball:
    case GameTypeFoursomes:
        return AfterStrokeMatch(c);
    default:
        return 0;
    }
}

// Tries the rules in a fixed order: a lone player, the rotation of a target course, foursomes
// alternation, those yet to tee off, and last the ball farthest from the pin.
void ChooseNextPlayer()
{
    const int count = Count();
    if (count == 1) {
        CurrentPlayer = 0;
        return;
    }
    if (count == 0)
        return;
    if (OnTargetCourse()) {
        // A plain rotation that does not look at who is finished: with three players, 2 is
        // followed by 0.
        CurrentPlayer = static_cast<int16_t>((CurrentPlayer + 1) % count);
        if (CurrentPlayer < 0)
            CurrentPlayer = 0;
        return;
    }
    if (GameType == GameTypeFoursomes) {
        ChooseFoursomesPlayer(CurrentPlayer);
        return;
    }

    // No strokes means the player has not teed off. The lowest tee order goes first, and equal
    // orders keep the lower index.
    int onTee = -1;
    for (int i = 0; i < count; ++i) {
        if (Players[i].strokes != 0)
            continue;
        if (onTee == -1 || GolferOf(Players[i]).teeOrder < GolferOf(Players[onTee]).teeOrder)
            onTee = i;
    }
    if (onTee != -1) {
        CurrentPlayer = static_cast<int16_t>(onTee);
        return;
    }

    // In these games a player who has already used as many strokes as the best finished score
    // cannot match it. If a fourball partner is down in 4, the other is passed over once he lies
    // 4.
    int32_t limit = NO_LIMIT;
    if (GameType == GameTypeMatchPlay || GameType == GameTypeSkins || GameType == GameTypeFourball) {
        for (int i = 0; i < count; ++i) {
            if (Finished(Players[i]) && Players[i].strokes < limit)
                limit = Players[i].strokes;
        }
    }
    int farthest = -1;
    for (int i = 0; i < count; ++i) {
        const PlayerRecord& player = Players[i];
        if (Finished(player) || player.strokes >= limit)
            continue;
        // On equal distances the later player in the list is taken.
        if (farthest == -1 || player.distance >= Players[farthest].distance)
            farthest = i;
    }
    // With nobody left to play, CurrentPlayer stays as it was.
    if (farthest != -1)
        CurrentPlayer = static_cast<int16_t>(farthest);
}

namespace {

// What the rules' steps write: saved before a look at what they would decide, put back after.
struct RulesState {
    PlayerRecord players[MAX_PLAYERS];
    int16_t currentPlayer;
    uint8_t sideALast;
    uint8_t sideBLast;
    int8_t holeWinner;
    uint32_t skinsPot;
    uint32_t lastSkinWon;
};

// Covers all that DecideMatchHole and ChooseNextPlayer write. If either comes to change another
// global, it has to be added here, or a mere look ahead would alter the game.
RulesState SaveRulesState()
{
    RulesState state{};
    for (int i = 0; i < MAX_PLAYERS; ++i)
        state.players[i] = Players[i];
    state.currentPlayer = CurrentPlayer;
    state.sideALast = SideALast;
    state.sideBLast = SideBLast;
    state.holeWinner = HoleWinner;
    state.skinsPot = SkinsPot;
    state.lastSkinWon = LastSkinWon;
    return state;
}

void RestoreRulesState(const RulesState& state)
{
    for (int i = 0; i < MAX_PLAYERS; ++i)
        Players[i] = state.players[i];
    CurrentPlayer = state.currentPlayer;
    SideALast = state.sideALast;
    SideBLast = state.sideBLast;
    HoleWinner = state.holeWinner;
    SkinsPot = state.skinsPot;
    LastSkinWon = state.lastSkinWon;
}

}  // namespace

// Answers whether the hole is over from the records alone, with no panel, menu or lasting change.
int HoleOverOnRecords()
{
    switch (GameType) {
    case GameTypePractice:
    case GameTypeStrokePlay:
        for (int i = 0; i < Count(); ++i)
            if (!Finished(Players[i]))
                return 0;
        return 1;
    case GameTypeMatchPlay:
    case GameTypeSkins:
    case GameTypeFourball:
    case GameTypeFoursomes: {
        // A decided hole leaves its records so that the decision comes out again: the
        // winner's strokes are still the fewest, and everyone is finished.
        const RulesState saved = SaveRulesState();
        // Run for its answer only: it may add to a score or pay out the pot, and the restore below
        // takes that back.
        const int over = DecideMatchHole();
        RestoreRulesState(saved);
        return over;
    }
    default:
        return 0;
    }
}

// Tells who would follow shooter without moving the game on. sideA and sideB go in as the last
// players of each side and come back updated, so a caller can carry them from stroke to stroke; on
// a replay they stay unchanged.
int NextPlayerOnRecords(int shooter, bool replay, uint8_t& sideA, uint8_t& sideB)
{
    if (replay)
        return shooter;
    const RulesState saved = SaveRulesState();
    CurrentPlayer = static_cast<int16_t>(shooter);
    SideALast = sideA;
    SideBLast = sideB;
    ChooseNextPlayer();
    const int next = CurrentPlayer;
    // Read before the restore, which puts the session's own values back.
    sideA = SideALast;
    sideB = SideBLast;
    RestoreRulesState(saved);
    return next;
}

// Returns 1 when the hole is won or halved, with HoleWinner telling which, and 0 while it is open.
// A win is booked through DecideWinner at once, so callers that just want to look must save and
// restore the state.
int DecideMatchHole()
{
    HoleWinner = -1;
    const int count = Count();
    bool anyFinished = false;
    for (int i = 0; i < count; ++i)
        anyFinished = anyFinished || Finished(Players[i]);
    if (!anyFinished)
        return 0;

    if (GameType == GameTypeFoursomes)
        return DecideFoursomesHole();

    int32_t best = -1;
    int32_t unfinished = NONE_PLAYING;
    for (int i = 0; i < count; ++i) {
        const PlayerRecord& player = Players[i];
        if (Finished(player)) {
            if (best == -1 || player.strokes < best)
                best = player.strokes;
        } else if (player.strokes < unfinished) {
            unfinished = player.strokes;
        }
    }
    // Someone still out with fewer strokes can at least draw level. Best 5 against a player lying
    // 4 stays open, since he may hole for 5; best 4 against one lying 4 is over.
    if (best > unfinished)
        return 0;

    int first = -1;
    int matching = 0;
    bool sideA = false, sideB = false;
    for (int i = 0; i < count; ++i) {
        if (!Finished(Players[i]) || Players[i].strokes != best)
            continue;
        if (first == -1)
            first = i;
        ++matching;
        if (SideOf(i) == 0)
            sideA = true;
        else
            sideB = true;
    }
    // Partners who tie do not halve a fourball. Strokes of 4, 4, 5 and 6 give two matching scores,
    // both on side A, and player 0 is credited.
    if (matching == 1 || (GameType == GameTypeFourball && !(sideA && sideB))) {
        DecideWinner(first);
        return 1;
    }
    HalveHole();
    return 1;
}

// Sets the order for the next tee. Stroke play and practice rank everybody by strokes; the match
// games put the winner first and need a valid player for it, so a halved hole changes nothing.
void SetHonour(int winner)
{
    const int count = Count();
    if (GameType == GameTypePractice || GameType == GameTypeStrokePlay) {
        int order[MAX_PLAYERS];
        for (int i = 0; i < count; ++i)
            order[i] = i;
        for (int pass = 0; pass < count; ++pass) {
            for (int j = 0; j + 1 < count; ++j) {
                const PlayerRecord& earlier = Players[order[j]];
                const PlayerRecord& later = Players[order[j + 1]];
                const bool fewer = later.strokes < earlier.strokes;
                // Equal strokes keep the earlier honour. Strokes 5, 4, 4 with tee orders 0, 1, 2
                // give players 1, 2, 0.
                const bool tieAhead = later.strokes == earlier.strokes &&
                                      GolferOf(later).teeOrder < GolferOf(earlier).teeOrder;
                if (fewer || tieAhead)
                    std::swap(order[j], order[j + 1]);
            }
        }
        // Written after the sort is complete, because the sort still compares the old orders.
        for (int k = 0; k < count; ++k)
            GolferOf(Players[order[k]]).teeOrder = static_cast<int8_t>(k);
        return;
    }
    if (winner < 0 || winner >= count)
        return;
    for (int i = 0; i < count; ++i) {
        const PlayerRecord& player = Players[i];
        int32_t order;
        if (i == winner)
            order = 0;
        else if (Holed(player))
            order = player.strokes;
        else
            order = player.strokes + 63;
        // A byte would turn a long hole into the honour: the order is held at the top.
        if (order > HONOUR_HELD)
            order = HONOUR_HELD;
        if (order < 0)
            order = 0;
        GolferOf(player).teeOrder = static_cast<int8_t>(order);
    }
    // Written last, so the winner keeps the honour even if another player shares the same roster
    // entry.
    GolferOf(Players[winner]).teeOrder = 0;
}

// The first hole belongs to player 0. Later the lowest tee order below 4 starts, the lower index
// on a tie; if none is that low, player 0 starts.
int FirstPlayerOnTee()
{
    if (HoleNumber == 0)
        return 0;
    int first = 0;
    int lowest = 4;
    for (int i = 0; i < Count(); ++i) {
        const int order = GolferOf(Players[i]).teeOrder;
        if (order < lowest) {
            lowest = order;
            first = i;
        }
    }
    return first;
}

namespace {

// A hole in one on a par three or four is counted as that alone, not as an eagle or albatross too.
// Everything from two over par upwards goes to the double bogeys.
void CountHoleStatistics(GolferProfile& golfer, int32_t strokes, int32_t toPar)
{
    if (strokes == 1)
        golfer.holesInOne++;
    switch (toPar) {
    case 0: golfer.pars++; break;
    case 1: golfer.bogeys++; break;
    case -1: golfer.birdies++; break;
    case -2:
        if (strokes != 1)
            golfer.eagles++;
        break;
    case -3:
        if (strokes != 1)
            golfer.albatrosses++;
        break;
    default:
        if (toPar >= 2)
            golfer.doubleBogeys++;
        break;
    }
}

void ScoreStrokePlayHole()
{
    const int par = HolePar();
    for (int i = 0; i < Count(); ++i) {
        PlayerRecord& player = Players[i];
        GolferProfile& golfer = GolferOf(player);
        if (HoleNumber < HOLE_COUNT)
            golfer.holeScores[HoleNumber] = static_cast<uint8_t>(player.strokes);
        const int32_t toPar = player.strokes - par;
        // The score is a running total to par: a 5 on a par four turns -2 into -1.
        player.score = static_cast<int16_t>(player.score + toPar);
        if (InCompetition())
            CountHoleStatistics(golfer, player.strokes, toPar);
    }
}

// A pair's match result; null for a pair number (from a saved game) past the
// knock-out field's pairs, so that nothing is written beyond them.
int16_t* MatchResultsOf(int pair)
{
    constexpr int pairs = sizeof(CompetitionState.MatchResults) / sizeof(CompetitionState.MatchResults[0]);
    return pair < pairs ? CompetitionState.MatchResults[pair] : nullptr;
}

// Here a golfer's holeScores hold 1 for a hole won and 0 otherwise, not strokes. The score is
// summed afresh from them each time.
void ScoreTourMatchHole()
{
    const int pair = PlayingPair();
    for (int side = 0; side < 2; ++side) {
        GolferProfile& golfer = GolferOf(Players[side]);
        if (HoleNumber < HOLE_COUNT)
            golfer.holeScores[HoleNumber] = (HoleWinner == side) ? 1 : 0;
        int won = 0;
        for (uint8_t hole : golfer.holeScores)
            won += hole;
        Players[side].score = static_cast<int16_t>(won);
    }
    const int lead = Players[0].score - Players[1].score;
    // HoleNumber has not moved on yet, so this is what remains after the hole just played. On
    // index 15 two are left, and a lead of 3 ends the match.
    const int left = 17 - HoleNumber;
    int winner = -1;
    if (lead > left)
        winner = 0;
    else if (-lead > left)
        winner = 1;
    if (winner < 0)
        return;
    // Marks both entries as having played the full round, which is how EndTourMatchHole sees that
    // the match is finished.
    CompetitionState.Field[2 * pair].holes = HOLE_COUNT;
    CompetitionState.Field[(2 * pair) + 1].holes = HOLE_COUNT;
    if (int16_t* results = MatchResultsOf(pair))
        results[winner] = static_cast<int16_t>(HoleNumber + 1);
    g_calls.runMatchResultPanel(winner);
}

// Does nothing more than advance the field until the pair's holes reach HOLE_COUNT. Then the match
// either goes to an extra hole or is closed. An extra hole advances the field only when it settles
// the match.
void EndTourMatchHole(bool playoffHole)
{
    const int pair = PlayingPair();
    FieldEntry& a = CompetitionState.Field[2 * pair];
    const FieldEntry& b = CompetitionState.Field[(2 * pair) + 1];
    bool advance = !playoffHole;
    if (a.holes == HOLE_COUNT) {
        int16_t* results = MatchResultsOf(pair);
        const bool holeWon = HoleWinner == 0 || HoleWinner == 1;
        // A match squared on the eighteenth goes to extra holes; the first one won decides it.
        if (results && playoffHole && holeWon && results[0] == 0 && results[1] == 0)
            results[HoleWinner] = HOLE_COUNT;
        // An extra hole is won against a ball not yet holed too, so equal strokes on it
        // do not mean a halved hole: its winner, not the field scores, ends the match.
        const bool anotherHole = playoffHole ? !holeWon : a.score == b.score;
        if (anotherHole) {
            g_calls.startPlayoffHole();
        } else {
            CompetitionState.PlayoffHoles = 0;
            // The decided match hands on to the field as its eighteenth would have, so
            // the round ends instead of playing the extra hole again as a hole of the 18.
            advance = true;
        }
    }
    if (advance)
        g_calls.advanceFieldAfterHole();
}

// Expects HoleNumber to be the coming hole already. The pot holds one skin at the old value, which
// is exchanged for the new one: a pot of 200 with value 100 and base 100 becomes 300 when skins
// double.
void RaiseSkinValue()
{
    if (NineSelection > 2)
        return;
    uint32_t value = GameOptions.SkinValue;
    if (HoleNumber == SkinsValueHoles[NineSelection][0])
        value = 2 * GameOptions.SkinBase;
    else if (HoleNumber == SkinsValueHoles[NineSelection][1])
        value = 3 * GameOptions.SkinBase;
    else
        return;
    // Money carried over stays in the pot.
    SkinsPot = (SkinsPot - GameOptions.SkinValue) + value;
    GameOptions.SkinValue = value;
}

// Runs after HoleNumber has moved on, so it equals the holes played: at 16, two of 18 are left and
// a lead of 3 ends the game. A pair game compares records 0 and 2, where the sides keep their
// scores.
void EndMatchEarly()
{
    const int other = GameType == GameTypeMatchPlay ? 1 : 2;
    const int lead = Players[0].score - Players[other].score;
    const int left = (FrontNineRound() ? 9 : 18) - HoleNumber;
    if (lead > left || -lead > left)
        RoundFinished = 1;
    // From here HoleWinner means the winner of the game. A level score leaves the -1 that
    // FinishRound takes as halved.
    if (RoundFinished && lead != 0)
        HoleWinner = static_cast<int8_t>(lead > 0 ? 0 : other);
}

}  // namespace

void EndOfHoleScoring()
{
    // Taken at the start, since the steps below can begin or end a playoff and the hole must be
    // scored as what it was.
    const bool playoffHole = InPlayoff();
    const bool competition = InCompetition();
    const int pair = PlayingPair();
    PlayoffHoleDecided = 0;

    if (!playoffHole) {
        if (competition) {
            for (int side = 0; side < 2; ++side) {
                FieldEntry& entry = CompetitionState.Field[(2 * pair) + side];
                // 0xFF marks an entry that has not started, so its first hole gives 1.
                entry.holes = entry.holes == 0xFF ? 1 : static_cast<uint8_t>(entry.holes + 1);
            }
        }
        if (GameType == GameTypeStrokePlay)
            ScoreStrokePlayHole();
        if (TourMatchPlay())
            ScoreTourMatchHole();
    }

    if (competition) {
        const int par = HolePar();
        for (int i = 0; i < 2 && i < Count(); ++i) {
            FieldEntry& entry = CompetitionState.Field[(2 * pair) + i];
            // On extra holes the players' own scores are left alone, so the strokes to par go
            // straight to the field entry. Otherwise the entry copies the score, which is why the
            // players must be scored first.
            if (playoffHole)
                entry.score = static_cast<int16_t>(entry.score + (Players[i].strokes - par));
            else
                entry.score = Players[i].score;
        }
        if (GameType == GameTypeStrokePlay) {
            g_calls.advanceFieldAfterHole();
            // Different strokes settle the playoff. The extra stroke from ApplyPlayoffRule is what
            // separates a player who holed in 4 from one left lying 4.
            if (InPlayoff() && Players[0].strokes != Players[1].strokes) {
                CompetitionState.PlayoffHoles = 0;
                CompetitionState.PlayoffDecided = 1;
            }
        }
        if (TourMatchPlay())
            EndTourMatchHole(playoffHole);
        return;
    }

    if (GameType != GameTypePractice && !OnPracticeCourse() && !OnTargetCourse()) {
        // Compared before HoleNumber is advanced; the skins value and the early end of a match
        // below both need the advanced number.
        const int lastHole = FrontNineRound() ? 8 : 17;
        if (HoleNumber >= lastHole || playoffHole)
            RoundFinished = 1;
        HoleNumber = static_cast<uint8_t>(HoleNumber + 1);
    }
    // Skins keep the winner of the last hole, because FinishRound uses it to see whether an extra
    // hole is needed. For match and pair games EndMatchEarly fills in the game's winner
    // afterwards.
    if (GameType != GameTypeSkins && RoundFinished)
        HoleWinner = -1;
    if (GameType == GameTypeSkins && !playoffHole)
        RaiseSkinValue();
    if (PairGame() || GameType == GameTypeMatchPlay)
        EndMatchEarly();
}

// HoleNumber has gone past the last hole once that hole is scored: 18 for a full round, 9 for the
// front nine. Playoffs, competitions, practice and target courses give 0.
int RoundPlayedOut()
{
    if (InCompetition() || InPlayoff() || GameType == GameTypePractice || OnPracticeCourse() || OnTargetCourse())
        return 0;
    return HoleNumber > (FrontNineRound() ? 8 : 17) ? 1 : 0;
}

// In a competition the stage decides whether the session ends, and SessionOver is returned. A
// plain game returns 1 when it is over, or 0 after starting an extra hole.
int FinishRound()
{
    RoundFinished = 0;
    const bool competition = InCompetition();
    const bool matchPlay = GameType == GameTypeMatchPlay;
    const bool strokePlay = GameType == GameTypeStrokePlay;

    if (!InPlayoff() && competition) {
        if (TourMatchPlay()) {
            g_calls.runMatchBoard(1);
        } else if (!CompetitionState.PlayoffDecided) {
            g_calls.buildLeaderboard();
            g_calls.runLeaderboard(1);
        }
        if (strokePlay && !CompetitionState.PlayoffDecided)
            g_calls.updateRoundStatistics();
    }

    if (competition) {
        if (matchPlay && InPlayoff())
            return 0;
        switch (CompetitionState.CompetitionStage) {
        case 5:
        case 3:
            if (CompetitionState.CompetitionStage == 5 && matchPlay)
                g_calls.finishBracketWithoutHumans();
            SessionOver = 1;
            break;
        case 4:
            if (matchPlay) {
                g_calls.finishBracketWithoutHumans();
            } else if (strokePlay) {
                g_calls.makeCut();
                // RoundFinished was cleared at the top, so it is set here only if a step since
                // then has set it.
                if (RoundFinished) {
                    g_calls.buildLeaderboard();
                    g_calls.runLeaderboard(1);
                }
            }
            SessionOver = 1;
            break;
        case 2:
            // The session goes on only if a playoff is under way once the check has run.
            SessionOver = 0;
            if (strokePlay && !CompetitionState.PlayoffDecided)
                g_calls.checkStrokePlayoff();
            if (!InPlayoff())
                SessionOver = 1;
            break;
        default:
            // Stages up to 1 leave SessionOver as it was, so the event continues if it was 0.
            if (CompetitionState.CompetitionStage <= 1)
                return SessionOver;
            break;
        }
        return SessionOver;
    }

    // Stroke play is absent on purpose of the rule: a tie there ends the game. The others need a
    // winner, and -1 with more than one player sends them to an extra hole.
    const bool halvedGame = (matchPlay || GameType == GameTypeSkins || PairGame()) && HoleWinner == -1 && PlayerCount > 1;
    if (halvedGame) {
        g_calls.startPlayoffHole();
        return 0;
    }
    SessionOver = 1;
    if (InPlayoff()) {
        CompetitionState.PlayoffDecided = 1;
        CompetitionState.PlayoffHoles = 0;
    }
    return 1;
}

// Hands out the live table: a replaced entry stays in force until ResetStrokeRules puts the real
// calls back.
StrokeRuleCalls& StrokeRuleCallsForTest()
{
    return g_calls;
}

// Also restores the call table, so a test has to install its replacements after this call.
void ResetStrokeRules()
{
    PreStrokeX = 0;
    PreStrokeY = 0;
    PreStrokeDistance = 0;
    HoleWinner = -1;
    RoundFinished = 0;
    SkinsPot = 0;
    LastSkinWon = 0;
    PlayoffHoleDecided = 0;
    g_calls = REAL_CALLS;
}
