#include "network/game_messages.h"

#include "ingame_ui/turn/in_game_options.h"
#include "media/commentary/commentary.h"
#include "media/commentary/shot_commentary.h"
#include "media/sound/effects.h"
#include "media/sound/sound_manager.h"
#include "network/message_log.h"
#include "network/message_refusal.h"
#include "network/net_dispatch.h"
#include "network/net_packets.h"
#include "network/net_wrapper.h"
#include "network/network.h"
#include "platform/core/little_endian.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/saves/record_checks.h"
#include "session/saves/round_block.h"
#include "session/session_driver.h"
#include "session/stroke_rules.h"
#include "simulation/course/course_list.h"
#include "simulation/course/terrain_query.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/golfers/walking_golfers.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/physics/launch.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/shot_search.h"
#include "simulation/physics/weather.h"
#include "simulation/shot/play_shot.h"
#include "simulation/shot/shot_player.h"
#include "simulation/physics/wind.h"
#include "simulation/swing/aiming.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t SIZES[GAME_MESSAGE_TYPE_COUNT] = {
    1, 1, 1, 2, 1, 13, 191, 3, 56, 1,   // 0..9
    1, 191, 50, SEAT_TABLE_SIZE, 5, 0, 0, 7, 3, 17,   // 10..19
    24, 1, 1, 1, 1, 5, 5, 23, 1, 1,     // 20..29
    1, 1, 1, 5, 5, 5, 5, 5, 5, 5,       // 30..39
    1, 6, 1, 9, 9, CHAT_MESSAGE_MAX_SIZE,  // 40..45
    5,                                      // 46, ours
};

constexpr int MESSAGE_MAX = 256;
constexpr int LAST_GOLFER = ROSTER_SIZE - 1;
constexpr int LAST_HOLE = 18;
constexpr int LAST_NINE = 3;
constexpr int LAST_IN_GAME_OPTION = 33;
constexpr int LAST_IDLE_GROUP = 28;
constexpr int LAST_IDLE_CLIP = 9;
constexpr int LAST_LIE = 2;
constexpr int LAST_SPIN_STATE = 2;
constexpr int LAST_WEATHER_OPTION = 2;
constexpr int LAST_PERIOD = 3;
constexpr int LAST_COMMENTATOR_OPTION = 3;
constexpr int LAST_MULLIGAN_OPTION = 5;
constexpr int LAST_TEXT_CHAR = 0x7E;
constexpr int FIRST_TEXT_CHAR = 0x20;

NetSendCounts g_sent{};
// The field a handler found out of range, for the refusal's log line.
const char* g_fault = nullptr;

int Fault(const char* field)
{
    g_fault = field;
    return -1;
}
std::vector<std::vector<uint8_t>> g_effectMessages;

int SessionPlayers()
{
    const int n = HumanPlayerCount + GameOptions.ComputerPlayerCount;
    return n < 0 ? 0 : (n > MAX_PLAYERS ? MAX_PLAYERS : n);
}

bool CanSend()
{
    return NetworkConnection && NetworkConnection->directPlay2 && LocalNetPlayer;
}

void Send(uint32_t to, const uint8_t* bytes, uint32_t size)
{
    if (!CanSend())
        return;
    if (to != 0 && !IsPlayerInSession(NetworkConnection, to))
        return;
    (void)NetSend(NetworkConnection, LocalNetPlayer->id, to, DPSEND_GUARANTEED, bytes, size);
}

void SendI32(uint8_t type, int32_t value, uint32_t to = 0)
{
    uint8_t m[5] = {type};
    WriteI32(m + 1, value);
    Send(to, m, sizeof m);
}

void SendSignalTo(uint8_t type, uint32_t to)
{
    const uint8_t m[1] = {type};
    Send(to, m, 1);
}

bool InRange(int value, int lo, int hi)
{
    return value >= lo && value <= hi;
}

// The golfer profile of the player's record, null when its golfer is out of range.
GolferProfile* GolferOf(int player)
{
    if (player < 0 || player >= MAX_PLAYERS || Players[player].golfer >= ROSTER_SIZE)
        return nullptr;
    return &GolferRoster[Players[player].golfer];
}

int CurrentIndex()
{
    return InRange(CurrentPlayer, 0, MAX_PLAYERS - 1) ? CurrentPlayer : 0;
}

void SendLocalPlayers()
{
    for (int p = 0; p < SessionPlayers(); ++p) {
        if (!IsPlayerLocal(p))
            continue;
        NetSendGolferProfile(Players[p].golfer);
        NetSendPlayerRecord(p);
    }
}

// The host's part of a join: the first free human slot goes to the joiner.
void AnswerJoin(uint32_t joiner)
{
    NetSendCourseQueries(joiner);
    for (int slot = 0; slot < HumanPlayerCount && slot < MAX_PLAYERS; ++slot) {
        PlayerRecord& record = Players[slot];
        if (!(record.flags & PLAYER_HUMAN) || (record.netFlags & NET_SLOT_TAKEN))
            continue;
        record.netFlags = static_cast<uint8_t>(record.netFlags | NET_SLOT_TAKEN);
        NetSendGameSetup(0);
        NoteSlotAssigned(slot, joiner);
        NetSendSeatTable(0);
        NetSendAssignSlot(slot, joiner);
        NetSendSignal(NETMSG_REQUEST_PLAYERS);
        SendLocalPlayers();
        return;
    }
    NetSendSignal(NETMSG_GAME_FULL);
}

void TakeSlot(int slot)
{
    if (slot != 0) {
        const uint16_t phrase = GolferRoster[DEFAULT_FIRST_CREATED_GOLFER + slot].namePhrase;
        Players[slot] = Players[0];
        GolferRoster[DEFAULT_FIRST_CREATED_GOLFER + slot] = GolferRoster[DEFAULT_FIRST_CREATED_GOLFER];
        GolferRoster[DEFAULT_FIRST_CREATED_GOLFER + slot].namePhrase = phrase;
        Players[0].golfer = DEFAULT_FIRST_CREATED_GOLFER;
        Players[0].netPlayer = nullptr;
        Players[0].netFlags = static_cast<uint8_t>(Players[0].netFlags & ~(NET_RECORD_PRESENT | NET_SLOT_TAKEN));
    }
    Players[slot].golfer = static_cast<uint8_t>(DEFAULT_FIRST_CREATED_GOLFER + slot);
    Players[slot].netPlayer = LocalNetPlayer;
    Players[slot].netFlags = static_cast<uint8_t>(Players[slot].netFlags | NET_RECORD_PRESENT | NET_SLOT_TAKEN);
    if (LocalNetPlayer) {
        const uint8_t data = static_cast<uint8_t>(slot);
        (void)SetPlayerData(LocalNetPlayer->id, &data, 1, DPSET_GUARANTEED);
    }
}

int16_t SignExtended(uint8_t byte)
{
    return static_cast<int16_t>(static_cast<int8_t>(byte));
}

bool ValidSlotGolferValue(int golfer)
{
    return InRange(golfer, 0, LAST_GOLFER) || golfer == EMPTY_SLOT;
}

// The option words of GAME_SETUP bytes 14..23, in order.
int16_t GameOptionsRecord::* const SETUP_OPTION_WORDS[] = {
    &GameOptionsRecord::proArcOption,   &GameOptionsRecord::gimmeOption,  &GameOptionsRecord::mulliganOption,
    &GameOptionsRecord::gridBits,       &GameOptionsRecord::mapOn,        &GameOptionsRecord::commentator,
    &GameOptionsRecord::gridContours,   &GameOptionsRecord::computerShotsShown, &GameOptionsRecord::targetShots,
    &GameOptionsRecord::practiceRepeats,
};
constexpr int SETUP_OPTIONS_OFFSET = 14;

// The range of each option word of GAME_SETUP, in SETUP_OPTION_WORDS' order; the pro arc
// takes any value (other than 0 and 1: the arc only).
struct OptionRange {
    int lo;
    int hi;
};
constexpr OptionRange SETUP_OPTION_RANGES[] = {
    {-128, 127}, {0, 1}, {0, LAST_MULLIGAN_OPTION}, {0, 3}, {0, 1}, {0, LAST_COMMENTATOR_OPTION}, {0, 1}, {0, 1},
    {0, 127},    {0, 127},
};
constexpr int SETUP_OPTION_COUNT = static_cast<int>(sizeof SETUP_OPTION_WORDS / sizeof SETUP_OPTION_WORDS[0]);
static_assert(sizeof SETUP_OPTION_RANGES / sizeof SETUP_OPTION_RANGES[0] == SETUP_OPTION_COUNT);

// The option words the turn's machine may change in play, as the in-game options do:
// pro arc, gimmes, grid lines, hole map and contours.
bool SharedSetupWord(int i)
{
    return i == 0 || i == 1 || i == 3 || i == 4 || i == 6;
}

bool SetupOptionsValid(const uint8_t* m)
{
    for (int i = 0; i < SETUP_OPTION_COUNT; ++i)
        if (!InRange(SignExtended(m[SETUP_OPTIONS_OFFSET + i]), SETUP_OPTION_RANGES[i].lo, SETUP_OPTION_RANGES[i].hi))
            return false;
    return true;
}

int ReceiveGameSetup(const uint8_t* m, bool fromHost)
{
    if (!SetupOptionsValid(m))
        return -1;
    if (fromHost) {
        const int players = SignExtended(m[1]);
        const int humans = SignExtended(m[2]);
        const int computers = SignExtended(m[3]);
        const int type = SignExtended(m[4]);
        const int courseKind = SignExtended(m[5]);
        if (!InRange(humans, 1, MAX_PLAYERS) || !InRange(computers, 0, MAX_PLAYERS) ||
            humans + computers > MAX_PLAYERS || players != humans + computers ||
            !InRange(type, 0, GAME_TYPE_COUNT - 1) || !InRange(courseKind, COURSE_KIND_NORMAL, COURSE_KIND_TARGET))
            return -1;
        for (int k = 0; k < MAX_PLAYERS; ++k)
            if (!ValidSlotGolferValue(SignExtended(m[6 + k])) || !ValidSlotGolferValue(SignExtended(m[10 + k])))
                return -1;
        PlayerCount = static_cast<int16_t>(players);
        HumanPlayerCount = static_cast<int16_t>(humans);
        GameOptions.ComputerPlayerCount = static_cast<int16_t>(computers);
        GameType = static_cast<uint8_t>(type);
        GameOptions.targetBalls = static_cast<int16_t>(courseKind);
        for (int k = 0; k < MAX_PLAYERS; ++k) {
            GameOptions.OptionSlotGolfers[k] = SignExtended(m[6 + k]);
            SlotGolfers[k] = SignExtended(m[10 + k]);
        }
    }
    // The turn's machine changes only what its in-game options may change.
    for (int i = 0; i < SETUP_OPTION_COUNT; ++i)
        if (fromHost || SharedSetupWord(i))
            GameOptions.*SETUP_OPTION_WORDS[i] = SignExtended(m[SETUP_OPTIONS_OFFSET + i]);
    return NETEV_NONE;
}

// The course, hole and nine of a COURSE_HOLE; the turn's machine may only move on to the
// next hole of the course and nine being played.
int ReceiveCourseHole(const uint8_t* m, bool fromHost)
{
    const int course = ReadI16(m + 1);
    const int hole = m[3];
    const int nine = m[4];
    if (!InRange(course, 0, 0xFF) || !InRange(hole, 0, LAST_HOLE) || !InRange(nine, 0, LAST_NINE))
        return -1;
    if (Courses && !CourseListFind(Courses, static_cast<uint32_t>(course)))
        return -1;
    if (!fromHost && (course != CourseNumber || nine != NineSelection || (hole != HoleNumber && hole != HoleNumber + 1)))
        return -1;
    // The next hole only once the records show this one over.
    if (!fromHost && hole == HoleNumber + 1 && !HoleOverOnRecords())
        return Fault("the next hole before this one is over");
    CourseNumber = static_cast<uint8_t>(course);
    HoleNumber = static_cast<uint8_t>(hole);
    NineSelection = static_cast<uint8_t>(nine);
    return NETEV_NONE;
}

constexpr int32_t MAX_STROKES_FROM_ANOTHER_TURN = 2;
constexpr int32_t MAX_STROKES_FROM_OWN_TURN = 3;

bool Finished(const PlayerRecord& record)
{
    return (record.flags & PLAYER_HOLE_STATE_MASK) == PLAYER_FINISHED;
}

bool MatchGame()
{
    return GameType == GameTypeMatchPlay || GameType == GameTypeSkins || GameType == GameTypeFourball ||
           GameType == GameTypeFoursomes;
}

// A turn scores a hole by its strokes against par, or by one hole won.
bool TurnScoreKept(const PlayerRecord& now, const PlayerRecord& sent)
{
    const int scoreGained = sent.score - now.score;
    return scoreGained == 0 || scoreGained == 1 || scoreGained == (sent.strokes - CurrentHolePar());
}

// A turn pays at most the skin of the pot as it began.
bool TurnSkinKept(const PlayerRecord& now, const PlayerRecord& sent)
{
    const int64_t skin = static_cast<int64_t>(sent.skinsMoney) - now.skinsMoney;
    return skin >= 0 && skin <= static_cast<int64_t>(TurnStartSkinsPot());
}

// In foursomes the shooter's partner shares the ball and the strokes.
bool ShootersPartner(int index)
{
    return GameType == GameTypeFoursomes && InRange(CurrentPlayer, 0, MAX_PLAYERS - 1) &&
           index == (CurrentPlayer ^ 1);
}

// The log's words for strokes a turn cannot give: whose (and its seat, -1 for none given),
// as the turn began and as sent.
const char* StrokesFault(const char* whose, int index, const PlayerRecord& now, const PlayerRecord& sent)
{
    static char why[96];
    char seat[24] = "";
    if (index >= 0)
        std::snprintf(seat, sizeof seat, "seat %d: ", index);
    std::snprintf(why, sizeof why, "strokes of %s (%s%d at the turn's start, %d sent)", whose, seat,
                  static_cast<int>(now.strokes), static_cast<int>(sent.strokes));
    return why;
}

// Another seat's record from the turn's machine at the turn's end: the turn can finish
// that player (a skin closed out, a playoff decided: one stroke more), score the hole (by
// the strokes against par, or one hole won) and pay it the skin; only a foursomes partner's
// ball and strokes move with the shot. Measured from the record as the turn began (the skin
// from the pot then). Null when the record keeps to that.
const char* TurnEndRecordFault(int index, const PlayerRecord& now, const PlayerRecord& sent)
{
    const int32_t strokesGained = sent.strokes - now.strokes;
    // A stroke and a penalty stroke for a foursomes partner's shared ball; for another player
    // a skin closed out and a playoff decided (honest skins games show two).
    if (strokesGained > MAX_STROKES_FROM_ANOTHER_TURN)
        return StrokesFault("another seat", index, now, sent);
    if (!TurnScoreKept(now, sent))
        return "score of another seat";
    if (!TurnSkinKept(now, sent))
        return "skins money of another seat";
    // Another seat's hole is finished for it only by the match games' rules (a hole decided,
    // a skin closed out, a foursomes partner holing the shared ball); no turn takes it back.
    if (Finished(now) ? !Finished(sent) : (Finished(sent) && !MatchGame()))
        return "hole state of another seat";
    return nullptr;
}

// The shooter's own record at its turn's end, measured from the record as the turn began.
// Its ball, lie, distances, club and camera are its shot's (and its drop's). Its strokes grow
// by one to three (a penalty stroke, a gimme's stroke, a playoff's extra stroke); a mulligan
// takes its stroke back, and its penalty with it (two, even where going out of bounds cost
// none), so that they then grow by one at most and may fall by one. One mulligan more only
// with a mulligan. Its score and skin as any seat's. It finishes a hole of stroke play or
// practice only holed (or, on a target course, with its shots played out), and never
// unfinishes one.
const char* ShooterRecordFault(const PlayerRecord& now, const PlayerRecord& sent)
{
    const bool mulligan = TurnPostShotChoice() == NETMSG_MULLIGAN;
    const int32_t strokesGained = sent.strokes - now.strokes;
    const int32_t fewest = mulligan ? -1 : 1;
    const int32_t most = mulligan ? 1 : MAX_STROKES_FROM_OWN_TURN;
    if (strokesGained < fewest || strokesGained > most)
        return StrokesFault("the shooter", -1, now, sent);
    if (!TurnScoreKept(now, sent))
        return "score of the shooter";
    if (!TurnSkinKept(now, sent))
        return "skins money of the shooter";
    if (sent.mulligansUsed != now.mulligansUsed + (mulligan ? 1 : 0))
        return "mulligans of the shooter";
    if (Finished(now) && !Finished(sent))
        return "hole state of the shooter";
    const bool shotsPlayedOut = CurrentCourse && CurrentCourse->kind == COURSE_KIND_TARGET &&
                                GameOptions.targetShots <= sent.strokes;
    if (!Finished(now) && Finished(sent) && !MatchGame() && sent.distance > 0 && !shotsPlayedOut)
        return "hole state of the shooter";
    return nullptr;
}

// What no turn of another seat changes stays as this machine has it.
void KeepWhatAnotherTurnCannotChange(int index, const PlayerRecord& now, PlayerRecord& sent)
{
    if (!ShootersPartner(index)) {
        sent.waypointIndex = now.waypointIndex;
        sent.ballX = now.ballX;
        sent.ballY = now.ballY;
        sent.lie = now.lie;
        sent.previousDistance = now.previousDistance;
        sent.distance = now.distance;
        sent.lastShotLength = now.lastShotLength;
    }
    // A copy older than this machine's (fewer strokes) tells nothing new: this one's stands.
    if (sent.strokes < now.strokes)
        sent.strokes = now.strokes;
    sent.clubSlot = now.clubSlot;
    sent.cameraMode = now.cameraMode;
    sent.mulliganRule = now.mulliganRule;
    sent.mulligansAllowed = now.mulligansAllowed;
    sent.mulligansUsed = now.mulligansUsed;
}

// The shooter's own mulligan rule and allowance are the round's, set alike on every machine.
void KeepWhatTheShootersTurnCannotChange(const PlayerRecord& now, PlayerRecord& sent)
{
    sent.mulliganRule = now.mulliganRule;
    sent.mulligansAllowed = now.mulligansAllowed;
}

// A guest's own record while the game is under way and its turn has not ended: it reports
// that it is present, and its club and camera during its turn; nothing else of its record
// changes then.
void KeepWhatNoMomentChanges(const PlayerRecord& now, PlayerRecord& sent)
{
    const uint8_t present = static_cast<uint8_t>(sent.netFlags & NET_RECORD_PRESENT);
    const uint8_t clubSlot = sent.clubSlot;
    const uint8_t cameraMode = sent.cameraMode;
    sent = now;
    sent.netFlags = static_cast<uint8_t>((now.netFlags & ~NET_RECORD_PRESENT) | present);
    // Only a bag slot: a slot no shot can be played from (a lobby record's 0) would make
    // the shots the host plays for the seat, should it take the seat over, ones that every
    // other machine refuses.
    if (InRange(clubSlot, FIRST_BAG_SLOT, CLUB_AREA_SLOTS - 1))
        sent.clubSlot = clubSlot;
    sent.cameraMode = cameraMode;
}

int ReceivePlayerRecord(const uint8_t* m, uint32_t sender, bool fromHost)
{
    const int index = ReadI32(m + 1);
    // Records before the first round hold club slot 0, as a saved game's unused ones do.
    if (!InRange(index, 0, MAX_PLAYERS - 1))
        return Fault("player index");
    if (!PlayerRecordBytesValid(m + 5, nullptr))
        return Fault("player record");
    PlayerRecord& record = Players[index];
    PlayerRecord sent = record;
    UnpackPlayerRecord(m + 5, sent);
    // The host may set any record. Any other machine only what the moment lets it change:
    // its own seat's at its turn's end, the others' then within what that turn can do.
    if (!fromHost) {
        const bool ownSeat = SlotOfMachine(sender) == index;
        const bool turnEnd = TurnEndFrom(sender) != 0;
        if (!ownSeat) {
            if (const char* fault = TurnEndRecordFault(index, TurnStartRecord(index), sent))
                return Fault(fault);
            KeepWhatAnotherTurnCannotChange(index, record, sent);
        } else if (NetGameUnderWay() && !turnEnd) {
            KeepWhatNoMomentChanges(record, sent);
        } else if (NetGameUnderWay()) {
            // Its own turn's end: taken within what its stroke and the rules after it change.
            if (const char* fault = ShooterRecordFault(TurnStartRecord(index), sent))
                return Fault(fault);
            KeepWhatTheShootersTurnCannotChange(record, sent);
        }
    }
    NetPlayer* const own = record.netPlayer;
    const uint8_t ownReady = static_cast<uint8_t>(record.netFlags & NET_SLOT_TAKEN);
    const uint8_t ownHuman = static_cast<uint8_t>(record.flags & PLAYER_HUMAN);
    const uint8_t ownGolfer = record.golfer;
    record = sent;
    record.netPlayer = own;
    record.netFlags = static_cast<uint8_t>((record.netFlags & ~NET_SLOT_TAKEN) | ownReady);
    // Only the host decides who is a computer player and which golfer plays a slot.
    if (!fromHost) {
        record.flags = static_cast<uint8_t>((record.flags & ~PLAYER_HUMAN) | ownHuman);
        record.golfer = ownGolfer;
    }
    return NETEV_NONE;
}

// A golfer's profile. From the host, whole. From another machine in the lobby, its own
// golfer whole (the joiner's created golfer). In a game, what a turn changes: at the end of
// the turn of the machine that sent it, the hole scores, the statistics and the order on
// the tee of any player's golfer; during its own turn, its own golfer's bag as well.
int ReceiveGolferProfile(const uint8_t* m, uint32_t sender, bool fromHost)
{
    const int golfer = ReadI32(m + 1);
    if (!InRange(golfer, 0, LAST_GOLFER))
        return Fault("golfer index");
    if (!GolferProfileBytesValid(m + 5, nullptr))
        return Fault("golfer profile");
    GolferProfile& profile = GolferRoster[golfer];
    if (fromHost || !NetGameUnderWay()) {
        UnpackGolferProfile(m + 5, profile);
        return NETEV_NONE;
    }
    GolferProfile sent = profile;
    UnpackGolferProfile(m + 5, sent);
    const int seat = SlotOfMachine(sender);
    const bool ownGolfer = seat < SessionPlayers() && Players[seat].golfer == golfer;
    GolferProfile kept = profile;
    if (TurnEndFrom(sender)) {
        std::memcpy(kept.holeScores, sent.holeScores, sizeof kept.holeScores);
        kept.seasons = sent.seasons;
        kept.tourEvents = sent.tourEvents;
        kept.tourWins = sent.tourWins;
        kept.championshipSeasons = sent.championshipSeasons;
        kept.championshipEvents = sent.championshipEvents;
        kept.championshipWins = sent.championshipWins;
        kept.longestDrive = sent.longestDrive;
        kept.totalScore = sent.totalScore;
        kept.averageScore = sent.averageScore;
        kept.albatrosses = sent.albatrosses;
        kept.eagles = sent.eagles;
        kept.birdies = sent.birdies;
        kept.pars = sent.pars;
        kept.bogeys = sent.bogeys;
        kept.doubleBogeys = sent.doubleBogeys;
        kept.holesInOne = sent.holesInOne;
        kept.bestRound = sent.bestRound;
        kept.rounds = sent.rounds;
        kept.teeOrder = sent.teeOrder;
    }
    if (ownGolfer && TurnOf(sender)) {
        kept.caddieOn = sent.caddieOn;
        kept.shortGameClub = sent.shortGameClub;
        std::memcpy(kept.bag, sent.bag, sizeof kept.bag);
    }
    profile = kept;
    return NETEV_NONE;
}

int ReceiveChat(const uint8_t* m, uint32_t size)
{
    const uint32_t sender = ReadU32(m + 1);
    const uint32_t recipient = ReadU32(m + 5);
    const uint32_t length = size - 10;
    if (m[size - 1] != 0 || std::memchr(m + 9, 0, length) != nullptr || length > CHAT_TEXT_MAX)
        return -1;
    if (sender >= static_cast<uint32_t>(SessionPlayers()) || recipient >= static_cast<uint32_t>(SessionPlayers()))
        return -1;
    if (!ChatLog || !IsPlayerLocal(static_cast<int>(recipient)))
        return NETEV_NONE;
    char text[CHAT_TEXT_MAX + 1];
    for (uint32_t i = 0; i < length; ++i) {
        const uint8_t c = m[9 + i];
        text[i] = (c >= FIRST_TEXT_CHAR && c <= LAST_TEXT_CHAR) ? static_cast<char>(c) : '?';
    }
    text[length] = '\0';
    MessageLogAdd(ChatLog, static_cast<uint8_t>(sender & 0xFF), text);
    return NETEV_CHAT;
}

int ReceiveQueueEffect(const uint8_t* m)
{
    const QueuedEffect e = UnpackQueuedEffect(m + 1);
    // An effect number names a global (0..42) or local (100..107) sample; with sounds
    // loaded, one the loaded library holds.
    const bool numbered = e.sample <= 42 || (e.sample >= 100 && e.sample <= 107);
    if (!numbered || (TheSoundManager && !EffectSample(static_cast<int>(e.sample))))
        return -1;
    if (e.x == -1 && e.y == -1 && e.z == -1)
        QueueEffect(static_cast<int>(e.sample), static_cast<int>(e.key), e.volume, e.pan);
    else
        QueueEffect3D(static_cast<int>(e.sample), static_cast<int>(e.key), e.volume, e.x, e.y, e.z);
    return NETEV_NONE;
}

int ReceiveShot(const uint8_t* m)
{
    const int8_t error = static_cast<int8_t>(m[SHOT_BLOCK_OFFSET]);
    if (const char* fault = ShotBlockFault(m + SHOT_BLOCK_OFFSET))
        return Fault(fault);
    if (error != NO_LAUNCH_ERROR && (error < -MAX_PUTT_LAUNCH_ERROR || error > MAX_PUTT_LAUNCH_ERROR))
        return Fault("putt launch error");
    // The commentary record is checked whole before any of it is used.
    if (const char* fault = ShotCommentaryFault(m + SHOT_COMMENTARY_OFFSET))
        return Fault(fault);
    UnpackShotCommentary(m + SHOT_COMMENTARY_OFFSET, TheShotCommentary);
    UnpackShotState(m + SHOT_BLOCK_OFFSET);
    SaveShotState();
    SuppressEffectQueue(1);
    PredictionMode = 0;
    TrackPinDistance = 1;
    // None drawn by the shooter: the replay draws none either.
    ForcedPuttLaunchError = error == NO_LAUNCH_ERROR ? 0 : error;
    SimulateShot(0);
    // Where the shot leaves the ball's lie, as the shooter keeps it: a machine that takes
    // the player over before the turn's report books the stroke from it.
    AfterShotLieState = TheShotSettings.ballLieState;
    ForcedPuttLaunchError = NO_LAUNCH_ERROR;
    PredictionMode = 1;
    TrackPinDistance = 0;
    SuppressEffectQueue(0);
    OnNetMessageSent();
    return NETEV_REMOTE_SHOT;
}

int ReceiveShotState(const uint8_t* m)
{
    if (const char* fault = ShotBlockFault(m))
        return Fault(fault);
    UnpackShotState(m);
    RunShotPrediction();
    ClassifyShotResult();
    WindOnFlight = m[SS_FLIGHT_ADJUST];
    return NETEV_NONE;
}

// The player this machine's rules choose to play after the turn under way, from the records
// its machine sent (its post-shot choice included: a mulligan or a rehit keeps the shooter)
// and the foursomes sides as the turn began, which it then leaves as that choice does; -1
// when the hole is over (the next hole begins with the first on its tee, which every machine
// works out itself) or there is no turn's player to choose from.
int RulesNextPlayer()
{
    const int shooter = TurnStartPlayer();
    if (!InRange(shooter, 0, SessionPlayers() - 1) || HoleOverOnRecords())
        return -1;
    uint8_t sideA = 0;
    uint8_t sideB = 0;
    TurnStartSides(&sideA, &sideB);
    const uint8_t choice = TurnPostShotChoice();
    const bool replay = choice == NETMSG_MULLIGAN || choice == NETMSG_REHIT;
    const int rules = NextPlayerOnRecords(shooter, replay, sideA, sideB);
    SideALast = sideA;
    SideBLast = sideB;
    return InRange(rules, 0, SessionPlayers() - 1) ? rules : -1;
}

// The next player from the turn's machine. A guest's word is checked against the rules' choice
// here: another player named is refused, and this machine's own answer is used, so that every
// honest machine goes on with the same player whatever the guest said.
int ReceiveCurrentPlayer(const uint8_t* m, bool fromHost)
{
    const int player = ReadI16(m + 1);
    if (!InRange(player, 0, SessionPlayers() - 1))
        return -1;
    const int rules = fromHost ? -1 : RulesNextPlayer();
    if (rules >= 0 && rules != player) {
        CurrentPlayer = static_cast<int16_t>(rules);
        static char why[64];
        std::snprintf(why, sizeof why, "the next player (%d named, %d by the rules)", player, rules);
        return Fault(why);
    }
    CurrentPlayer = static_cast<int16_t>(player);
    return NETEV_NONE;
}

// The skins from the turn's machine. A guest's turn keeps the base; only a hole's end moves
// the pot and the skin's value (a skin won or carried over, the dearer holes' value), within
// what one hole can give: a skin won pays at most the pot as the turn began.
int ReceiveSkinsState(const uint8_t* m, bool fromHost)
{
    const uint32_t base = ReadU32(m + 1);
    const uint32_t value = ReadU32(m + 5);
    const uint32_t pot = ReadU32(m + 9);
    const uint32_t won = ReadU32(m + 13);
    if (!fromHost) {
        const uint64_t mostValue = 3ull * GameOptions.SkinBase;
        const uint64_t mostPot = static_cast<uint64_t>(TurnStartSkinsPot()) + (2 * mostValue);
        const bool same = value == GameOptions.SkinValue && pot == SkinsPot && won == LastSkinWon;
        if (base != GameOptions.SkinBase)
            return Fault("the skins' base");
        if (!HoleOverOnRecords() ? !same
                                 : (value > mostValue && value != GameOptions.SkinValue) || pot > mostPot ||
                                       (won != LastSkinWon && won > TurnStartSkinsPot()))
            return Fault("the skins beyond what the hole gives");
    }
    GameOptions.SkinBase = base;
    GameOptions.SkinValue = value;
    SkinsPot = pot;
    LastSkinWon = won;
    return NETEV_NONE;
}

int ReceiveRoundState(const uint8_t* m, bool fromHost)
{
    const int winner = static_cast<int8_t>(m[1]);
    if (!InRange(winner, -1, MAX_PLAYERS - 1) || m[5] >= MAX_PLAYERS || m[6] >= MAX_PLAYERS)
        return -1;
    // A guest's turn that leaves its hole going on (as the records show it) finishes no round
    // and decides no hole for anybody: only the hole's end does that. (Its playoff flags are
    // its own copy's, which an honest skins game leaves apart from ours mid-hole.)
    if (!fromHost && !HoleOverOnRecords()) {
        if (m[4] != 0)
            return Fault("the round finished while the hole goes on");
        if (winner != -1 && winner != HoleWinner)
            return Fault("a hole winner while the hole goes on");
    }
    HoleWinner = static_cast<int8_t>(winner);
    PlayoffHoleDecided = m[2];
    CompetitionState.PlayoffHoles = m[3];
    RoundFinished = m[4];
    SideALast = m[5];
    SideBLast = m[6];
    return NETEV_NONE;
}

int ReceiveWeather(const uint8_t* m)
{
    if (m[1] >= WEATHER_PATTERN_COUNT || !InRange(m[2], 1, LAST_PERIOD) || m[3] > LAST_WEATHER_OPTION ||
        m[4] > LAST_WEATHER_OPTION)
        return -1;
    WeatherPattern = m[1];
    DayPeriod = m[2];
    GameOptions.weatherKind = m[3];
    GameOptions.windOption = m[4];
    return NETEV_NONE;
}

int ReceiveWalk(uint8_t type, const uint8_t* m)
{
    const int player = ReadI32(m + 1);
    if (!InRange(player, 0, SessionPlayers() - 1))
        return -1;
    if (type == NETMSG_WALK_TO_WAITING_SPOT)
        WalkGolferToWaitingSpot(player);
    else if (type == NETMSG_WALK_OFF_GREEN)
        WalkGolferOffGreen(player);
    else
        WalkGolferToBall(player);
    return NETEV_NONE;
}

}  // namespace

uint32_t GameMessageSize(int type)
{
    return (type >= 0 && type < GAME_MESSAGE_TYPE_COUNT) ? SIZES[type] : 0;
}

void PackShotState(uint8_t* b)
{
    const int p = CurrentIndex();
    const GolferProfile* golfer = GolferOf(p);
    const int slot = Players[p].clubSlot;
    WriteI32(b + SS_AIM, TheShotSettings.aim);
    WriteI32(b + SS_POWER, TheShotSettings.power);
    WriteI32(b + SS_SWING_POSITION, TheShotSettings.meterPower);
    WriteI32(b + SS_ACCURACY, TheShotSettings.accuracy);
    WriteI32(b + SS_HOOK_SLICE, TheShotSettings.hookSlice);
    WriteI32(b + SS_SPIN_AMOUNT, TheShotSettings.spinAmount);
    WriteI32(b + SS_SPIN_STATE, TheShotSettings.spinState);
    WriteI32(b + SS_WIND_CURRENT_STRENGTH, TheWindState.currentStrength);
    WriteI32(b + SS_WIND_BASE_STRENGTH, TheWindState.baseStrength);
    WriteI32(b + SS_WIND_BASE_DIRECTION, TheWindState.baseDirection);
    WriteI32(b + SS_WIND_CURRENT_DIRECTION, TheWindState.currentDirection);
    WriteI32(b + SS_WIND_FLIGHT_STRENGTH, TheWindState.flightStrength);
    b[SS_CLUB] = TheShotSettings.club;
    b[SS_BAG_CLUB] = golfer ? ClubAreaByte(*golfer, slot) : CLUB_NONE;
    b[SS_CLUB_SLOT] = static_cast<uint8_t>(slot);
    b[SS_SHOT_TYPE] = static_cast<uint8_t>(TheShotSettings.shotType);
    b[SS_LIE_STATE] = TheShotSettings.ballLieState;
    b[SS_ROLL_ADJUST] = SlopeOnRoll;
    b[SS_FLIGHT_ADJUST] = WindOnFlight;
}

// The range each field of a shot block can have in a real game, aiming or after the swing:
//   aim             -32768..32767  a sign-extended 16-bit angle: the aim input keeps it
//                                  within 0..4095, but a point aimed at and a computer
//                                  player's aim error move it unmasked
//   power           -49..110       the meter's overswing ends at 110; a preset click gives
//                                  (0xC000 - angle) * 100 / 0x8000, -49 at the least, and a
//                                  putt swung at the start mark keeps -17
//   swing position  -49..110       the power as the meter shows it
//   accuracy        0, 549..1499   the meter's and the mouse's window; 0 once cleared
//   hook/slice      -150..150      3 * (475 * 100 / 950) through either error curve
//   spin amount     0..256
//   spin state      0..2
//   wind strengths  0..0x20000     the strongest class (0x10000) with its gusts, or the
//                                  wind editor's full 87381
//   wind directions any            never masked: each use takes its low 16 bits
//   club, bag club  0..18
//   club slot       the golfer's bag slots
//   shot type       0..11
//   lie             0..2
//   the two flags   0..1
constexpr int32_t SHOT_AIM_LOWEST = -32768;
constexpr int32_t SHOT_AIM_HIGHEST = 32767;
constexpr int32_t SHOT_POWER_LOWEST = -49;
constexpr int32_t SHOT_POWER_HIGHEST = 110;
constexpr int32_t SHOT_ACCURACY_CLEARED = 0;
constexpr int32_t SHOT_ACCURACY_LOWEST = 549;
constexpr int32_t SHOT_ACCURACY_HIGHEST = 1499;

const char* ShotBlockFault(const uint8_t* b)
{
    const int32_t accuracy = ReadI32(b + SS_ACCURACY);
    const int32_t hookSlice = ReadI32(b + SS_HOOK_SLICE);
    struct Field {
        int offset;
        int32_t lo, hi;
        const char* name;
    };
    static const Field FIELDS[] = {
        {SS_AIM, SHOT_AIM_LOWEST, SHOT_AIM_HIGHEST, "aim"},
        {SS_POWER, SHOT_POWER_LOWEST, SHOT_POWER_HIGHEST, "power"},
        {SS_SWING_POSITION, SHOT_POWER_LOWEST, SHOT_POWER_HIGHEST, "swing position"},
        {SS_SPIN_AMOUNT, 0, SPIN_AMOUNT_FULL, "spin amount"},
        {SS_SPIN_STATE, 0, LAST_SPIN_STATE, "spin state"},
        {SS_WIND_CURRENT_STRENGTH, 0, WIND_MAX_FLIGHT_STRENGTH, "wind strength"},
        {SS_WIND_BASE_STRENGTH, 0, WIND_MAX_FLIGHT_STRENGTH, "base wind strength"},
        {SS_WIND_FLIGHT_STRENGTH, 0, WIND_MAX_FLIGHT_STRENGTH, "flight wind strength"},
    };
    for (const Field& f : FIELDS)
        if (!InRange(ReadI32(b + f.offset), f.lo, f.hi))
            return f.name;
    if (accuracy != SHOT_ACCURACY_CLEARED && !InRange(accuracy, SHOT_ACCURACY_LOWEST, SHOT_ACCURACY_HIGHEST))
        return "accuracy";
    if (!InRange(hookSlice, -SWING_MAX_HOOK_SLICE, SWING_MAX_HOOK_SLICE))
        return "hook/slice";
    if (!InRange(b[SS_CLUB], 0, CLUB_COUNT - 1))
        return "club";
    if (!InRange(b[SS_CLUB_SLOT], FIRST_BAG_SLOT, CLUB_AREA_SLOTS - 1))
        return "club slot";
    if (!InRange(b[SS_BAG_CLUB], 0, CLUB_COUNT - 1))
        return "bag club";
    if (!InRange(static_cast<int8_t>(b[SS_SHOT_TYPE]), 0, SHOT_TYPE_COUNT - 1))
        return "shot type";
    if (!InRange(b[SS_LIE_STATE], 0, LAST_LIE))
        return "lie";
    if (b[SS_ROLL_ADJUST] > 1 || b[SS_FLIGHT_ADJUST] > 1)
        return "adjust flag";
    return nullptr;
}

int ShotStateValid(const uint8_t* b)
{
    return ShotBlockFault(b) == nullptr ? 1 : 0;
}

void UnpackShotState(const uint8_t* b)
{
    const int p = CurrentIndex();
    const int16_t aim = static_cast<int16_t>(ReadI32(b + SS_AIM) & 0xFFFF);
    TheShotSettings.aim = aim;
    GolferSpot.heading = aim;
    TheShotSettings.power = ReadI32(b + SS_POWER);
    TheShotSettings.meterPower = ReadI32(b + SS_SWING_POSITION);
    TheShotSettings.accuracy = static_cast<int16_t>(ReadI32(b + SS_ACCURACY) & 0xFFFF);
    TheShotSettings.hookSlice = ReadI32(b + SS_HOOK_SLICE);
    TheShotSettings.spinAmount = ReadI32(b + SS_SPIN_AMOUNT);
    TheShotSettings.spinState = static_cast<uint8_t>(ReadI32(b + SS_SPIN_STATE) & 0xFF);
    TheWindState.currentStrength = ReadI32(b + SS_WIND_CURRENT_STRENGTH);
    TheWindState.baseStrength = ReadI32(b + SS_WIND_BASE_STRENGTH);
    TheWindState.baseDirection = ReadI32(b + SS_WIND_BASE_DIRECTION);
    TheWindState.currentDirection = ReadI32(b + SS_WIND_CURRENT_DIRECTION);
    TheWindState.flightStrength = ReadI32(b + SS_WIND_FLIGHT_STRENGTH);
    TheShotSettings.club = b[SS_CLUB];
    TheShotSettings.putting = (b[SS_CLUB] == CLUB_ID_PUTTER) ? 1 : 0;
    Players[p].clubSlot = b[SS_CLUB_SLOT];
    if (GolferProfile* golfer = GolferOf(p))
        SetClubAreaByte(*golfer, b[SS_CLUB_SLOT], b[SS_BAG_CLUB]);
    TheShotSettings.shotType = static_cast<int8_t>(b[SS_SHOT_TYPE]);
    TheShotSettings.ballLieState = b[SS_LIE_STATE];
    SlopeOnRoll = b[SS_ROLL_ADJUST];
    WindOnFlight = b[SS_FLIGHT_ADJUST];
}

void NetSendStartGame()
{
    g_sent.startGame++;
    NetSendSignal(NETMSG_START_GAME);
}

void NetSendRequestPlayers()
{
    NetSendSignal(NETMSG_REQUEST_PLAYERS);
}

void NetSendJoin()
{
    NetSendSignal(NETMSG_JOIN);
}

void NetSendAssignSlot(int slot, uint32_t dpid)
{
    const uint8_t m[2] = {NETMSG_ASSIGN_SLOT, static_cast<uint8_t>(slot)};
    if (dpid != 0)
        Send(dpid, m, sizeof m);
}

void NetSendSeatTable(uint32_t dpid)
{
    if (!IsHost)
        return;
    uint32_t table[MAX_PLAYERS];
    FillSeatTable(table);
    uint8_t m[SEAT_TABLE_SIZE] = {NETMSG_SEAT_TABLE};
    for (int seat = 0; seat < MAX_PLAYERS; ++seat)
        WriteU32(m + 1 + (seat * 4), table[seat]);
    Send(dpid, m, sizeof m);
}

void NetSendPinPosition(int32_t x, int32_t height, int32_t z)
{
    uint8_t m[13] = {NETMSG_PIN_POSITION};
    WriteI32(m + 1, x);
    WriteI32(m + 5, height);
    WriteI32(m + 9, z);
    Send(0, m, sizeof m);
}

void NetSendShot(const uint8_t* commentary, const uint8_t* block)
{
    uint8_t m[SHOT_MESSAGE_SIZE] = {NETMSG_SHOT};
    if (block)
        std::memcpy(m + SHOT_BLOCK_OFFSET, block, SHOT_STATE_SIZE);
    else
        PackShotState(m + SHOT_BLOCK_OFFSET);
    if (commentary)
        std::memcpy(m + SHOT_COMMENTARY_OFFSET, commentary, SHOT_COMMENTARY_SIZE);
    Send(0, m, sizeof m);
    OnNetMessageSent();
}

void NetSendPlayerReady(int player, uint32_t dpid)
{
    uint8_t m[3] = {NETMSG_PLAYER_READY};
    WriteI16(m + 1, static_cast<int16_t>(player));
    Send(dpid, m, sizeof m);
}

void NetSendShotState()
{
    uint8_t m[SHOT_STATE_SIZE] = {NETMSG_SHOT_STATE};
    PackShotState(m);
    Send(0, m, sizeof m);
    OnNetMessageSent();
}

void NetSendShowMatchResult()
{
    NetSendSignal(NETMSG_SHOW_MATCH_RESULT);
}

void NetSendShowHoleResult()
{
    NetSendSignal(NETMSG_SHOW_HOLE_RESULT);
}

void NetSendGolferProfile(int golfer)
{
    g_sent.golferProfile++;
    if (!InRange(golfer, 0, LAST_GOLFER))
        return;
    uint8_t m[191] = {NETMSG_GOLFER_PROFILE};
    WriteI32(m + 1, golfer);
    PackGolferProfile(GolferRoster[golfer], m + 5);
    Send(0, m, sizeof m);
}

void NetSendPlayerRecord(int player)
{
    if (!InRange(player, 0, MAX_PLAYERS - 1))
        return;
    uint8_t m[50] = {NETMSG_PLAYER_RECORD};
    WriteI32(m + 1, player);
    PackPlayerRecord(Players[player], m + 5);
    m[5 + PR_NET_FLAGS] = static_cast<uint8_t>(m[5 + PR_NET_FLAGS] | NET_RECORD_PRESENT);
    Send(0, m, sizeof m);
}

void NetSendCourseHole(uint32_t dpid)
{
    uint8_t m[5] = {NETMSG_COURSE_HOLE};
    WriteI16(m + 1, CourseNumber);
    m[3] = HoleNumber;
    m[4] = NineSelection;
    Send(dpid, m, sizeof m);
}

void NetSendRoundState()
{
    const uint8_t m[7] = {NETMSG_ROUND_STATE,          static_cast<uint8_t>(HoleWinner),
                          PlayoffHoleDecided,          CompetitionState.PlayoffHoles,
                          RoundFinished,               SideALast,
                          SideBLast};
    Send(0, m, sizeof m);
}

void NetSendCurrentPlayer(int player)
{
    uint8_t m[3] = {NETMSG_CURRENT_PLAYER};
    WriteI16(m + 1, static_cast<int16_t>(player));
    Send(0, m, sizeof m);
}

void NetSendSkinsState(uint32_t dpid)
{
    uint8_t m[17] = {NETMSG_SKINS_STATE};
    WriteU32(m + 1, GameOptions.SkinBase);
    WriteU32(m + 5, GameOptions.SkinValue);
    WriteU32(m + 9, SkinsPot);
    WriteU32(m + 13, LastSkinWon);
    Send(dpid, m, sizeof m);
}

void NetSendGameSetup(uint32_t dpid)
{
    uint8_t m[24] = {NETMSG_GAME_SETUP};
    m[1] = static_cast<uint8_t>(PlayerCount);
    m[2] = static_cast<uint8_t>(HumanPlayerCount);
    m[3] = static_cast<uint8_t>(GameOptions.ComputerPlayerCount);
    m[4] = GameType;
    m[5] = static_cast<uint8_t>(CourseKindOf(CourseNumber));
    for (int k = 0; k < MAX_PLAYERS; ++k) {
        m[6 + k] = static_cast<uint8_t>(GameOptions.OptionSlotGolfers[k]);
        m[10 + k] = static_cast<uint8_t>(SlotGolfers[k]);
    }
    for (int i = 0; i < static_cast<int>(sizeof SETUP_OPTION_WORDS / sizeof SETUP_OPTION_WORDS[0]); ++i)
        m[SETUP_OPTIONS_OFFSET + i] = static_cast<uint8_t>(GameOptions.*SETUP_OPTION_WORDS[i]);
    Send(dpid, m, sizeof m);
    // Wherever the host sends its set-up (a join, a guest's request, a round's start) the
    // seats go with it.
    NetSendSeatTable(dpid);
}

void NetSendRequestSetup(uint32_t dpid)
{
    g_sent.requestSetup++;
    SendSignalTo(NETMSG_REQUEST_SETUP, dpid);
}

void NetSendSetupDone(uint32_t dpid)
{
    SendSignalTo(NETMSG_SETUP_DONE, dpid);
}

void NetSendReadyQuery()
{
    NetSendSignal(NETMSG_READY_QUERY);
}

void NetSendAllReady()
{
    NetSendSignal(NETMSG_ALL_READY);
}

void NetSendWeather()
{
    const uint8_t m[5] = {NETMSG_WEATHER, static_cast<uint8_t>(WeatherPattern), DayPeriod,
                          static_cast<uint8_t>(GameOptions.weatherKind), static_cast<uint8_t>(GameOptions.windOption)};
    Send(0, m, sizeof m);
}

void NetSendClearEffects()
{
    g_effectMessages.assign(1, {});
    const uint8_t m[5] = {NETMSG_CLEAR_EFFECTS};
    Send(0, m, sizeof m);
}

void NetSendQueueEffect(const uint8_t* effect)
{
    g_effectMessages.emplace_back(effect, effect + QUEUED_EFFECT_BYTES);
    uint8_t m[23] = {NETMSG_QUEUE_EFFECT};
    std::memcpy(m + 1, effect, QUEUED_EFFECT_BYTES);
    Send(0, m, sizeof m);
}

void NetSendWalkToWaitingSpot(int player)
{
    SendI32(NETMSG_WALK_TO_WAITING_SPOT, player);
}

void NetSendWalkOffGreen(int player)
{
    SendI32(NETMSG_WALK_OFF_GREEN, player);
}

void NetSendWalkToBall(int player)
{
    SendI32(NETMSG_WALK_TO_BALL, player);
}

void NetSendApplyOption(int option)
{
    SendI32(NETMSG_APPLY_OPTION, option);
    OnNetMessageSent();
}

void NetSendCommentator(int commentator)
{
    SendI32(NETMSG_COMMENTATOR, static_cast<int8_t>(commentator));
}

void NetSendPhraseCategory(int category)
{
    SendI32(NETMSG_PHRASE_CATEGORY, static_cast<int8_t>(category));
}

void NetSendSayPhrase(int phrase)
{
    SendI32(NETMSG_SAY_PHRASE, phrase);
}

void NetSendIdleAnimation(int group, int clip)
{
    uint8_t m[6] = {NETMSG_IDLE_ANIMATION, static_cast<uint8_t>(group)};
    WriteI32(m + 2, clip);
    Send(0, m, sizeof m);
}

void NetSendCourseQueries(uint32_t dpid)
{
    if (!CanSend() || !IsPlayerInSession(NetworkConnection, dpid) || !Courses)
        return;
    for (const Course* c = Courses->head; c; c = c->next) {
        uint8_t m[9] = {NETMSG_COURSE_QUERY};
        WriteI32(m + 1, static_cast<int32_t>(c->number));
        Send(0, m, sizeof m);
    }
}

void NetSendCourseAnswer(int course, uint32_t dpid)
{
    if (!CanSend() || !IsPlayerInSession(NetworkConnection, dpid))
        return;
    uint8_t m[9] = {NETMSG_COURSE_ANSWER};
    WriteI32(m + 1, course);
    const bool present = Courses && course >= 0 && CourseListFind(Courses, static_cast<uint32_t>(course));
    WriteI32(m + 5, present ? 1 : 0);
    Send(0, m, sizeof m);
}

void NetSendCourseRefused(int course, uint32_t dpid)
{
    if (dpid != 0)
        SendI32(NETMSG_COURSE_REFUSED, course, dpid);
}

void NetSendChatLine(int recipient, int sender, const char* text)
{
    if (!text)
        return;
    const size_t length = std::strlen(text);
    if (length + 1 >= 100)
        return;
    uint8_t m[CHAT_MESSAGE_MAX_SIZE] = {NETMSG_CHAT};
    WriteU32(m + 1, static_cast<uint32_t>(sender));
    WriteU32(m + 5, static_cast<uint32_t>(recipient));
    std::memcpy(m + 9, text, length + 1);
    Send(0, m, static_cast<uint32_t>(9 + length + 1));
}

void NetSendSignal(uint8_t type)
{
    SendSignalTo(type, 0);
}

void NetSendCurrentCommentator()
{
    if (TheSoundManager)
        NetSendCommentator(TheSoundManager->commentator);
}

void NetSendSayPlayerName(int golfer)
{
    if (InRange(golfer, 0, LAST_GOLFER))
        NetSendSayPhrase(GolferRoster[golfer].namePhrase);
}

void NetSendAllPlayers()
{
    for (int p = 0; p < SessionPlayers(); ++p) {
        NetSendGolferProfile(Players[p].golfer);
        NetSendPlayerRecord(p);
    }
}

void AnnounceLocalPlayers()
{
    for (int p = 0; p < SessionPlayers(); ++p) {
        if (IsPlayerLocal(p)) {
            NetSendGolferProfile(Players[p].golfer);
            NetSendPlayerRecord(p);
            Players[p].netFlags = static_cast<uint8_t>(Players[p].netFlags | NET_RECORD_PRESENT);
        } else {
            Players[p].netFlags = static_cast<uint8_t>(Players[p].netFlags & ~NET_RECORD_PRESENT);
        }
    }
}

void AnnounceReadyPlayers(uint32_t dpid)
{
    for (int p = 0; p < SessionPlayers(); ++p) {
        if (IsPlayerLocal(p)) {
            Players[p].netFlags = static_cast<uint8_t>(Players[p].netFlags | NET_SLOT_TAKEN);
            NetSendPlayerReady(p, dpid);
        } else {
            Players[p].netFlags = static_cast<uint8_t>(Players[p].netFlags & ~NET_SLOT_TAKEN);
        }
    }
}

namespace {

int HandleChecked(const uint8_t* m, uint32_t size, uint32_t sender)
{
    const bool fromHost = sender != 0 && sender == TrustedHost();
    switch (m[0]) {
    case NETMSG_START_GAME:
        return NETEV_START_GAME;
    case NETMSG_REQUEST_PLAYERS:
        SendLocalPlayers();
        return NETEV_NONE;
    case NETMSG_JOIN:
        if (IsHost)
            AnswerJoin(sender);
        return NETEV_NONE;
    case NETMSG_ASSIGN_SLOT:
        if (m[1] >= MAX_PLAYERS)
            return -1;
        TakeSlot(m[1]);
        return NETEV_SLOT_ASSIGNED;
    case NETMSG_GAME_FULL:
        return NETEV_GAME_FULL;
    case NETMSG_SEAT_TABLE:
        return ReceiveSeatTable(m) ? NETEV_NONE : Fault("seat table");
    case NETMSG_PIN_POSITION:
        PinPosition.x = static_cast<int16_t>(ReadI32(m + 1) & 0xFFFF);
        PinPosition.height = static_cast<int16_t>(ReadI32(m + 5) & 0xFFFF);
        PinPosition.z = static_cast<int16_t>(ReadI32(m + 9) & 0xFFFF);
        return NETEV_NONE;
    case NETMSG_SHOT:
        return ReceiveShot(m);
    case NETMSG_PLAYER_READY: {
        const int player = ReadI16(m + 1);
        if (!InRange(player, 0, SessionPlayers() - 1))
            return -1;
        Players[player].netFlags = static_cast<uint8_t>(Players[player].netFlags | NET_SLOT_TAKEN);
        return NETEV_NONE;
    }
    case NETMSG_SHOT_STATE:
        return ReceiveShotState(m);
    case NETMSG_SHOW_MATCH_RESULT:
        TurnLoopDone = 1;
        return NETEV_SHOW_MATCH_RESULT;
    case NETMSG_SHOW_HOLE_RESULT:
        return NETEV_SHOW_HOLE_RESULT;
    case NETMSG_GOLFER_PROFILE:
        return ReceiveGolferProfile(m, sender, fromHost);
    case NETMSG_PLAYER_RECORD:
        return ReceivePlayerRecord(m, sender, fromHost);
    case NETMSG_COURSE_HOLE:
        return ReceiveCourseHole(m, fromHost);
    case NETMSG_ROUND_STATE:
        return ReceiveRoundState(m, fromHost);
    case NETMSG_CURRENT_PLAYER:
        return ReceiveCurrentPlayer(m, fromHost);
    case NETMSG_SKINS_STATE:
        return ReceiveSkinsState(m, fromHost);
    case NETMSG_GAME_SETUP:
        return ReceiveGameSetup(m, fromHost);
    case NETMSG_REQUEST_SETUP:
        if (IsHost && !NetGameUnderWay()) {
            NetSendGameSetup(sender);
            NetSendCourseHole(sender);
            NetSendSkinsState(sender);
            NetSendSetupDone(sender);
        }
        return NETEV_NONE;
    case NETMSG_SETUP_DONE:
        return NETEV_SETUP_DONE;
    case NETMSG_READY_QUERY:
        AnnounceReadyPlayers(sender);
        return NETEV_NONE;
    case NETMSG_ALL_READY:
        return NETEV_ALL_READY;
    case NETMSG_WEATHER:
        return ReceiveWeather(m);
    case NETMSG_CLEAR_EFFECTS:
        ClearEffectQueue();
        return NETEV_NONE;
    case NETMSG_QUEUE_EFFECT:
        return ReceiveQueueEffect(m);
    case NETMSG_END_TURN_LOOP:
        // A guest ends the hole only when the records it sent show it over, as the rules
        // find it here; else the hole goes on on this machine.
        if (!fromHost && !HoleOverOnRecords())
            return Fault("the hole's end before the hole is over");
        return NETEV_END_TURN_LOOP;
    case NETMSG_MULLIGAN:
        return NETEV_MULLIGAN;
    case NETMSG_GIMMIE:
        return NETEV_GIMMIE;
    case NETMSG_DROP:
        return NETEV_DROP;
    case NETMSG_REHIT:
        return NETEV_REHIT;
    case NETMSG_WALK_TO_WAITING_SPOT:
    case NETMSG_WALK_OFF_GREEN:
    case NETMSG_WALK_TO_BALL:
        return ReceiveWalk(m[0], m);
    case NETMSG_APPLY_OPTION: {
        const int option = ReadI32(m + 1);
        if (!InRange(option, 0, LAST_IN_GAME_OPTION))
            return Fault("option");
        // The grid contours' word came with the GAME_SETUP before this message, already
        // turned: turning it again would leave this machine opposite to the sender's.
        if (option != OptGridContours)
            (void)ApplyOption(option);
        return NETEV_NONE;
    }
    case NETMSG_COMMENTATOR: {
        const int code = static_cast<int8_t>(m[1]);
        if (!InRange(code, COMMENTATOR_LOWEST, COMMENTATOR_HIGHEST))
            return -1;
        SetCommentator(code);
        return NETEV_NONE;
    }
    case NETMSG_PHRASE_CATEGORY: {
        const int category = static_cast<int8_t>(m[1]);
        if (!InRange(category, 0, PHRASE_CATEGORY_COUNT - 1))
            return -1;
        SetPhraseCategory(category);
        return NETEV_NONE;
    }
    case NETMSG_SAY_PHRASE: {
        const int phrase = ReadI32(m + 1);
        if (!InRange(phrase, 0, CurrentPhraseCount() - 1))
            return -1;
        SayPhrase(phrase);
        return NETEV_NONE;
    }
    case NETMSG_TURN_DONE:
        // A guest's turn that ends without naming the next player would leave its own player
        // to play on: the rules' choice is taken here instead.
        if (!fromHost && TurnEndFrom(sender) && !TurnNextNamed()) {
            const int rules = RulesNextPlayer();
            if (rules >= 0)
                CurrentPlayer = static_cast<int16_t>(rules);
        }
        // A guest that leaves out the end of a hole its records show over would have the hole
        // played on by players who have finished it: the hole ends here all the same.
        if (!fromHost && TurnEndFrom(sender) && !TurnLoopDone && HoleOverOnRecords()) {
            TurnLoopDone = 1;
            RefuseMessage(REFUSED_SENDER, NETMSG_END_TURN_LOOP, sender, "the hole's end left out of the turn's report");
        }
        return NETEV_TURN_DONE;
    case NETMSG_IDLE_ANIMATION: {
        const int clip = ReadI32(m + 2);
        if (m[1] > LAST_IDLE_GROUP || !InRange(clip, 0, LAST_IDLE_CLIP))
            return -1;
        ReceiveIdleAnimation(m[1], clip);
        return NETEV_NONE;
    }
    case NETMSG_GOLFER_ACTION_STEP:
        UpdateGolferAction(nullptr);
        return NETEV_NONE;
    case NETMSG_COURSE_QUERY: {
        const int course = ReadI32(m + 1);
        if (course < 0 || course > 0xFF)
            return -1;
        NetSendCourseAnswer(course, sender);
        return NETEV_NONE;
    }
    case NETMSG_COURSE_ANSWER: {
        const int course = ReadI32(m + 1);
        const int present = ReadI32(m + 5);
        if (course < 0 || course > 0xFF || !InRange(present, 0, 1))
            return Fault("course answer");
        // A machine without the game's own course cannot play it: rather than lose the course
        // (and the game with it at its start), the course stays; the host tells that machine
        // and lets it go.
        if (present == 0 && course == CourseNumber) {
            if (IsHost) {
                NetSendCourseRefused(course, sender);
                DropMachine(sender);
            }
            return Fault("the game's own course");
        }
        if (Courses && present == 0)
            CourseListRemove(Courses, static_cast<uint32_t>(course));
        return NETEV_NONE;
    }
    case NETMSG_COURSE_REFUSED:
        std::fprintf(stderr, "network: the host has let this machine go: it lacks the game's course %d\n",
                     static_cast<int>(ReadI32(m + 1)));
        return NETEV_NONE;
    case NETMSG_CHAT:
        return ReceiveChat(m, size);
    default:
        return NETEV_NONE;
    }
}

}  // namespace

int HandleGameMessage(const uint8_t* m, uint32_t size, uint32_t sender)
{
    g_fault = nullptr;
    const int event = HandleChecked(m, size, sender);
    if (event < 0)
        RefuseMessage(REFUSED_RANGE, m[0], sender, g_fault ? g_fault : "a field out of range");
    return event;
}

NetSendCounts NetSendCountsForTest()
{
    return g_sent;
}

const std::vector<std::vector<uint8_t>>& SentEffectMessagesForTest()
{
    return g_effectMessages;
}

void ResetGameMessagesForTest()
{
    g_sent = NetSendCounts{};
    g_effectMessages.clear();
}
