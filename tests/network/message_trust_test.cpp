// What a machine takes from its peers: every field of a received shot block and commentary
// record against what a real shot gives, the host's seat table, and which machine may say
// what about a seat at which moment. A refusal is counted, logged and changes nothing.
#include "media/commentary/shot_commentary.h"
#include "network/game_messages.h"
#include "network/message_refusal.h"
#include "network/net_dispatch.h"
#include "network/network.h"
#include "host/system/clock.h"
#include "ingame_ui/turn/in_game_options.h"
#include "platform/core/little_endian.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "session/stroke_rules.h"
#include "simulation/course/course_list.h"
#include "simulation/physics/launch.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/wind.h"
#include "simulation/swing/swing_meter.h"
#include "tests/network/net_game_fixture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using MessageTrust = NetGameTest;

Bytes I32(int32_t v)
{
    uint8_t b[4];
    WriteI32(b, v);
    return Bytes(b, b + 4);
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes RecordMessage(int index, const PlayerRecord& record)
{
    Bytes m = Cat({{NETMSG_PLAYER_RECORD}, I32(index)});
    m.resize(50);
    PackPlayerRecord(record, m.data() + 5);
    return m;
}

// A shot block as an honest aim leaves it: a seven iron from the fairway.
Bytes HonestBlock()
{
    TheShotSettings.aim = 1200;
    TheShotSettings.power = 88;
    TheShotSettings.meterPower = 88;
    TheShotSettings.accuracy = 1024;
    TheShotSettings.hookSlice = 0;
    TheShotSettings.spinAmount = 0;
    TheShotSettings.spinState = 0;
    TheShotSettings.club = 12;
    TheShotSettings.shotType = 0;
    TheWindState.currentStrength = 0x8000;
    TheWindState.baseStrength = 0x8000;
    TheWindState.flightStrength = 0x8000;
    TheWindState.baseDirection = 0x2000;
    TheWindState.currentDirection = 0x2100;
    Bytes block(SHOT_STATE_SIZE, 0);
    PackShotState(block.data());
    block[0] = NETMSG_SHOT_STATE;
    return block;
}

struct ShotWorld {
    ShotSettings shot;
    WindState wind;
    PlayerRecord players[MAX_PLAYERS];
    ShotCommentaryRecord commentary;
};

ShotWorld Snapshot()
{
    ShotWorld w;
    w.shot = TheShotSettings;
    w.wind = TheWindState;
    std::memcpy(w.players, Players, sizeof w.players);
    w.commentary = TheShotCommentary;
    return w;
}

bool Same(const ShotWorld& a, const ShotWorld& b)
{
    return std::memcmp(&a.shot, &b.shot, sizeof a.shot) == 0 && std::memcmp(&a.wind, &b.wind, sizeof a.wind) == 0 &&
           std::memcmp(a.players, b.players, sizeof a.players) == 0 &&
           std::memcmp(&a.commentary, &b.commentary, sizeof a.commentary) == 0;
}

// One field of a shot block out of the range a real shot has: refused as the field, from
// SHOT_STATE and from the block inside SHOT alike, and nothing of the shot changes.
TEST_F(MessageTrust, AShotBlockWithOneFieldOutOfRangeIsRefusedWhole)
{
    struct Row {
        const char* field;
        int offset;
        int32_t value;  // written as i32, or as the byte for the one-byte fields
        bool byte;
    } rows[] = {
        {"aim", SS_AIM, 32768, false},
        {"aim", SS_AIM, -32769, false},
        {"power", SS_POWER, 111, false},
        {"power", SS_POWER, -50, false},
        {"power", SS_POWER, std::numeric_limits<int32_t>::max(), false},
        {"swing position", SS_SWING_POSITION, 111, false},
        {"accuracy", SS_ACCURACY, 548, false},
        {"accuracy", SS_ACCURACY, 1500, false},
        {"accuracy", SS_ACCURACY, -1, false},
        {"hook/slice", SS_HOOK_SLICE, 151, false},
        {"hook/slice", SS_HOOK_SLICE, std::numeric_limits<int32_t>::min(), false},
        {"spin amount", SS_SPIN_AMOUNT, 257, false},
        {"spin amount", SS_SPIN_AMOUNT, -1, false},
        {"spin state", SS_SPIN_STATE, 3, false},
        {"wind strength", SS_WIND_CURRENT_STRENGTH, 0x20001, false},
        {"wind strength", SS_WIND_CURRENT_STRENGTH, -1, false},
        {"base wind strength", SS_WIND_BASE_STRENGTH, 0x7FFFFFFF, false},
        {"flight wind strength", SS_WIND_FLIGHT_STRENGTH, -0x10000, false},
        {"club", SS_CLUB, 19, true},
        {"bag club", SS_BAG_CLUB, 19, true},
        {"club slot", SS_CLUB_SLOT, 1, true},
        {"shot type", SS_SHOT_TYPE, 12, true},
        {"lie", SS_LIE_STATE, 3, true},
        {"adjust flag", SS_ROLL_ADJUST, 2, true},
        {"adjust flag", SS_FLIGHT_ADJUST, 2, true},
    };
    for (const Row& row : rows) {
        TearDown();
        SetUp();
        NoteNetGameUnderWay(1);
        NoteTurnMachine(2);
        Bytes block = HonestBlock();
        if (row.byte)
            block[row.offset] = static_cast<uint8_t>(row.value);
        else
            WriteI32(block.data() + row.offset, row.value);
        EXPECT_STREQ(ShotBlockFault(block.data()), row.field) << row.field << " " << row.value;
        Bytes shot(SHOT_MESSAGE_SIZE, 0);
        shot[0] = NETMSG_SHOT;
        std::memcpy(shot.data() + SHOT_BLOCK_OFFSET, block.data(), SHOT_STATE_SIZE);
        shot[SHOT_BLOCK_OFFSET] = static_cast<uint8_t>(NO_LAUNCH_ERROR);
        PackShotCommentary(TheShotCommentary, shot.data() + SHOT_COMMENTARY_OFFSET);
        for (const Bytes& m : {block, shot}) {
            const ShotWorld before = Snapshot();
            const int refused = RefusalCount(REFUSED_RANGE);
            EXPECT_EQ(DispatchGameMessage(m.data(), static_cast<uint32_t>(m.size()), 2), NETEV_NONE) << row.field;
            EXPECT_EQ(RefusalCount(REFUSED_RANGE), refused + 1) << row.field << " in message " << int(m[0]);
            EXPECT_NE(LastRefusalForTest().find(row.field), std::string::npos) << LastRefusalForTest();
            EXPECT_TRUE(Same(before, Snapshot())) << row.field << " in message " << int(m[0]);
        }
    }
}

// The edges of every range are values a real shot has, and the wind's direction may be any
// 32-bit value (it is never masked): all pass, and a received one is taken as sent.
TEST_F(MessageTrust, TheEdgesOfEveryRangeAndAnyWindDirectionPass)
{
    struct Row {
        int offset;
        int32_t value;
    } rows[] = {
        {SS_AIM, -32768},          {SS_AIM, 32767},           {SS_POWER, -49},
        {SS_POWER, 110},           {SS_SWING_POSITION, -49},  {SS_ACCURACY, 0},
        {SS_ACCURACY, 549},        {SS_ACCURACY, 1499},       {SS_HOOK_SLICE, -150},
        {SS_HOOK_SLICE, 150},      {SS_SPIN_AMOUNT, 256},     {SS_WIND_CURRENT_STRENGTH, 0x20000},
        {SS_WIND_BASE_STRENGTH, 0}, {SS_WIND_FLIGHT_STRENGTH, 87381},
        {SS_WIND_BASE_DIRECTION, std::numeric_limits<int32_t>::min()},
        {SS_WIND_CURRENT_DIRECTION, std::numeric_limits<int32_t>::max()},
    };
    for (const Row& row : rows) {
        Bytes block = HonestBlock();
        WriteI32(block.data() + row.offset, row.value);
        EXPECT_EQ(ShotBlockFault(block.data()), nullptr) << row.offset << " " << row.value;
    }
    Bytes block = HonestBlock();
    WriteI32(block.data() + SS_WIND_CURRENT_DIRECTION, std::numeric_limits<int32_t>::max());
    UnpackShotState(block.data());
    EXPECT_EQ(TheWindState.currentDirection, std::numeric_limits<int32_t>::max());
    // Where it is used, only its low 16 bits count: the wind moves on and is shown without
    // overflow (the sanitizer build checks), as the same direction one turn lower would be.
    const int sector = WindSectorForHole();
    TheWindState.currentDirection = std::numeric_limits<int32_t>::max() - 0x10000;
    EXPECT_EQ(WindSectorForHole(), sector);
    TheWindState.currentDirection = std::numeric_limits<int32_t>::max();
    UpdateWind();
}

// The shots the game itself plays: every club, swung by the meter at each end of its window,
// with no second press, perfectly, and by the mouse at its strongest, and a preset power
// from a click on the meter. Each block passes.
TEST_F(MessageTrust, ARealShotOfEveryClubAndSwingPasses)
{
    struct Swing {
        const char* name;
        int32_t power;
        int16_t accuracy;
    } swings[] = {
        {"meter, overswing, early press", 109, 549},  {"meter, late press", 100, 1498},
        {"meter, no second press", 60, 656},           {"meter, first press at once", -17, 1024},
        {"perfect", 100, 1024},                          {"mouse, strongest, hooked", 105, 1499},
        {"mouse, no speed, sliced", 0, 549},
    };
    for (int club = 0; club < CLUB_COUNT; ++club) {
        for (const Swing& swing : swings) {
            HonestBlock();
            TheShotSettings.club = static_cast<uint8_t>(club);
            TheShotSettings.putting = club == CLUB_COUNT - 1 ? 1 : 0;
            TheShotSettings.power = swing.power;
            TheShotSettings.meterPower = swing.power;
            TheShotSettings.accuracy = swing.accuracy;
            FinishSwing();
            Bytes block(SHOT_STATE_SIZE, 0);
            PackShotState(block.data());
            EXPECT_EQ(ShotBlockFault(block.data()), nullptr)
                << "club " << club << ", " << swing.name << ": power " << TheShotSettings.power << " hook/slice "
                << TheShotSettings.hookSlice;
        }
    }
}

// One field of the commentary record out of the tables it indexes: the SHOT is refused
// before any of the record is used.
TEST_F(MessageTrust, ACommentaryRecordWithOneFieldOutOfItsTableIsRefused)
{
    ShotCommentaryRecord honest{};
    ResetShotCommentaryClips(honest);
    honest.aimed = {100.0f, 20.0f, 27000.0f, 5000.0f, 10.0f, 20000.0f, -1, 4, 95};
    honest.played = {100.0f, 20.0f, 27000.0f, 5100.0f, 12.0f, 19900.0f, -1, 2, 95};
    honest.firstCommentator = 0;
    honest.firstCategory = 16;
    honest.phraseOnLanding = 0;
    honest.phraseAtPoint5 = -1;
    honest.phraseInFlight = -1;
    honest.replyPhrase = -1;
    honest.secondCommentator = 1;
    honest.secondCategory = -1;
    honest.secondPhrase = -1;
    honest.swingGroup = 14;
    honest.firstSwingClip = 39;
    honest.retrievalClip = 7;
    honest.swingPower = 3263;
    honest.swingAccuracy = 1024;
    honest.hiddenBallPoint = 1996 + 100;
    uint8_t packed[SHOT_COMMENTARY_SIZE];
    PackShotCommentary(honest, packed);
    ASSERT_EQ(ShotCommentaryFault(packed), nullptr);

    struct Row {
        const char* field;
        int offset;
        int32_t value;
        int width;  // 1 byte, 4 an i32, 0 a float
    } rows[] = {
        {"point", 12, 0, 0},                // not a number, below
        {"lie", 24, 256, 4},
        {"power", 32, 111, 4},
        {"rating", 72, 5, 1},
        {"rating", 73, 6, 1},
        {"commentator", 74, 3, 1},
        {"commentator", 93, -4, 1},
        {"phrase category", 75, 44, 1},
        {"phrase category", 88, 44, 1},
        {"phrase category", 94, -2, 1},
        {"phrase", 76, -2, 4},
        {"phrase", 95, 100000, 4},
        {"swing group", 99, 30, 1},
        {"clip", 100, -2, 4},
        {"clip", 100, std::numeric_limits<int32_t>::max(), 4},
        {"clip", 104, 40, 4},
        {"clip", 108, -1000, 4},
        {"swing power", 112, 3265, 4},
        {"swing accuracy", 116, 3073, 4},
        {"particles", 120, 2, 4},
        {"particles", 124, 7, 1},
        {"particles", 129, 255, 1},
        {"particle point", 125, 1996, 4},
        {"hidden point", 130, -2, 4},
    };
    for (const Row& row : rows) {
        TearDown();
        SetUp();
        NoteNetGameUnderWay(1);
        NoteTurnMachine(2);
        Bytes shot(SHOT_MESSAGE_SIZE, 0);
        shot[0] = NETMSG_SHOT;
        const Bytes block = HonestBlock();
        std::memcpy(shot.data() + SHOT_BLOCK_OFFSET, block.data(), SHOT_STATE_SIZE);
        shot[SHOT_BLOCK_OFFSET] = static_cast<uint8_t>(NO_LAUNCH_ERROR);
        uint8_t* record = shot.data() + SHOT_COMMENTARY_OFFSET;
        std::memcpy(record, packed, SHOT_COMMENTARY_SIZE);
        if (row.width == 1) {
            record[row.offset] = static_cast<uint8_t>(row.value);
        } else if (row.width == 4) {
            WriteI32(record + row.offset, row.value);
        } else {
            const float nan = std::numeric_limits<float>::quiet_NaN();
            std::memcpy(record + row.offset, &nan, 4);
        }
        EXPECT_STREQ(ShotCommentaryFault(record), row.field) << row.field << " at " << row.offset;
        const ShotWorld before = Snapshot();
        const int refused = RefusalCount(REFUSED_RANGE);
        EXPECT_EQ(DispatchGameMessage(shot.data(), SHOT_MESSAGE_SIZE, 2), NETEV_NONE) << row.field;
        EXPECT_EQ(RefusalCount(REFUSED_RANGE), refused + 1) << row.field;
        EXPECT_TRUE(Same(before, Snapshot())) << row.field;
    }
}

// The host's seat table is the one word on seats: a guest then believes no machine's own
// claim to a seat; a table from another machine, or naming a machine not in the session or
// one machine twice, is refused.
TEST_F(MessageTrust, TheHostsSeatTableDecidesWhoHoldsEachSeat)
{
    BecomeGuest();
    network.playerData[3] = {0};  // machine 3 claims the host's seat
    const Bytes table = Cat({{NETMSG_SEAT_TABLE}, I32(1), I32(2), I32(0), I32(0)});
    EXPECT_EQ(DispatchGameMessage(table.data(), SEAT_TABLE_SIZE, 1), NETEV_NONE);
    EXPECT_EQ(RefusalTotal(), 0);
    EXPECT_EQ(SlotOfMachine(3), NET_PLAYER_NO_SLOT) << "its claim is not the host's word";
    EXPECT_EQ(SlotOfMachine(1), 0);
    EXPECT_EQ(MachineOfPlayer(0), 1u);
    EXPECT_EQ(MachineOfPlayer(2), 1u) << "the computer player's seat is the host's";
    // Chat as the host's player from machine 3 is refused.
    Bytes chat = Cat({{NETMSG_CHAT}, I32(0), I32(1)});
    chat.push_back('a');
    chat.push_back(0);
    EXPECT_EQ(DispatchGameMessage(chat.data(), static_cast<uint32_t>(chat.size()), 3), NETEV_NONE);
    EXPECT_EQ(RefusalCount(REFUSED_SENDER), 1);

    struct Row {
        const char* name;
        uint32_t sender;
        Bytes bytes;
        RefusalKind kind;
    } rows[] = {
        {"from a guest", 3, Cat({{NETMSG_SEAT_TABLE}, I32(3), I32(2), I32(0), I32(0)}), REFUSED_SENDER},
        {"a machine not in the session", 1, Cat({{NETMSG_SEAT_TABLE}, I32(1), I32(9), I32(0), I32(0)}), REFUSED_RANGE},
        {"one machine twice", 1, Cat({{NETMSG_SEAT_TABLE}, I32(1), I32(3), I32(3), I32(0)}), REFUSED_RANGE},
        {"a seat outside the session", 1, Cat({{NETMSG_SEAT_TABLE}, I32(1), I32(2), I32(0), I32(3)}), REFUSED_RANGE},
        {"too short", 1, Cat({{NETMSG_SEAT_TABLE}, I32(1), I32(2), I32(0)}), REFUSED_SIZE},
    };
    for (const Row& row : rows) {
        const int refused = RefusalCount(row.kind);
        EXPECT_EQ(DispatchGameMessage(row.bytes.data(), static_cast<uint32_t>(row.bytes.size()), row.sender),
                  NETEV_NONE)
            << row.name;
        EXPECT_EQ(RefusalCount(row.kind), refused + 1) << row.name;
        EXPECT_EQ(SlotOfMachine(3), NET_PLAYER_NO_SLOT) << row.name;
        EXPECT_EQ(SlotOfMachine(1), 0) << row.name;
    }
}

// The turn's machine names the next player once, after its shot, and only then speaks for the
// other seats, within what its turn can change; the host may always.
TEST_F(MessageTrust, TheNextPlayerAndOtherSeatsComeOnlyAtTheTurnsEnd)
{
    GameType = GameTypeSkins;
    NoteNetGameUnderWay(1);
    CurrentPlayer = 1;
    NoteTurnMachine(2);
    const Bytes next = {NETMSG_CURRENT_PLAYER, 0, 0};
    EXPECT_EQ(DispatchGameMessage(next.data(), 3, 2), NETEV_NONE);
    EXPECT_EQ(CurrentPlayer, 1) << "before its shot";
    EXPECT_EQ(RefusalCount(REFUSED_SENDER), 1);
    EXPECT_EQ(DispatchGameMessage(next.data(), 3, 3), NETEV_NONE);
    EXPECT_EQ(CurrentPlayer, 1) << "not the turn's machine";

    PlayerRecord host = Players[0];
    host.score = 40;
    host.ballX = 9000;
    const Bytes rewritten = RecordMessage(0, host);
    EXPECT_EQ(DispatchGameMessage(rewritten.data(), 50, 2), NETEV_NONE);
    EXPECT_EQ(Players[0].score, 0) << "another seat's record before the shot";

    NoteTurnShotForTest();
    EXPECT_EQ(DispatchGameMessage(rewritten.data(), 50, 2), NETEV_NONE);
    EXPECT_EQ(Players[0].score, 0) << "a score no turn gives";
    EXPECT_NE(LastRefusalForTest().find("score of another seat"), std::string::npos) << LastRefusalForTest();

    // A turn that closes the host's player out: one stroke more, finished; its ball stays
    // where it is here.
    PlayerRecord closedOut = Players[0];
    closedOut.strokes += 1;
    closedOut.flags = static_cast<uint8_t>(closedOut.flags | PLAYER_FINISHED);
    closedOut.ballX = 9000;
    const int16_t ballBefore = Players[0].ballX;
    const Bytes closing = RecordMessage(0, closedOut);
    const int refused = RefusalTotal();
    EXPECT_EQ(DispatchGameMessage(closing.data(), 50, 2), NETEV_NONE);
    EXPECT_EQ(RefusalTotal(), refused);
    EXPECT_EQ(Players[0].strokes, closedOut.strokes);
    EXPECT_EQ(Players[0].flags & PLAYER_FINISHED, PLAYER_FINISHED);
    EXPECT_EQ(Players[0].ballX, ballBefore) << "no other turn moves this ball";
    // Sent again and again, it adds up to no more than a turn gives: the change counts from
    // the turn's start (two strokes at most).
    closedOut.strokes += 2;
    const Bytes again = RecordMessage(0, closedOut);
    EXPECT_EQ(DispatchGameMessage(again.data(), 50, 2), NETEV_NONE);
    EXPECT_EQ(Players[0].strokes, closedOut.strokes - 2);
    EXPECT_NE(LastRefusalForTest().find("strokes of another seat"), std::string::npos) << LastRefusalForTest();

    // The shooter's own stroke; then the computer player, the one still on the tee, plays.
    PlayerRecord shooter = Players[1];
    shooter.strokes = 1;
    shooter.ballX = 1234;
    const Bytes shot = RecordMessage(1, shooter);
    EXPECT_EQ(DispatchGameMessage(shot.data(), 50, 2), NETEV_NONE);
    EXPECT_EQ(Players[1].ballX, 1234);
    const Bytes rulesNext = {NETMSG_CURRENT_PLAYER, 2, 0};
    EXPECT_EQ(DispatchGameMessage(rulesNext.data(), 3, 2), NETEV_NONE);
    EXPECT_EQ(CurrentPlayer, 2) << "at the turn's end";
    CurrentPlayer = 1;
    EXPECT_EQ(DispatchGameMessage(rulesNext.data(), 3, 2), NETEV_NONE);
    EXPECT_EQ(CurrentPlayer, 1) << "a second time";
    const Bytes hostNext = {NETMSG_CURRENT_PLAYER, 0, 0};
    EXPECT_EQ(DispatchGameMessage(hostNext.data(), 3, 1), NETEV_NONE);
    EXPECT_EQ(CurrentPlayer, 0) << "the host";
}

// A guest's own record in a game, outside its turn's end, only says that it is present.
TEST_F(MessageTrust, AGuestsOwnRecordBetweenTurnsChangesNothingButItsPresence)
{
    NoteNetGameUnderWay(1);
    NoteTurnMachine(1);
    PlayerRecord own = Players[1];
    own.score = -30;
    own.strokes = 0;
    own.skinsMoney = 100000;
    own.netFlags = NET_RECORD_PRESENT;
    Players[1].strokes = 4;
    const Bytes m = RecordMessage(1, own);
    EXPECT_EQ(DispatchGameMessage(m.data(), 50, 2), NETEV_NONE);
    EXPECT_EQ(Players[1].score, 0);
    EXPECT_EQ(Players[1].strokes, 4);
    EXPECT_EQ(Players[1].skinsMoney, 0);
    EXPECT_EQ(Players[1].netFlags & NET_RECORD_PRESENT, NET_RECORD_PRESENT);
    // Its club may change at any time, but only to a bag slot: the slot 0 of a record before
    // the first round would leave the host, taking the seat over, shots nobody takes.
    Players[1].clubSlot = 5;
    for (const auto& [sent, kept] : {std::pair<uint8_t, uint8_t>{0, 5}, {1, 5}, {16, 5}, {2, 2}, {15, 15}}) {
        own.clubSlot = sent;
        const Bytes club = RecordMessage(1, own);
        EXPECT_EQ(DispatchGameMessage(club.data(), 50, 2), NETEV_NONE);
        EXPECT_EQ(Players[1].clubSlot, kept) << "sent " << static_cast<int>(sent);
    }
}

// A guest that answers "not installed" for the game's own course: the course stays, the
// guest is told and let go. Another course it lacks leaves the list as before.
TEST_F(MessageTrust, AGuestWithoutTheGamesCourseIsToldAndLetGo)
{
    BuildCourseList();
    CourseNumber = 1;
    const Bytes lacksGame = Cat({{NETMSG_COURSE_ANSWER}, I32(1), I32(0)});
    EXPECT_EQ(DispatchGameMessage(lacksGame.data(), 9, 2), NETEV_NONE);
    EXPECT_EQ(RefusalCount(REFUSED_RANGE), 1);
    bool told = false;
    for (const auto& [to, bytes] : TakeSent())
        told = told || (to == 2 && bytes == Cat({{NETMSG_COURSE_REFUSED}, I32(1)}));
    EXPECT_TRUE(told);
    EXPECT_EQ(std::find(network.players.begin(), network.players.end(), 2u), network.players.end())
        << "machine 2 let go";
}

// A machine that comes and does not send its JOIN within 5 s is let go; one that joins stays.
TEST_F(MessageTrust, AMachineThatNeverJoinsIsLetGoAfterFiveSeconds)
{
    SetVirtualTicksForTest(1000);
    auto create = [this](uint32_t id) {
        std::vector<uint8_t> m(NET_SYS_CREATE_SIZE, 0);
        WriteU32(m.data(), DPSYS_CREATEPLAYERORGROUP);
        WriteU32(m.data() + 4, DPPLAYERTYPE_PLAYER);
        WriteU32(m.data() + 8, id);
        network.PushSystem(LocalId(), m);
        EXPECT_EQ(PollNetwork().event, NETEV_NONE);
    };
    network.players = {1, 2, 3, 4};
    network.playerData[4] = {NET_PLAYER_NO_SLOT};
    create(3);
    create(4);
    Arrive(3, {NETMSG_JOIN});
    (void)PollNetwork();
    SetVirtualTicksForTest(1000 + NET_JOIN_WAIT_MS - 100);  // the polls move the clock a little
    (void)PollNetwork();
    EXPECT_NE(std::find(network.players.begin(), network.players.end(), 4u), network.players.end());
    SetVirtualTicksForTest(1000 + NET_JOIN_WAIT_MS + 100);
    (void)PollNetwork();
    EXPECT_EQ(std::find(network.players.begin(), network.players.end(), 4u), network.players.end()) << "never joined";
    EXPECT_NE(std::find(network.players.begin(), network.players.end(), 3u), network.players.end()) << "joined";
}

// In the lobby a guest that leaves frees its human seat for the next machine; in a game its
// seat becomes a computer player's.
TEST_F(MessageTrust, AHumanSeatFreedInTheLobbyIsOfferedAgain)
{
    Players[0].netFlags = NET_RECORD_PRESENT | NET_SLOT_TAKEN;  // the host's own
    Players[1].netFlags = NET_SLOT_TAKEN;
    ArriveDestroy(2, {1});
    EXPECT_EQ(PollNetwork().event, NETEV_PLAYER_LOST);
    EXPECT_EQ(Players[1].flags & PLAYER_HUMAN, PLAYER_HUMAN);
    Arrive(3, {NETMSG_JOIN});
    (void)PollNetwork();
    bool assigned = false;
    for (const auto& [to, bytes] : TakeSent())
        assigned = assigned || (to == 3 && bytes == Bytes{NETMSG_ASSIGN_SLOT, 1});
    EXPECT_TRUE(assigned);
}

// A received option 13 after the set-up that carried it leaves the contours as the sender
// has them.
TEST_F(MessageTrust, TheGridContoursArriveOnce)
{
    BecomeGuest();
    NoteNetGameUnderWay(1);
    NoteTurnMachine(1);
    GameOptions.gridContours = 0;
    Bytes setup = {NETMSG_GAME_SETUP, 3, 2, 1, 0, 0, 84, 85, 3, 97, 84, 85, 3, 97, 1, 1, 0, 0, 1, 0, 1, 1, 0, 0};
    setup[20] = 1;  // the sender turned its contours on
    EXPECT_EQ(DispatchGameMessage(setup.data(), 24, 1), NETEV_NONE);
    const Bytes option = Cat({{NETMSG_APPLY_OPTION}, I32(OptGridContours)});
    EXPECT_EQ(DispatchGameMessage(option.data(), 5, 1), NETEV_NONE);
    EXPECT_EQ(GameOptions.gridContours, 1);
}

}  // namespace

namespace {

// A machine that does not play fair, on its own turn and outside it, and one without a seat:
// every message type for every seat and beyond, with its fields all 0, all 0xFF or all 0x7F.
// What the honest host holds moves only as its own rules let, and it answers no more than a
// few messages (no message sets it sending on and on).
TEST_F(MessageTrust, AMachineThatSendsEverythingChangesOnlyWhatTheRulesLet)
{
    struct Phase {
        const char* name;
        int underWay;
        uint32_t turn;
        bool afterShot;
    } phases[] = {
        {"the lobby", 0, 0, false},
        {"the host's turn", 1, 1, false},
        {"the guest's turn, before its shot", 1, 2, false},
        {"the guest's turn, after its shot", 1, 2, true},
    };
    for (const Phase& phase : phases) {
        TearDown();
        SetUp();
        Players[0].netFlags = NET_RECORD_PRESENT | NET_SLOT_TAKEN;
        Players[1].netFlags = NET_SLOT_TAKEN;
        NoteNetGameUnderWay(phase.underWay);
        NoteTurnMachine(phase.turn);
        if (phase.afterShot)
            NoteTurnShotForTest();
        CurrentPlayer = phase.turn == 2 ? 1 : 0;
        const int16_t current = CurrentPlayer;
        PlayerRecord before[MAX_PLAYERS];
        std::memcpy(before, Players, sizeof before);
        const GolferProfile hostGolfer = GolferRoster[84];
        int sent = 0;
        for (uint32_t from : {3u, 2u}) {
            for (int type = 0; type <= 50; ++type) {
                // The golfer's animations and walks need the 3D library; the game tests play them.
                if (type == NETMSG_IDLE_ANIMATION || type == NETMSG_GOLFER_ACTION_STEP ||
                    type == NETMSG_WALK_TO_WAITING_SPOT || type == NETMSG_WALK_OFF_GREEN || type == NETMSG_WALK_TO_BALL)
                    continue;
                for (int seat : {-1, 0, 1, 2, 3, 4, 255}) {
                    for (uint8_t fill : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x7F}}) {
                        uint32_t size = GameMessageSize(type);
                        if (size == 0)
                            size = 5;
                        Bytes m(size, fill);
                        m[0] = static_cast<uint8_t>(type);
                        if (size >= 5)
                            WriteI32(m.data() + 1, seat);
                        else if (size >= 2)
                            m[1] = static_cast<uint8_t>(seat);
                        if (type == NETMSG_PLAYER_RECORD && seat >= 0 && seat < MAX_PLAYERS) {
                            PlayerRecord record = Players[seat];
                            record.score = 50;
                            record.ballX = 30000;
                            PackPlayerRecord(record, m.data() + 5);
                        }
                        (void)DispatchGameMessage(m.data(), size, from);
                        const int answers = static_cast<int>(TakeSent().size());
                        // The most one message draws is a join's answer (set-up, seats, slot,
                        // the host's players) or a set-up's (set-up, seats, hole, skins, done).
                        EXPECT_LE(answers, 12) << phase.name << " type " << type;
                        sent += answers;
                    }
                }
            }
        }
        for (int seat : {0, 2}) {
            EXPECT_EQ(Players[seat].score, before[seat].score) << phase.name << " seat " << seat;
            EXPECT_EQ(Players[seat].ballX, before[seat].ballX) << phase.name << " seat " << seat;
            EXPECT_EQ(Players[seat].golfer, before[seat].golfer) << phase.name << " seat " << seat;
            EXPECT_EQ(Players[seat].flags & PLAYER_HUMAN, before[seat].flags & PLAYER_HUMAN) << phase.name;
            EXPECT_LE(Players[seat].strokes, before[seat].strokes + 1) << phase.name << " seat " << seat;
        }
        EXPECT_EQ(std::strcmp(GolferRoster[84].name, hostGolfer.name), 0) << phase.name;
        EXPECT_EQ(GolferRoster[84].handicap, hostGolfer.handicap) << phase.name;
        if (!phase.afterShot)
            EXPECT_EQ(CurrentPlayer, current) << phase.name;
        EXPECT_GT(RefusalTotal(), 0) << phase.name;
        // In a game nothing a peer sends draws an answer.
        if (phase.underWay)
            EXPECT_EQ(sent, 0) << phase.name;
    }
}

}  // namespace

namespace {

// One seat's record as a guest's turn began, or as the guest sent it at the turn's end (what
// it gained in score, skin and mulligans counted from the turn's start).
struct Seat {
    int32_t strokes;
    int32_t yards;  // to the pin
    bool finished;
    int score = 0;
    int money = 0;
    int mulligans = 0;
};

PlayerRecord WithSeat(PlayerRecord record, const Seat& seat)
{
    record.strokes = seat.strokes;
    record.distance = seat.yards * 256;
    record.flags = static_cast<uint8_t>(seat.finished ? (record.flags | PLAYER_FINISHED)
                                                      : (record.flags & ~PLAYER_HOLE_STATE_MASK));
    record.score = static_cast<int16_t>(record.score + seat.score);
    record.skinsMoney += seat.money;
    record.mulligansUsed = static_cast<uint8_t>(record.mulligansUsed + seat.mulligans);
    return record;
}

// The end of a guest's turn (machine 2, seat 1) as each machine checks it: the next player it
// names against the one the rules choose from the records it sent, the hole's end against
// what those records show, its own record against what its stroke can change. A refused next
// player gives way to the rules' one; an honest turn of every kind is taken as it comes.
TEST_F(MessageTrust, AGuestsTurnEndIsTakenOnlyAsTheRulesHaveIt)
{
    constexpr uint8_t NONE = 0;
    struct Row {
        const char* name;
        uint8_t game;
        int players;     // 3, or 4 for foursomes (seat 3 a computer player too)
        Seat start[4];   // as the turn began; seat 1 shoots
        uint8_t choice;  // told after the shot: MULLIGAN, REHIT, DROP, GIMMIE or NONE
        Seat sent[4];    // the records at the turn's end
        bool endsHole;   // COURSE_HOLE of the next hole and END_TURN_LOOP sent
        int named;       // the next player it names; -1 for none
        // What this machine then holds.
        const char* refused;  // a rule every refusal's log names, null for none
        int refusals;
        bool holeEnded;
        int next;
        int32_t shooterStrokes;
        bool endedHere = false;  // the hole ends on this machine with no END_TURN_LOOP
    } rows[] = {
        {"a stroke: the farthest ball plays next", GameTypeStrokePlay, 3,
         {{2, 10, false}, {2, 15, false}, {2, 20, false}}, NONE,
         {{2, 10, false}, {3, 5, false}, {2, 20, false}}, false, 2, nullptr, 0, false, 2, 3},
        {"another player named", GameTypeStrokePlay, 3,
         {{2, 10, false}, {2, 15, false}, {2, 20, false}}, NONE,
         {{2, 10, false}, {3, 5, false}, {2, 20, false}}, false, 0, "the next player", 1, false, 2, 3},
        {"the shooter names itself again", GameTypeStrokePlay, 3,
         {{2, 10, false}, {2, 15, false}, {2, 20, false}}, NONE,
         {{2, 10, false}, {3, 5, false}, {2, 20, false}}, false, 1, "the next player", 1, false, 2, 3},
        {"a mulligan: the shooter plays again", GameTypeStrokePlay, 3,
         {{2, 10, false}, {2, 15, false}, {2, 20, false}}, NETMSG_MULLIGAN,
         {{2, 10, false}, {2, 15, false, 0, 0, 1}, {2, 20, false}}, false, 1, nullptr, 0, false, 1, 2},
        {"a mulligan nobody was told of", GameTypeStrokePlay, 3,
         {{2, 10, false}, {2, 15, false}, {2, 20, false}}, NONE,
         {{2, 10, false}, {2, 15, false, 0, 0, 1}, {2, 20, false}}, false, 1, "", 2, false, 2, 2},
        {"a rehit keeps its penalty and the shooter", GameTypeStrokePlay, 3,
         {{2, 10, false}, {2, 15, false}, {2, 20, false}}, NETMSG_REHIT,
         {{2, 10, false}, {4, 15, false}, {2, 20, false}}, false, 1, nullptr, 0, false, 1, 4},
        {"a drop: the farthest ball plays next", GameTypeStrokePlay, 3,
         {{2, 10, false}, {2, 15, false}, {2, 20, false}}, NETMSG_DROP,
         {{2, 10, false}, {4, 12, false}, {2, 20, false}}, false, 2, nullptr, 0, false, 2, 4},
        {"a drop does not keep the shooter", GameTypeStrokePlay, 3,
         {{2, 10, false}, {2, 15, false}, {2, 20, false}}, NETMSG_DROP,
         {{2, 10, false}, {4, 12, false}, {2, 20, false}}, false, 1, "the next player", 1, false, 2, 4},
        {"a gimme: two strokes and holed", GameTypeStrokePlay, 3,
         {{2, 10, false}, {2, 15, false}, {2, 20, false}}, NETMSG_GIMMIE,
         {{2, 10, false}, {4, 0, true}, {2, 20, false}}, false, 2, nullptr, 0, false, 2, 4},
        {"a practice hole holed", GameTypePractice, 3,
         {{2, 10, false}, {2, 15, false}, {2, 20, false}}, NONE,
         {{2, 10, false}, {3, 0, true}, {2, 20, false}}, false, 2, nullptr, 0, false, 2, 3},
        {"more strokes than a turn gives", GameTypeStrokePlay, 3,
         {{2, 10, false}, {2, 15, false}, {2, 20, false}}, NONE,
         {{2, 10, false}, {6, 5, false}, {2, 20, false}}, false, 2, "strokes of the shooter", 1, false, 2, 2},
        {"no stroke for a shot", GameTypeStrokePlay, 3,
         {{2, 10, false}, {2, 15, false}, {2, 20, false}}, NONE,
         {{2, 10, false}, {2, 5, false}, {2, 20, false}}, false, 2, "strokes of the shooter", 1, false, 2, 2},
        {"a score no stroke gives", GameTypeStrokePlay, 3,
         {{2, 10, false}, {2, 15, false}, {2, 20, false}}, NONE,
         {{2, 10, false}, {3, 5, false, -7}, {2, 20, false}}, false, 2, "score of the shooter", 1, false, 2, 2},
        {"a skin above the pot", GameTypeStrokePlay, 3,
         {{2, 10, false}, {2, 15, false}, {2, 20, false}}, NONE,
         {{2, 10, false}, {3, 5, false, 0, 301}, {2, 20, false}}, false, 2, "skins money of the shooter", 1, false, 2,
         2},
        {"finished without holing", GameTypeStrokePlay, 3,
         {{2, 10, false}, {2, 15, false}, {2, 20, false}}, NONE,
         {{2, 10, false}, {3, 5, true}, {2, 20, false}}, false, 2, "hole state of the shooter", 1, false, 2, 2},
        {"another seat finished in stroke play", GameTypeStrokePlay, 3,
         {{2, 10, false}, {2, 15, false}, {2, 20, false}}, NONE,
         {{2, 10, true}, {3, 5, false}, {2, 20, false}}, false, 2, "hole state of another seat", 1, false, 2, 3},
        {"a hole ended with a ball still out", GameTypeStrokePlay, 3,
         {{3, 0, true}, {2, 15, false}, {2, 20, false}}, NONE,
         {{3, 0, true}, {3, 0, true}, {2, 20, false}}, true, 2, "over", 2, false, 2, 3},
        {"the last ball holed ends the hole", GameTypeStrokePlay, 3,
         {{3, 0, true}, {2, 15, false}, {4, 0, true}}, NONE,
         {{3, 0, true}, {3, 0, true}, {4, 0, true}}, true, 1, nullptr, 0, true, 1, 3},
        {"the last ball holed, the hole's end left out", GameTypeStrokePlay, 3,
         {{3, 0, true}, {2, 15, false}, {4, 0, true}}, NONE,
         {{3, 0, true}, {3, 0, true}, {4, 0, true}}, false, -1, "left out", 1, false, 1, 3, true},
        {"a skin closed out ends the hole", GameTypeSkins, 3,
         {{3, 8, false}, {2, 1, false}, {3, 9, false}}, NONE,
         {{4, 8, true}, {3, 0, true, 0, 300}, {4, 9, true}}, true, 1, nullptr, 0, true, 1, 3},
        {"a skin still open", GameTypeSkins, 3,
         {{2, 8, false}, {2, 1, false}, {2, 9, false}}, NONE,
         {{2, 8, false}, {3, 0, true}, {2, 9, false}}, true, 2, "over", 2, false, 2, 3},
        {"a match hole won", GameTypeMatchPlay, 3,
         {{3, 6, false}, {2, 1, false}, {3, 7, false}}, NONE,
         {{3, 6, true}, {3, 0, true, 1}, {3, 7, true}}, true, 1, nullptr, 0, true, 1, 3},
        {"a match hole not decided, and another player named", GameTypeMatchPlay, 3,
         {{2, 6, false}, {2, 1, false}, {2, 7, false}}, NONE,
         {{2, 6, false}, {3, 0, true}, {2, 7, false}}, true, 0, "", 3, false, 2, 3},
        {"fourball: the farthest ball still out plays", GameTypeFourball, 4,
         {{2, 6, false}, {2, 1, false}, {2, 7, false}, {2, 3, false}}, NONE,
         {{2, 6, false}, {3, 0, true}, {2, 7, false}, {2, 3, false}}, false, 2, nullptr, 0, false, 2, 3},
        {"a turn's end that names nobody: the rules' player", GameTypeStrokePlay, 3,
         {{2, 10, false}, {2, 15, false}, {2, 20, false}}, NONE,
         {{2, 10, false}, {3, 5, false}, {2, 20, false}}, false, -1, nullptr, 0, false, 2, 3},
        {"a mulligan that names nobody: the shooter", GameTypeStrokePlay, 3,
         {{2, 10, false}, {2, 15, false}, {2, 20, false}}, NETMSG_MULLIGAN,
         {{2, 10, false}, {2, 15, false, 0, 0, 1}, {2, 20, false}}, false, -1, nullptr, 0, false, 1, 2},
        {"foursomes: the side farther away plays, its other player", GameTypeFoursomes, 4,
         {{1, 40, false}, {1, 40, false}, {1, 30, false}, {1, 30, false}}, NONE,
         {{2, 10, false}, {2, 10, false}, {1, 30, false}, {1, 30, false}}, false, 2, nullptr, 0, false, 2, 2},
        {"foursomes: the side's same player named", GameTypeFoursomes, 4,
         {{1, 40, false}, {1, 40, false}, {1, 30, false}, {1, 30, false}}, NONE,
         {{2, 10, false}, {2, 10, false}, {1, 30, false}, {1, 30, false}}, false, 3, "the next player", 1, false, 2,
         2},
    };
    for (const Row& row : rows) {
        TearDown();
        SetUp();
        GameType = row.game;
        if (row.players == 4) {
            GameOptions.ComputerPlayerCount = 2;
            PlayerCount = 4;
            Players[3].golfer = 17;
        }
        CourseNumber = 1;
        HoleNumber = 0;
        NineSelection = 0;
        SkinsPot = 300;
        // Foursomes: side A's player 1 plays now (its partner played last), side B's 3 last.
        SideALast = 1;
        SideBLast = 3;
        for (int seat = 0; seat < row.players; ++seat)
            Players[seat] = WithSeat(Players[seat], row.start[seat]);
        CurrentPlayer = 1;
        NoteNetGameUnderWay(1);
        NoteTurnMachine(2);
        NoteTurnShotForTest();
        std::string refusals;
        auto send = [&](const Bytes& m) {
            const int before = RefusalTotal();
            const int event = DispatchGameMessage(m.data(), static_cast<uint32_t>(m.size()), 2);
            if (RefusalTotal() != before)
                refusals += LastRefusalForTest() + "\n";
            return event;
        };
        if (row.choice != NONE)
            (void)send({row.choice});
        for (int seat = 0; seat < row.players; ++seat)
            (void)send(RecordMessage(seat, WithSeat(Players[seat], row.sent[seat])));
        int ended = NETEV_NONE;
        if (row.endsHole) {
            (void)send({NETMSG_COURSE_HOLE, 1, 0, 1, 0});
            ended = send({NETMSG_END_TURN_LOOP});
            // As the remote turn takes the event.
            if (ended == NETEV_END_TURN_LOOP)
                TurnLoopDone = 1;
        }
        if (row.named >= 0)
            (void)send({NETMSG_CURRENT_PLAYER, static_cast<uint8_t>(row.named), 0});
        EXPECT_EQ(send({NETMSG_TURN_DONE}), NETEV_TURN_DONE) << row.name;
        // Its turn reported, the shooter's own record is as any guest's between turns: a new
        // hole's tee changes nothing here (this machine puts the ball on the tee itself).
        PlayerRecord onTee = Players[1];
        onTee.strokes = 0;
        onTee.ballX = 7777;
        (void)send(RecordMessage(1, onTee));

        EXPECT_EQ(RefusalTotal(), row.refusals) << row.name << "\n" << refusals;
        if (row.refused)
            for (size_t at = 0, end; (end = refusals.find('\n', at)) != std::string::npos; at = end + 1)
                EXPECT_NE(refusals.substr(at, end - at).find(row.refused), std::string::npos) << row.name << "\n" << refusals;
        EXPECT_EQ(ended == NETEV_END_TURN_LOOP, row.holeEnded) << row.name;
        EXPECT_EQ(TurnLoopDone != 0, row.holeEnded || row.endedHere) << row.name << ": the hole's end here";
        EXPECT_EQ(HoleNumber, row.holeEnded ? 1 : 0) << row.name << ": the next hole only after this one";
        EXPECT_EQ(CurrentPlayer, row.next) << row.name;
        EXPECT_EQ(Players[1].strokes, row.shooterStrokes) << row.name;
        if (row.game == GameTypeFoursomes) {
            EXPECT_EQ(SideALast, 1) << row.name;
            EXPECT_EQ(SideBLast, 2) << row.name << ": the sides as the rules' choice leaves them";
        }
    }
}

// While its hole goes on, the turn's machine keeps the skins and the round as they stand;
// after its report (TURN_DONE) it sends its golfer's walk, never another report, result or
// other seat's record.
TEST_F(MessageTrust, MidHoleAndAfterItsReportTheTurnsMachineChangesNoSharedState)
{
    struct Row {
        const char* name;
        bool afterReport;
        Bytes message;
        bool refused;
    } rows[] = {
        {"the skins as they stand", false, Cat({{NETMSG_SKINS_STATE}, I32(100), I32(100), I32(300), I32(0)}), false},
        {"a pot the hole has not given", false, Cat({{NETMSG_SKINS_STATE}, I32(100), I32(100), I32(900000), I32(0)}),
         true},
        {"another skins base", false, Cat({{NETMSG_SKINS_STATE}, I32(5), I32(100), I32(300), I32(0)}), true},
        {"the round as it stands", false, {NETMSG_ROUND_STATE, 0xFF, 0, 0, 0, 0, 0}, false},
        {"the round finished while the hole goes on", false, {NETMSG_ROUND_STATE, 0xFF, 0, 0, 1, 0, 0}, true},
        {"a hole winner while the hole goes on", false, {NETMSG_ROUND_STATE, 1, 0, 0, 0, 0, 0}, true},
        {"its golfer's walk after its report", true, Cat({{NETMSG_WALK_TO_BALL}, I32(1)}), false},
        {"a second report", true, {NETMSG_TURN_DONE}, true},
        {"a hole result after its report", true, {NETMSG_SHOW_HOLE_RESULT}, true},
        {"another seat's record after its report", true, RecordMessage(0, Players[0]), true},
    };
    for (const Row& row : rows) {
        TearDown();
        SetUp();
        GameType = GameTypeSkins;
        GameOptions.SkinBase = 100;
        GameOptions.SkinValue = 100;
        SkinsPot = 300;
        LastSkinWon = 0;
        RoundFinished = 0;
        HoleWinner = -1;
        CurrentPlayer = 1;
        NoteNetGameUnderWay(1);
        NoteTurnMachine(2);
        NoteTurnShotForTest();
        if (row.afterReport) {
            const Bytes done = {NETMSG_TURN_DONE};
            EXPECT_EQ(DispatchGameMessage(done.data(), 1, 2), NETEV_TURN_DONE) << row.name;
        }
        const int before = RefusalTotal();
        (void)DispatchGameMessage(row.message.data(), static_cast<uint32_t>(row.message.size()), 2);
        EXPECT_EQ(RefusalTotal() - before, row.refused ? 1 : 0) << row.name << ": " << LastRefusalForTest();
        EXPECT_EQ(SkinsPot, 300u) << row.name;
        EXPECT_EQ(GameOptions.SkinBase, 100u) << row.name;
        EXPECT_EQ(RoundFinished, 0) << row.name;
        EXPECT_EQ(HoleWinner, -1) << row.name;
        EXPECT_EQ(Players[0].strokes, 0) << row.name;
    }
}

// On a target course the turns go round the seats, and the shooter's hole ends when its
// shots are played out, wherever its last ball lies; before that only a holed ball finishes it.
TEST_F(MessageTrust, OnATargetCourseTheShooterFinishesWithItsShotsPlayedOut)
{
    struct Row {
        const char* name;
        int32_t strokesSent;
        int refusals;
        int32_t strokesHeld;
    } rows[] = {
        {"its last shot, far from the pin", 3, 0, 3},
        {"a shot before its last", 2, 1, 1},
    };
    for (const Row& row : rows) {
        TearDown();
        SetUp();
        Course target{};
        target.kind = COURSE_KIND_TARGET;
        CurrentCourse = &target;
        GameType = GameTypePractice;
        GameOptions.targetShots = 3;
        Players[0] = WithSeat(Players[0], {3, 10, true});
        Players[1] = WithSeat(Players[1], {row.strokesSent - 1, 30, false});
        Players[2] = WithSeat(Players[2], {2, 20, false});
        CurrentPlayer = 1;
        NoteNetGameUnderWay(1);
        NoteTurnMachine(2);
        NoteTurnShotForTest();
        const Bytes record = RecordMessage(1, WithSeat(Players[1], {row.strokesSent, 30, true}));
        EXPECT_EQ(DispatchGameMessage(record.data(), 50, 2), NETEV_NONE) << row.name;
        EXPECT_EQ(RefusalTotal(), row.refusals) << row.name << ": " << LastRefusalForTest();
        EXPECT_EQ(Players[1].strokes, row.strokesHeld) << row.name;
        const Bytes next = {NETMSG_CURRENT_PLAYER, 2, 0};
        EXPECT_EQ(DispatchGameMessage(next.data(), 3, 2), NETEV_NONE) << row.name;
        EXPECT_EQ(CurrentPlayer, 2) << row.name << ": the next seat round";
        EXPECT_EQ(RefusalTotal(), row.refusals) << row.name;
        CurrentCourse = nullptr;
    }
}

}  // namespace
