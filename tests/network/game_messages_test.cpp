/*
 * Checks the game's network messages byte by byte, as sent and as received. Sending tests call a
 * NetSend function and drain the network with TakeSent; receiving tests give bytes and a sending
 * machine to DispatchGameMessage and look at the globals it changed. What a message may do depends
 * on its sender: the host, the turn's machine, or the holder of a slot. This machine starts as
 * host, number 1, with peers 2 and 3; BecomeGuest makes it machine 2. Refused messages return
 * NETEV_NONE as many accepted ones do, so a counter tells them apart.
 */
#include "network/game_messages.h"

#include "media/commentary/commentary.h"
#include "media/commentary/shot_commentary.h"
#include "network/message_log.h"
#include "network/net_dispatch.h"
#include "network/network.h"
#include "platform/core/little_endian.h"
#include "platform/core/memory.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "session/stroke_rules.h"
#include "simulation/course/course_list.h"
#include "simulation/course/terrain_query.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/weather.h"
#include "tests/network/net_game_fixture.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace {

using Bytes = std::vector<uint8_t>;

// Little-endian, whatever the machine: 70000 is 0x11170 and becomes the bytes 70 11 01 00 in
// hexadecimal.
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

// The type byte, the sender's slot, the recipient's slot, then the text with its NUL.
// NetSendChatLine takes the two slots the other way round, recipient first.
Bytes Chat(uint32_t sender, uint32_t recipient, const std::string& text)
{
    Bytes m = Cat({{NETMSG_CHAT}, I32(static_cast<int32_t>(sender)), I32(static_cast<int32_t>(recipient))});
    m.insert(m.end(), text.begin(), text.end());
    m.push_back(0);
    return m;
}

// Type byte and index take 5 bytes, which leaves 45 of the 50 for the packed record. The buffer is
// grown before packing, because PackPlayerRecord writes through a bare pointer.
Bytes RecordMessage(int index, const PlayerRecord& record)
{
    Bytes m = Cat({{NETMSG_PLAYER_RECORD}, I32(index)});
    m.resize(50);
    PackPlayerRecord(record, m.data() + 5);
    return m;
}

// The same 5-byte head as a player record, here followed by 186 packed bytes to make 191.
Bytes ProfileMessage(int index, const GolferProfile& golfer)
{
    Bytes m = Cat({{NETMSG_GOLFER_PROFILE}, I32(index)});
    m.resize(191);
    PackGolferProfile(golfer, m.data() + 5);
    return m;
}

// A set-up of two humans and a computer, default options but for the bytes given.
Bytes SetupMessage(std::initializer_list<std::pair<int, uint8_t>> changes = {})
{
    // Byte 1 has to equal byte 2 plus byte 3, here 3 = 2 + 1, or the set-up is refused. After the
    // game type and the course kind come two groups of four golfers, where 97 marks an empty slot;
    // the options begin at byte 14.
    Bytes m = {NETMSG_GAME_SETUP, 3, 2, 1, 0, 0, 84, 85, 3, 97, 84, 85, 3, 97, 1, 1, 0, 0, 1, 0, 1, 1, 0, 0};
    for (const auto& [at, value] : changes)
        m[at] = value;
    return m;
}

using GameMessages = NetGameTest;

// What each sender puts on the wire, and to whom: peers 2 and 3, or the one named.
TEST_F(GameMessages, EachSenderWritesItsExactBytes)
{
    // Neighbouring fields of a message get different values, so that a swapped pair would show in
    // the bytes.
    CourseNumber = 3;
    HoleNumber = 4;
    NineSelection = 1;
    // Has to leave as the single byte 0xFF in the round state.
    HoleWinner = -1;
    RoundFinished = 1;
    SideALast = 2;
    SideBLast = 3;
    SkinsPot = 700;
    // Four different bytes make the order on the wire visible: 4, 3, 2, 1.
    LastSkinWon = 0x01020304;
    GameOptions.SkinBase = 50;
    GameOptions.SkinValue = 100;
    WeatherPattern = 7;
    DayPeriod = 2;
    GameOptions.weatherKind = 1;
    GameOptions.windOption = 2;
    // Already in wire form, so it has to follow the type byte unchanged.
    const uint8_t effect[22] = {9, 0, 0, 0, 3, 0, 0, 0, 128, 0xFB, 0xFF, 0xFF, 0xFF, 0xFF,
                                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const std::vector<uint32_t> both = {2, 3};
    // Some expected bytes differ from the arguments. A phrase category is narrowed to a signed
    // byte, so 200 leaves as 200 - 256 = -56. A player's name goes out as a phrase, 1000 + 85 =
    // 1085. A course answer goes to both peers although the call names machine 2, and it says 0
    // for course 3.
    struct Row {
        const char* name;
        std::function<void()> send;
        Bytes bytes;
        std::vector<uint32_t> to;
    } rows[] = {
        {"start", [] { NetSendStartGame(); }, {0}, both},
        {"request players", [] { NetSendRequestPlayers(); }, {1}, both},
        {"join", [] { NetSendJoin(); }, {2}, both},
        {"assign slot", [] { NetSendAssignSlot(1, 2); }, {3, 1}, {2}},
        {"assign slot to a stranger", [] { NetSendAssignSlot(1, 9); }, {}, {}},
        {"pin", [] { NetSendPinPosition(-5, 300, 70000); }, Cat({{5}, I32(-5), I32(300), I32(70000)}), both},
        {"player ready", [] { NetSendPlayerReady(1, 3); }, {7, 1, 0}, {3}},
        {"match result", [] { NetSendShowMatchResult(); }, {9}, both},
        {"hole result", [] { NetSendShowHoleResult(); }, {10}, both},
        {"course hole", [] { NetSendCourseHole(2); }, {14, 3, 0, 4, 1}, {2}},
        {"round state", [] { NetSendRoundState(); }, {17, 0xFF, 0, 0, 1, 2, 3}, both},
        {"current player", [] { NetSendCurrentPlayer(2); }, {18, 2, 0}, both},
        {"skins", [] { NetSendSkinsState(0); }, Cat({{19}, I32(50), I32(100), I32(700), I32(0x01020304)}), both},
        {"request setup", [] { NetSendRequestSetup(2); }, {21}, {2}},
        {"setup done", [] { NetSendSetupDone(3); }, {22}, {3}},
        {"ready query", [] { NetSendReadyQuery(); }, {23}, both},
        {"all ready", [] { NetSendAllReady(); }, {24}, both},
        {"weather", [] { NetSendWeather(); }, {25, 7, 2, 1, 2}, both},
        {"clear effects", [] { NetSendClearEffects(); }, {26, 0, 0, 0, 0}, both},
        {"queue effect", [&] { NetSendQueueEffect(effect); }, Cat({{27}, Bytes(effect, effect + 22)}), both},
        {"end turn loop", [] { NetSendSignal(NETMSG_END_TURN_LOOP); }, {28}, both},
        {"walk to waiting spot", [] { NetSendWalkToWaitingSpot(2); }, Cat({{33}, I32(2)}), both},
        {"walk off green", [] { NetSendWalkOffGreen(1); }, Cat({{34}, I32(1)}), both},
        {"walk to ball", [] { NetSendWalkToBall(0); }, Cat({{35}, I32(0)}), both},
        {"apply option", [] { NetSendApplyOption(12); }, Cat({{36}, I32(12)}), both},
        {"commentator", [] { NetSendCommentator(-1); }, Cat({{37}, I32(-1)}), both},
        {"phrase category from a byte", [] { NetSendPhraseCategory(200); }, Cat({{38}, I32(-56)}), both},
        {"say phrase", [] { NetSendSayPhrase(70000); }, Cat({{39}, I32(70000)}), both},
        {"say player name", [] { NetSendSayPlayerName(85); }, Cat({{39}, I32(1085)}), both},
        {"turn done", [] { NetSendSignal(NETMSG_TURN_DONE); }, {40}, both},
        {"idle animation", [] { NetSendIdleAnimation(3, 7); }, Cat({{41, 3}, I32(7)}), both},
        {"golfer action step", [] { NetSendSignal(NETMSG_GOLFER_ACTION_STEP); }, {42}, both},
        {"course answer to everyone", [] { NetSendCourseAnswer(3, 2); }, Cat({{44}, I32(3), I32(0)}), both},
        {"chat", [] { NetSendChatLine(1, 0, "hi"); }, Cat({{45}, I32(0), I32(1), {'h', 'i', 0}}), both},
    };
    for (const Row& row : rows) {
        // TakeSent empties the list, so a row sees just its own messages. For the unknown peer 9
        // nothing is sent, and the empty list of targets is what gets checked.
        row.send();
        std::vector<uint32_t> targets;
        for (const auto& [to, bytes] : TakeSent()) {
            targets.push_back(to);
            EXPECT_EQ(bytes, row.bytes) << row.name;
            // The size table has to agree with the senders, because a message of the wrong length
            // is refused on arrival. For chat, whose length varies, the table holds an upper
            // limit.
            const uint32_t size = GameMessageSize(bytes[0]);
            if (bytes[0] == NETMSG_CHAT)
                EXPECT_LE(bytes.size(), size) << row.name;
            else
                EXPECT_EQ(bytes.size(), size) << row.name;
        }
        // Sorted because the order in which the peers are served does not matter.
        std::sort(targets.begin(), targets.end());
        EXPECT_EQ(targets, row.to) << row.name;
    }
}

TEST_F(GameMessages, NothingLeavesWithoutALocalPlayer)
{
    // With no local player there is nobody to send as. The null shot pointers below must not be
    // followed in that state.
    LocalNetPlayer = nullptr;
    NetSendStartGame();
    NetSendAllPlayers();
    NetSendShot(nullptr, nullptr);
    LocalNetPlayer = local;
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(GameMessages, ChatOfNinetyEightCharactersGoesAndNinetyNineDoesNot)
{
    // 9 bytes of head, 98 characters and the NUL make 108 bytes. One character more and the line
    // is dropped whole instead of being cut short; a null text sends nothing either.
    NetSendChatLine(1, 0, std::string(98, 'a').c_str());
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].second.size(), 108u);
    NetSendChatLine(1, 0, std::string(99, 'a').c_str());
    NetSendChatLine(1, 0, nullptr);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(GameMessages, GameSetupCarriesLowBytesAndComesBackSignExtended)
{
    SlotGolfers[0] = 84;
    SlotGolfers[1] = 85;
    SlotGolfers[2] = EMPTY_SLOT;
    SlotGolfers[3] = EMPTY_SLOT;
    // The message carries both lists of golfers, so both are filled on the sending side.
    for (int k = 0; k < 4; ++k)
        GameOptions.OptionSlotGolfers[k] = SlotGolfers[k];
    GameType = GameTypeSkins;
    GameOptions.proArcOption = -1;
    GameOptions.gridBits = 3;
    GameOptions.mulliganOption = 4;
    GameOptions.commentator = 2;
    GameOptions.targetShots = 5;
    NetSendGameSetup(2);
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u) << "the set-up and the seats";
    const Bytes m = sent[0].second;
    // The host's seat table: its own seat, the guest it gave seat 1, the computer player's
    // seat played by the host (0), and no fourth player.
    const Bytes seats = {NETMSG_SEAT_TABLE, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(sent[1].first, 2u);
    EXPECT_EQ(sent[1].second, seats);
    ASSERT_EQ(m.size(), 24u);
    EXPECT_EQ(m[1], 3);
    EXPECT_EQ(m[2], 2);
    EXPECT_EQ(m[3], 1);
    EXPECT_EQ(m[4], GameTypeSkins);
    EXPECT_EQ(m[12], 97);
    EXPECT_EQ(m[14], 0xFF);

    BecomeGuest();
    // The sender's values are wiped, so that the checks below see what the message brought. Slot 2
    // is set to 0 because EMPTY_SLOT, the value expected there, would already be in place.
    ResetGameOptions();
    GameType = 0;
    SlotGolfers[2] = 0;
    EXPECT_EQ(DispatchGameMessage(m.data(), 24, 1), NETEV_NONE);
    EXPECT_EQ(RefusedMessageCountForTest(), 0);
    EXPECT_EQ(GameType, GameTypeSkins);
    EXPECT_EQ(SlotGolfers[2], EMPTY_SLOT) << "97 stays 97";
    EXPECT_EQ(GameOptions.OptionSlotGolfers[1], 85);
    EXPECT_EQ(GameOptions.proArcOption, -1) << "sign-extended";
    EXPECT_EQ(GameOptions.mulliganOption, 4);
    EXPECT_EQ(GameOptions.targetShots, 5);
    EXPECT_EQ(GameOptions.ComputerPlayerCount, 1);
}

// The turn's machine sends its whole set-up; only its in-game options' words take.
TEST_F(GameMessages, ASetUpFromTheTurnsMachineChangesOnlyTheSharedOptions)
{
    // As a guest this machine first takes a whole set-up from its host, which puts targetBalls at
    // 1. The later message asks for 2 in the same byte and must not get it.
    BecomeGuest();
    EXPECT_EQ(DispatchGameMessage(SetupMessage({{5, 1}}).data(), 24, 1), NETEV_NONE);
    EXPECT_EQ(GameOptions.targetBalls, 1) << "the practice course kind from the host";
    const GameOptionsRecord before = GameOptions;
    IsHost = 1;
    // Makes machine 3 the holder of slot 1 and of the turn, which is the standing its options are
    // accepted from.
    NoteSlotAssigned(1, 3);
    NoteTurnMachine(3);
    GameType = 0;
    // Shared and unshared fields are changed alike, but the counts still agree, 1 = 1 + 0, so the
    // message is well formed. The fields it has no right to are passed over while the others take
    // effect.
    const Bytes m = SetupMessage({{1, 1}, {2, 1}, {3, 0}, {4, 2}, {5, 2}, {10, 50}, {14, 0}, {15, 0}, {16, 5},
                                  {17, 3}, {18, 0}, {19, 3}, {20, 0}, {21, 0}, {22, 9}, {23, 9}});
    EXPECT_EQ(DispatchGameMessage(m.data(), 24, 3), NETEV_NONE);
    EXPECT_EQ(GameOptions.proArcOption, 0);
    EXPECT_EQ(GameOptions.gimmeOption, 0);
    EXPECT_EQ(GameOptions.gridBits, 3);
    EXPECT_EQ(GameOptions.mapOn, 0);
    EXPECT_EQ(GameOptions.gridContours, 0);
    EXPECT_EQ(GameOptions.mulliganOption, before.mulliganOption);
    EXPECT_EQ(GameOptions.commentator, before.commentator);
    EXPECT_EQ(GameOptions.computerShotsShown, before.computerShotsShown);
    EXPECT_EQ(GameOptions.targetShots, before.targetShots);
    EXPECT_EQ(GameOptions.practiceRepeats, before.practiceRepeats);
    EXPECT_EQ(GameOptions.targetBalls, 1);
    // The counts, the game type and the golfers belong to the host, so they stay as they were.
    EXPECT_EQ(PlayerCount, 3);
    EXPECT_EQ(HumanPlayerCount, 2);
    EXPECT_EQ(GameType, 0);
    EXPECT_EQ(SlotGolfers[0], 84);
}

TEST_F(GameMessages, APlayerRecordKeepsTheOwnPointerAndReadyBit)
{
    BecomeGuest();
    // The taken bit is missing from the record sent below. Copying the incoming flags as they are
    // would clear it and make the slot look free.
    Players[1].netFlags = NET_RECORD_PRESENT | NET_SLOT_TAKEN;
    PlayerRecord sent = Players[1];
    // A changed stroke count proves that the record was applied and not just ignored.
    sent.strokes = 4;
    sent.netFlags = NET_RECORD_PRESENT;
    EXPECT_EQ(DispatchGameMessage(RecordMessage(1, sent).data(), 50, 1), NETEV_NONE);
    EXPECT_EQ(Players[1].strokes, 4);
    // A pointer means something only in the process that made it, so the receiver keeps its own
    // and the sender packs a zero.
    EXPECT_EQ(Players[1].netPlayer, local);
    EXPECT_EQ(Players[1].netFlags, NET_RECORD_PRESENT | NET_SLOT_TAKEN);

    // The record as the sender packs it: pointer field zero, present bit set.
    IsHost = 1;
    NetSendPlayerRecord(1);
    const auto out = TakeSent();
    ASSERT_FALSE(out.empty());
    // The 5 steps over the type byte and the index to the packed record, to which the PR_ offsets
    // refer.
    EXPECT_EQ(ReadU32(out[0].second.data() + 5 + PR_NET_PLAYER), 0u);
    EXPECT_EQ(out[0].second[5 + PR_NET_FLAGS] & NET_RECORD_PRESENT, NET_RECORD_PRESENT);
}

TEST_F(GameMessages, OnlyTheHostDecidesWhoIsHuman)
{
    // The host sees machine 2 send its own record without the human bit: the bit stays.
    PlayerRecord sent = Players[1];
    // If the record were copied whole, this would turn the player into one that is not human. The
    // strokes still arrive, so the record is merged and not refused.
    sent.flags = 0;
    sent.strokes = 2;
    EXPECT_EQ(DispatchGameMessage(RecordMessage(1, sent).data(), 50, 2), NETEV_NONE);
    EXPECT_EQ(Players[1].strokes, 2);
    EXPECT_EQ(Players[1].flags & PLAYER_HUMAN, PLAYER_HUMAN);
}

// A guest's record may move its own game on, never change its golfer; a profile then is
// only of the golfer the host knows for the slot.
TEST_F(GameMessages, AGuestCannotChangeItsGolfer)
{
    // The two messages are treated differently. The record is useful for its strokes, so it is
    // taken while the golfer quietly stays 85; the profile of golfer 50 has nothing to offer for a
    // slot that still plays 85, so it is refused.
    PlayerRecord sent = Players[1];
    sent.golfer = 50;
    sent.strokes = 3;
    EXPECT_EQ(DispatchGameMessage(RecordMessage(1, sent).data(), 50, 2), NETEV_NONE);
    EXPECT_EQ(Players[1].strokes, 3);
    EXPECT_EQ(Players[1].golfer, 85);
    GolferProfile other = GolferRoster[50];
    other.seasonMoney = 999;
    // Read after the record has been handled, so that the difference is the profile's alone.
    const int refused = RefusedMessageCountForTest();
    EXPECT_EQ(DispatchGameMessage(ProfileMessage(50, other).data(), 191, 2), NETEV_NONE);
    EXPECT_EQ(RefusedMessageCountForTest(), refused + 1);
    EXPECT_NE(GolferRoster[50].seasonMoney, 999u);

    // The host's own word moves a slot to another golfer.
    BecomeGuest();
    EXPECT_EQ(DispatchGameMessage(RecordMessage(0, sent).data(), 50, 1), NETEV_NONE);
    EXPECT_EQ(Players[0].golfer, 50);
}

// A machine's slot is the one the host assigned it, whatever its own player data claims.
TEST_F(GameMessages, AClaimedSlotIsNotBelieved)
{
    // Player data is what a machine says about itself, and here machine 3 claims slot 0, the
    // host's own. SlotOfMachine goes by the host's assignments and answers that machine 3 has no
    // slot, and its messages are judged by that.
    network.playerData[3] = {0};
    NoteNetGameUnderWay(1);
    EXPECT_EQ(MachineOfPlayer(0), 1u);
    EXPECT_EQ(SlotOfMachine(3), NET_PLAYER_NO_SLOT);
    PlayerRecord asZero = Players[0];
    asZero.strokes = 7;
    const Bytes claims[] = {RecordMessage(0, asZero), Bytes{NETMSG_PLAYER_READY, 0, 0}, Chat(0, 0, "hi")};
    // A known value without the taken bit, against which a change made by one of the claims would
    // show.
    Players[0].netFlags = NET_RECORD_PRESENT;
    for (const Bytes& m : claims) {
        const int refused = RefusedMessageCountForTest();
        EXPECT_EQ(DispatchGameMessage(m.data(), static_cast<uint32_t>(m.size()), 3), NETEV_NONE) << int(m[0]);
        EXPECT_EQ(RefusedMessageCountForTest(), refused + 1) << int(m[0]);
    }
    EXPECT_EQ(Players[0].strokes, 0);
    EXPECT_EQ(Players[0].netFlags, NET_RECORD_PRESENT);
    // The notice of departure repeats the false claim. If the host followed it, its own player
    // would be treated as the one who left and lose the human bit.
    ArriveDestroy(3, {0});
    EXPECT_EQ(PollNetwork().event, NETEV_PLAYER_LOST);
    EXPECT_EQ(Players[0].flags & PLAYER_HUMAN, PLAYER_HUMAN) << "the host's own player stays human";
}

// A joined machine that joins again takes no second slot.
TEST_F(GameMessages, ARepeatedJoinTakesNoSecondSlot)
{
    // Makes slot 2 a human one while slots 0 and 1 are taken, so exactly one place is left for
    // machine 3.
    HumanPlayerCount = 3;
    PlayerCount = 3;
    GameOptions.ComputerPlayerCount = 0;
    Players[2].flags = PLAYER_HUMAN;
    Players[0].netFlags |= NET_SLOT_TAKEN;
    Players[1].netFlags |= NET_SLOT_TAKEN;
    const uint8_t join[1] = {NETMSG_JOIN};
    EXPECT_EQ(DispatchGameMessage(join, 1, 3), NETEV_NONE);
    EXPECT_EQ(SlotOfMachine(3), 2);
    (void)TakeSent();
    Players[2].netFlags = 0;  // as if it had not answered yet
    // By its flags slot 2 is free again, so the refusal has to come from the assignment remembered
    // for machine 3.
    const int refused = RefusedMessageCountForTest();
    EXPECT_EQ(DispatchGameMessage(join, 1, 3), NETEV_NONE);
    EXPECT_EQ(RefusedMessageCountForTest(), refused + 1);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(Players[2].netFlags, 0);
}

TEST_F(GameMessages, AJoinTakesTheFirstFreeHumanSlotElseTheGameIsFullForEveryone)
{
    // Slot 0 is now taken and slot 2 is the computer's, so slot 1 is the one place a join can get.
    Players[0].netFlags |= NET_SLOT_TAKEN;
    const uint8_t join[1] = {NETMSG_JOIN};
    EXPECT_EQ(DispatchGameMessage(join, 1, 3), NETEV_NONE);
    const auto sent = TakeSent();
    EXPECT_EQ(Players[1].netFlags & NET_SLOT_TAKEN, NET_SLOT_TAKEN);
    bool assigned = false;
    int setups = 0;
    // Sorts the messages by type: the slot goes to the newcomer alone, while the set-up is sent
    // again to both peers, who have to learn of the change.
    for (const auto& [to, bytes] : sent) {
        if (bytes[0] == NETMSG_ASSIGN_SLOT) {
            assigned = true;
            EXPECT_EQ(to, 3u);
            EXPECT_EQ(bytes[1], 1);
        }
        setups += bytes[0] == NETMSG_GAME_SETUP;
    }
    EXPECT_TRUE(assigned);
    EXPECT_EQ(setups, 2) << "to every peer";

    // Machine 2 stops claiming a slot, so it asks like any newcomer. Slot 1 has just gone to
    // machine 3, and the computer's slot is not given away.
    network.playerData[2] = {NET_PLAYER_NO_SLOT};
    EXPECT_EQ(DispatchGameMessage(join, 1, 2), NETEV_NONE);
    const auto full = TakeSent();
    ASSERT_EQ(full.size(), 2u);
    EXPECT_EQ(full[0].second, Bytes{NETMSG_GAME_FULL});
    EXPECT_EQ(full[1].second, Bytes{NETMSG_GAME_FULL});
    EXPECT_NE(full[0].first, full[1].first) << "every peer, not only the newcomer";
}

TEST_F(GameMessages, AnAssignedSlotCopiesTheFirstRecordAndKeepsThePhraseWord)
{
    BecomeGuest();
    // BecomeGuest puts this machine's player in slot 1. The test moves it to slot 0, because the
    // first record is the one copied when the host assigns a slot.
    Players[1] = PlayerRecord{};
    Players[0].netPlayer = local;
    Players[0].strokes = 9;
    // A value to follow: the profile of golfer 84 has to end up with golfer 86, who belongs to
    // slot 2.
    GolferRoster[84].seasonMoney = 1234;
    const uint8_t assign[2] = {NETMSG_ASSIGN_SLOT, 2};
    EXPECT_EQ(DispatchGameMessage(assign, 2, 1), NETEV_SLOT_ASSIGNED);
    // The record and the profile are copied, but what identifies the new slot is kept: golfer 86
    // and phrase 1086. The local pointer moves with the record, so slot 0 no longer counts as
    // played on this machine.
    EXPECT_EQ(Players[2].strokes, 9);
    EXPECT_EQ(Players[2].golfer, 86);
    EXPECT_EQ(Players[2].netPlayer, local);
    EXPECT_EQ(Players[2].netFlags, NET_RECORD_PRESENT | NET_SLOT_TAKEN);
    EXPECT_EQ(Players[0].netPlayer, nullptr);
    EXPECT_EQ(Players[0].golfer, 84);
    EXPECT_EQ(GolferRoster[86].seasonMoney, 1234u);
    EXPECT_EQ(GolferRoster[86].namePhrase, 1086) << "its own phrase word";
    // The guest also publishes its new slot in its own player data, under its machine number 2.
    EXPECT_EQ(network.playerData[2], Bytes{2});
}

TEST_F(GameMessages, ACourseMissingOnAnyMachineLeavesTheList)
{
    Courses = static_cast<CourseList*>(MemNew(sizeof(CourseList)));  // FreeCourseList frees it
    CourseListInit(Courses);
    // The two courses are numbered 1 and 2, the numbers used in the answers below.
    CourseListAdd(Courses, CreateCourse("A", "A", "", 0, 1, 18));
    CourseListAdd(Courses, CreateCourse("B", "B", "", 0, 2, 18));
    // After the type come the course's number and 1 for present or 0 for missing. A single missing
    // answer from a slot's holder removes the course, while a present answer changes nothing.
    const Bytes missing = Cat({{NETMSG_COURSE_ANSWER}, I32(2), I32(0)});
    const Bytes present = Cat({{NETMSG_COURSE_ANSWER}, I32(1), I32(1)});
    // Only a machine holding a slot prunes it: one the host turned away (GAME_FULL) may not.
    EXPECT_EQ(DispatchGameMessage(missing.data(), 9, 3), NETEV_NONE);
    EXPECT_NE(CourseListFind(Courses, 2), nullptr);
    EXPECT_EQ(DispatchGameMessage(present.data(), 9, 2), NETEV_NONE);
    EXPECT_EQ(DispatchGameMessage(missing.data(), 9, 2), NETEV_NONE);
    EXPECT_NE(CourseListFind(Courses, 1), nullptr);
    EXPECT_EQ(CourseListFind(Courses, 2), nullptr);

    // A query is answered to every machine.
    const Bytes query = Cat({{NETMSG_COURSE_QUERY}, I32(1), I32(0)});
    BecomeGuest();
    EXPECT_EQ(DispatchGameMessage(query.data(), 9, 1), NETEV_NONE);
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].second, (Cat({{NETMSG_COURSE_ANSWER}, I32(1), I32(1)})));
}

TEST_F(GameMessages, ChatIsLoggedWithUnprintableBytesReplaced)
{
    CreateMessageLog();
    BecomeGuest();
    // The escape \x01 ends at the t, which is not a hexadecimal digit; a letter from a to f in
    // that place would become part of it. 0x01 and 0x7F both lie outside printable ASCII, and each
    // turns into a question mark.
    Bytes m = Chat(0, 1, "hi\x01there\x7F");
    EXPECT_EQ(DispatchGameMessage(m.data(), static_cast<uint32_t>(m.size()), 1), NETEV_CHAT);
    ASSERT_NE(MessageLogGet(ChatLog, 0), nullptr);
    EXPECT_STREQ(MessageLogGet(ChatLog, 0)->text, "hi?there?");
    // For a recipient played elsewhere, nothing is logged.
    m = Chat(0, 2, "not mine");
    EXPECT_EQ(DispatchGameMessage(m.data(), static_cast<uint32_t>(m.size()), 1), NETEV_NONE);
    EXPECT_STREQ(MessageLogGet(ChatLog, 0)->text, "hi?there?");
}

TEST_F(GameMessages, ShotStateGoesAndComesBackWhole)
{
    TheShotSettings.aim = 4000;
    TheShotSettings.power = 87;
    TheShotSettings.hookSlice = -12;
    TheShotSettings.spinState = 2;
    TheShotSettings.spinAmount = 200;
    TheShotSettings.club = 18;
    TheShotSettings.shotType = 11;
    TheShotSettings.accuracy = 1024;
    TheShotSettings.ballLieState = 1;
    Players[0].clubSlot = 15;
    uint8_t block[SHOT_STATE_SIZE] = {};
    PackShotState(block);
    EXPECT_EQ(ReadI32(block + SS_AIM), 4000);
    EXPECT_EQ(block[SS_CLUB], 18);
    EXPECT_EQ(block[SS_BAG_CLUB], 13) << "bag slot 15 holds club 13 in the fixture";
    EXPECT_EQ(block[SS_CLUB_SLOT], 15);
    // A block from the network has to pass this check before it may be unpacked, so a block packed
    // from ordinary settings must pass as well.
    ASSERT_TRUE(ShotStateValid(block));
    // Both places are overwritten, because the club slot lives in the player and not in the shot
    // settings. Otherwise old values could pass for unpacked ones.
    TheShotSettings = ShotSettings{};
    Players[0].clubSlot = 2;
    UnpackShotState(block);
    EXPECT_EQ(TheShotSettings.aim, 4000);
    EXPECT_EQ(TheShotSettings.power, 87);
    EXPECT_EQ(TheShotSettings.hookSlice, -12);
    // The test does not set this itself; it reads 1 after a shot with club 18 is unpacked.
    EXPECT_EQ(TheShotSettings.putting, 1);
    EXPECT_EQ(TheShotSettings.shotType, 11);
    EXPECT_EQ(Players[0].clubSlot, 15);
}

// Every row: a message this machine must refuse; nothing it holds changes.
TEST_F(GameMessages, RefusalsChangeNothing)
{
    PlayerRecord record = Players[1];
    GolferProfile unnamed = GolferRoster[85];
    // Fills the whole field, so that no NUL is left to end the name.
    std::memset(unnamed.name, 'x', sizeof unnamed.name);
    PlayerRecord badGolfer = record;
    badGolfer.golfer = 88;
    uint8_t shot[SHOT_STATE_SIZE] = {NETMSG_SHOT_STATE};
    PackShotState(shot);
    shot[SS_CLUB] = 19;
    const Bytes badClub(shot, shot + SHOT_STATE_SIZE);
    PackShotState(shot);
    shot[0] = NETMSG_SHOT_STATE;
    const Bytes goodShot(shot, shot + SHOT_STATE_SIZE);
    // A shot message carries the shot state further in, at SHOT_BLOCK_OFFSET, and the first byte
    // of that block is the launch error.
    Bytes badError(SHOT_MESSAGE_SIZE, 0);
    badError[0] = NETMSG_SHOT;
    PackShotState(badError.data() + SHOT_BLOCK_OFFSET);
    badError[SHOT_BLOCK_OFFSET] = 5;  // a putt's launch error is -4..4
    Bytes noNul = Chat(1, 0, "abc");
    // Overwrites the NUL, so the length stays right and just the ending is wrong.
    noNul.back() = 'd';
    // Several rows sit just past a limit. Samples 43 and 108 follow the last global sample, 42,
    // and the last local one, 107; 99 characters are one too many for chat; hole 2 is two ahead of
    // hole 0. Course 0x101 shares its low byte with the current course 1, so a comparison of that
    // byte alone would let it through.
    struct Row {
        const char* name;
        bool guest;        // this machine is machine 2
        uint32_t turn;     // the turn's machine
        int underWay;
        uint32_t sender;
        Bytes bytes;
    } rows[] = {
        {"a set-up from a guest", false, 0, 0, 2, Cat({{20}, Bytes(23, 1)})},
        {"a set-up whose count is not its humans and computers", true, 0, 0, 1, SetupMessage({{1, 4}})},
        {"a set-up with course kind 3", true, 0, 0, 1, SetupMessage({{5, 3}})},
        {"a set-up with gimmes 2", true, 0, 0, 1, SetupMessage({{15, 2}})},
        {"a set-up with grid lines 4", true, 0, 0, 1, SetupMessage({{17, 4}})},
        {"a set-up with the hole map 2 from the turn's machine", false, 2, 1, 2, SetupMessage({{18, 2}})},
        {"a pin from a guest", false, 0, 0, 2, Cat({{5}, I32(1), I32(2), I32(3)})},
        {"weather from the turn's machine", false, 2, 1, 2, {25, 1, 1, 0, 0}},
        {"a slot from a guest", true, 0, 0, 3, {3, 1}},
        {"a slot out of range", true, 0, 0, 1, {3, 4}},
        {"a start of the wrong size", false, 0, 0, 1, {0, 0}},
        {"a current player outside the session", false, 2, 1, 2, {18, 3, 0}},
        {"a shot state from another machine than the turn's", false, 3, 1, 2, goodShot},
        {"a shot state with club 19", false, 2, 1, 2, badClub},
        {"a shot with a launch error of 5", false, 2, 1, 2, badError},
        {"an option not shared", false, 2, 1, 2, Cat({{36}, I32(2)})},
        {"an option past 33 from the host", true, 0, 1, 1, Cat({{36}, I32(34)})},
        {"a hole two ahead", false, 2, 1, 2, {14, 1, 0, 2, 0}},
        {"a hole past 18 from the host", true, 0, 1, 1, {14, 1, 0, 19, 0}},
        {"a round state naming player 4", true, 0, 1, 1, {17, 4, 0, 0, 0, 0, 0}},
        {"someone else's record", false, 0, 1, 2, RecordMessage(0, Players[0])},
        {"a record with golfer 88", false, 0, 1, 2, RecordMessage(1, badGolfer)},
        {"a record index 4 from the host", true, 0, 1, 1, RecordMessage(4, record)},
        {"someone else's golfer", false, 0, 1, 2, ProfileMessage(84, GolferRoster[84])},
        {"a golfer of no player from the turn's machine", false, 2, 1, 2, ProfileMessage(50, GolferRoster[50])},
        {"a golfer name without its end", false, 0, 1, 2, ProfileMessage(85, unnamed)},
        {"a golfer index 88 from the host", true, 0, 1, 1, ProfileMessage(88, GolferRoster[1])},
        {"a second join", false, 0, 0, 2, {2}},
        {"a join in a game", false, 0, 1, 3, {2}},
        {"a course answer in a game", false, 0, 1, 3, Cat({{44}, I32(1), I32(0)})},
        {"a ready player not its own", false, 0, 1, 2, {7, 0, 0}},
        {"chat for another's slot", false, 0, 1, 2, Chat(0, 0, "hi")},
        {"chat without its end", false, 0, 1, 2, noNul},
        {"chat too short", false, 0, 1, 2, Bytes{45, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"chat too long", false, 0, 1, 2, Chat(1, 0, std::string(99, 'a'))},
        {"chat from the host for a human elsewhere", true, 0, 1, 1, Chat(1, 0, "hi")},
        {"an idle clip 10", false, 2, 1, 2, Cat({{41, 1}, I32(10)})},
        {"commentator 2", false, 2, 1, 2, Cat({{37}, I32(2)})},
        {"phrase category 44", false, 2, 1, 2, Cat({{38}, I32(44)})},
        {"a phrase below 0", false, 2, 1, 2, Cat({{39}, I32(-1)})},
        {"a phrase past its category's", false, 2, 1, 2, Cat({{39}, I32(CurrentPhraseCount())})},
        {"a course 0x101 from the host", true, 0, 1, 1, {14, 1, 1, 0, 0}},
        {"an effect sample 43", false, 2, 1, 2, Cat({{27}, I32(43), Bytes(18, 0)})},
        {"an effect sample 108", false, 2, 1, 2, Cat({{27}, I32(108), Bytes(18, 0)})},
        {"a course answer from a machine without a slot", false, 0, 0, 3, Cat({{44}, I32(1), I32(0)})},
        {"a walk of player 3", false, 2, 1, 2, Cat({{35}, I32(3)})},
    };
    for (const Row& row : rows) {
        // The test framework has already run SetUp once, so a row tears down before it sets up
        // again, and the framework's own TearDown matches the last SetUp. Without this a row could
        // inherit what an earlier one left behind. The rows hold copies of their bytes, so they
        // outlast it.
        TearDown();
        SetUp();
        if (row.guest)
            BecomeGuest();
        // The starting point that the rows about courses and holes are measured against.
        CourseNumber = 1;
        HoleNumber = 0;
        // Comes after the set-up and BecomeGuest, so that these cannot overwrite the state the row
        // asks for.
        NoteNetGameUnderWay(row.underWay);
        NoteTurnMachine(row.turn);
        PlayerRecord players[MAX_PLAYERS];
        // Copies whole arrays, so that a change to a field or player the message does not name is
        // caught too.
        std::memcpy(players, Players, sizeof players);
        GolferProfile golfers[ROSTER_SIZE];
        std::memcpy(golfers, GolferRoster, sizeof golfers);
        const GameOptionsRecord options = GameOptions;
        const int refused = RefusedMessageCountForTest();
        EXPECT_EQ(DispatchGameMessage(row.bytes.data(), static_cast<uint32_t>(row.bytes.size()), row.sender),
                  NETEV_NONE)
            << row.name;
        // The event above does not prove a refusal. The counter does, and it has to grow by
        // exactly one.
        EXPECT_EQ(RefusedMessageCountForTest(), refused + 1) << row.name;
        EXPECT_EQ(std::memcmp(players, Players, sizeof players), 0) << row.name;
        EXPECT_EQ(std::memcmp(golfers, GolferRoster, sizeof golfers), 0) << row.name;
        EXPECT_EQ(std::memcmp(&options, &GameOptions, sizeof options), 0) << row.name;
        EXPECT_EQ(CurrentPlayer, 0) << row.name;
        EXPECT_EQ(HoleNumber, 0) << row.name;
        // A refusal is silent: neither the sender nor the other peer gets an answer.
        EXPECT_TRUE(TakeSent().empty()) << row.name;
    }
}

}  // namespace
