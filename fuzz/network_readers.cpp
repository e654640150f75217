// Targets of what arrives from other machines: the reliable layer's packets and system
// messages as NetReceive takes them, the game messages as the dispatch takes them, and
// the ENet session's envelopes and discovery datagrams.
#include "fuzz/fuzz_target.h"

#include "host/net/net_wire.h"
#include "network/game_messages.h"
#include "network/message_log.h"
#include "network/net_dispatch.h"
#include "network/net_packets.h"
#include "network/net_wrapper.h"
#include "media/commentary/shot_commentary.h"
#include "platform/core/little_endian.h"
#include "platform/display/library_entries.h"
#include "scene/terrain/hole_scene.h"
#include "session/game_options.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/course/course_list.h"
#include "simulation/course/hole_loading.h"
#include "simulation/course/terrain_query.h"
#include "simulation/physics/launch.h"
#include "simulation/physics/shot_records.h"
#include "tests/fixtures/fake_transport.h"
#include "tests/fixtures/golfer_library.h"
#include "tests/fixtures/test_hole.h"

#include <cstring>
#include <string>

namespace {

// The first byte picks the sender: 0 a system message, odd a known player, else a
// stranger; the rest is the message.
int RunNetPacket(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    FakeNetwork network;
    network.players = {1, 2};
    FakeTransport transport(network, 1);
    NetConnection connection;
    connection.directPlay2 = &transport;
    connection.currentSession = InitNetSession(nullptr);
    AddNetPeer(connection.currentSession, 1);
    AddNetPeer(connection.currentSession, 2);
    const uint32_t from = data[0] == 0 ? 0 : ((data[0] & 1) ? 2 : 9);
    const std::vector<uint8_t> message(data + 1, data + size);
    for (uint32_t capacity : {0u, 21u, 4000u}) {
        network.queues[1].push_back({from, 1, message});
        std::vector<uint8_t> buffer(capacity);
        uint32_t sender = 0, to = 0, got = capacity;
        (void)NetReceive(&connection, &sender, &to, DPRECEIVE_ALL, buffer.data(), &got);
        network.queues[1].clear();
    }
    uint32_t count = 0;
    (void)NetMessageCount(&connection, 1, &count);
    FreeNetSession(connection.currentSession);
    return 0;
}

std::vector<FuzzInput> NetPacketSeeds()
{
    std::vector<FuzzInput> seeds;
    auto add = [&](uint8_t sender, const std::vector<uint8_t>& bytes) {
        FuzzInput seed = {sender};
        seed.insert(seed.end(), bytes.begin(), bytes.end());
        seeds.push_back(seed);
    };
    NetPacket packet;
    packet.data = {1, 2, 3, 4};
    add(1, WriteNetPacket(packet));
    add(2, WriteNetPacket(packet));
    for (uint8_t type : {NetPacketResendRequest, NetPacketAck, NetPacketProbe}) {
        NetPacket control;
        control.type = type;
        add(1, WriteNetPacket(control));
    }
    std::vector<uint8_t> destroy(NET_SYS_DESTROY_SIZE + 1, 0);
    destroy[0] = DPSYS_DESTROYPLAYERORGROUP;
    destroy[4] = 1;
    destroy[8] = 2;
    destroy[20] = NET_SYS_DESTROY_SIZE;
    destroy[24] = 1;
    add(0, destroy);
    return seeds;
}

// The first byte picks the reader: 0 an envelope, 1 a query, 2 an answer.
int RunNetSession(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t* bytes = data + 1;
    const size_t length = size - 1;
    switch (data[0] % 3) {
    case 0: {
        NetEnvelope envelope;
        if (ReadNetEnvelope(bytes, length, envelope))
            (void)WriteNetEnvelope(envelope);
        break;
    }
    case 1: {
        NetDiscoveryQuery query;
        (void)IsNetQuery(bytes, length);
        if (ReadNetQuery(bytes, length, query))
            (void)WriteNetQuery(query);
        break;
    }
    default: {
        NetDiscoveryAnswer answer;
        if (ReadNetAnswer(bytes, length, answer))
            (void)WriteNetAnswer(answer);
        break;
    }
    }
    return 0;
}

std::vector<FuzzInput> NetSessionSeeds()
{
    std::vector<FuzzInput> seeds;
    auto add = [&](uint8_t reader, const std::vector<uint8_t>& bytes) {
        FuzzInput seed = {reader};
        seed.insert(seed.end(), bytes.begin(), bytes.end());
        seeds.push_back(seed);
    };
    NetWireMember member;
    member.id = 3;
    member.hasShort = member.hasLong = true;
    member.shortName = "short";
    member.longName = "long";
    member.data = {0xFF};
    NetEnvelope welcome;
    welcome.kind = NET_ENV_WELCOME;
    welcome.sessionName = "Golf";
    welcome.maxPlayers = 4;
    welcome.members = {member, member};
    add(0, WriteNetEnvelope(welcome));
    NetEnvelope game;
    game.kind = NET_ENV_GAME;
    game.from = 2;
    game.to = 1;
    game.payload = {1, 2, 3};
    add(0, WriteNetEnvelope(game));
    NetEnvelope hello;
    hello.kind = NET_ENV_HELLO;
    add(0, WriteNetEnvelope(hello));
    add(1, WriteNetQuery({NET_DISCOVER_SESSIONS, NetGuid{}}));
    NetDiscoveryAnswer answer;
    answer.name = "Golf";
    answer.maxPlayers = 4;
    add(2, WriteNetAnswer(answer));
    answer.kind = NET_DISCOVER_PLAYERS;
    answer.players = {member};
    add(2, WriteNetAnswer(answer));
    return seeds;
}

// The messages that run the shot simulation, a prediction or the golfer's animations: they
// need a loaded hole, which received_shot has.
bool NeedsAHole(uint8_t type)
{
    switch (type) {
    case NETMSG_SHOT:
    case NETMSG_SHOT_STATE:
    case NETMSG_IDLE_ANIMATION:
    case NETMSG_GOLFER_ACTION_STEP:
    case NETMSG_WALK_TO_WAITING_SPOT:
    case NETMSG_WALK_OFF_GREEN:
    case NETMSG_WALK_TO_BALL:
    case NETMSG_APPLY_OPTION:  // the arcs run a prediction
        return true;
    default:
        return false;
    }
}

// A game message from another machine, into a game of three players held in memory. The
// first byte picks the roles: bit 0 this machine is the guest, bit 1 the sender is the
// host (else the guest of slot 1), bit 2 the sender's turn is running, bit 3 its shot has
// been taken (the turn's end).
int ApplyAsReceived(const uint8_t* data, size_t size)
{
    FakeNetwork network;
    network.players = {1, 2};
    network.playerData[1] = {0};
    network.playerData[2] = {1};
    const bool guest = data[0] & 1;
    FakeTransport transport(network, guest ? 2 : 1);
    NetConnection connection;
    connection.directPlay2 = &transport;
    connection.currentSession = InitNetSession(nullptr);
    AddNetPeer(connection.currentSession, 1);
    AddNetPeer(connection.currentSession, 2);
    NetConnection* const savedConnection = NetworkConnection;
    NetPlayer* const savedPlayer = LocalNetPlayer;
    const uint8_t savedHost = IsHost;
    NetPlayer* local = InitNetPlayer(guest ? 2 : 1, nullptr);
    NetworkConnection = &connection;
    LocalNetPlayer = local;
    IsHost = guest ? 0 : 1;
    ResetPlayers();
    HumanPlayerCount = 2;
    PlayerCount = 3;
    GameOptions.ComputerPlayerCount = 1;
    Players[0].flags = PLAYER_HUMAN;
    Players[0].golfer = 84;
    Players[1].flags = PLAYER_HUMAN;
    Players[1].golfer = 85;
    Players[guest ? 1 : 0].netPlayer = local;
    Players[guest ? 1 : 0].netFlags = NET_RECORD_PRESENT;
    CreateMessageLog();
    const uint32_t sender = (data[0] & 2) ? 1 : 2;
    NoteNetGameUnderWay(1);
    NoteTurnMachine((data[0] & 4) ? sender : 0);
    if (data[0] & 8)
        NoteTurnShotForTest();
    const std::vector<uint8_t> message(data + 1, data + size);
    (void)DispatchGameMessage(message.data(), static_cast<uint32_t>(message.size()), sender);
    NoteNetGameUnderWay(0);
    DestroyChatLog();
    ResetPlayers();
    ResetGameOptions();
    ResetNetDispatchForTest();
    NetworkConnection = savedConnection;
    LocalNetPlayer = savedPlayer;
    IsHost = savedHost;
    FreeNetPlayer(local);
    FreeNetSession(connection.currentSession);
    return 0;
}

int RunGameMessage(const uint8_t* data, size_t size)
{
    if (size < 2 || NeedsAHole(data[1]))
        return 0;
    return ApplyAsReceived(data, size);
}

// The sample course's first hole, loaded once with the library's hole entries bound.
bool HoleLoaded()
{
    static const bool loaded = [] {
        const Course* course = FuzzSampleCourse();
        if (!course)
            return false;
        const std::string& install = FuzzSampleInstall();
        const HoleDataRoots roots{install, install, install};
        LoadHoleFrom(course->number, 0, roots);
        // The golfer's clips, for the idle animations and the swing of a replay.
        static GolferLibrary* const golfers = new GolferLibrary();
        (void)golfers;
        BindGolferEntries();
        return true;
    }();
    return loaded;
}

// The messages that replay a shot, predict one or move a golfer, on a loaded hole, each at
// its exact size:
// the second byte picks the type, the rest are its fields. The roles byte is as above.
int RunReceivedShot(const uint8_t* data, size_t size)
{
    static const uint8_t TYPES[] = {NETMSG_SHOT,         NETMSG_SHOT_STATE,          NETMSG_IDLE_ANIMATION,
                                    NETMSG_GOLFER_ACTION_STEP, NETMSG_WALK_TO_WAITING_SPOT, NETMSG_WALK_OFF_GREEN,
                                    NETMSG_WALK_TO_BALL,       NETMSG_APPLY_OPTION};
    if (size < 2 || !HoleLoaded())
        return 0;
    const uint8_t type = TYPES[data[1] % (sizeof TYPES)];
    std::vector<uint8_t> input(data, data + size);
    input.resize(1 + GameMessageSize(type), 0);
    input[1] = type;
    ResetPhysicsGlobals();
    TheBallPosition = {14000, GroundHeight(14000, 14000), 14000};
    for (int g = 0; g < ROSTER_SIZE; ++g)
        for (int slot = 0; slot < GOLFER_BAG_SIZE; ++slot)
            GolferRoster[g].bag[slot] = static_cast<uint8_t>(slot % CLUB_COUNT);
    return ApplyAsReceived(input.data(), input.size());
}

// Honest shots for the seeds: a drive, a putt with spin and a strong wind, as the game packs
// them, with their commentary records.
std::vector<FuzzInput> ReceivedShotSeeds()
{
    std::vector<FuzzInput> seeds;
    const uint8_t roles = 1 | 2 | 4;  // a guest hearing the host's turn
    for (int club : {0, 12, 18}) {
        const int32_t power = club == 18 ? 30 : 100;
        const int32_t spinState = club == 12 ? 1 : 0;
        uint8_t block[SHOT_STATE_SIZE] = {};
        WriteI32(block + SS_AIM, 1000);
        WriteI32(block + SS_POWER, power);
        WriteI32(block + SS_SWING_POSITION, power);
        WriteI32(block + SS_ACCURACY, 1024);
        WriteI32(block + SS_SPIN_STATE, spinState);
        WriteI32(block + SS_SPIN_AMOUNT, spinState ? 200 : 0);
        WriteI32(block + SS_WIND_CURRENT_STRENGTH, 0x10000);
        WriteI32(block + SS_WIND_BASE_STRENGTH, 0x10000);
        WriteI32(block + SS_WIND_FLIGHT_STRENGTH, 0x12000);
        WriteI32(block + SS_WIND_CURRENT_DIRECTION, 0x7FFFFFF0);
        block[SS_CLUB] = static_cast<uint8_t>(club);
        block[SS_BAG_CLUB] = static_cast<uint8_t>(club);
        block[SS_CLUB_SLOT] = FIRST_BAG_SLOT;
        block[SS_FLIGHT_ADJUST] = 1;
        block[SS_ROLL_ADJUST] = 1;
        ShotCommentaryRecord record{};
        ResetShotCommentaryClips(record);
        record.firstCategory = -1;
        record.secondCategory = -1;
        record.phraseAtPoint5 = record.phraseInFlight = record.phraseOnLanding = -1;
        record.replyPhrase = record.secondPhrase = -1;
        FuzzInput shotInput = {roles, 0};  // SHOT
        shotInput.insert(shotInput.end(), block, block + SHOT_STATE_SIZE);
        shotInput[2] = static_cast<uint8_t>(NO_LAUNCH_ERROR);
        uint8_t packed[SHOT_COMMENTARY_SIZE];
        PackShotCommentary(record, packed);
        shotInput.insert(shotInput.end(), packed, packed + SHOT_COMMENTARY_SIZE);
        seeds.push_back(shotInput);
        FuzzInput state = {roles, 1};  // SHOT_STATE: its block from its own byte 1
        state.insert(state.end(), block + 1, block + SHOT_STATE_SIZE);
        seeds.push_back(state);
    }
    seeds.push_back({roles, 2, 4, 3, 0, 0, 0});
    seeds.push_back({roles, 3});
    seeds.push_back({roles, 6, 1, 0, 0, 0});
    seeds.push_back({roles, 7, 6, 0, 0, 0});  // the shot arc
    return seeds;
}

std::vector<FuzzInput> GameMessageSeeds()
{
    std::vector<FuzzInput> seeds;
    for (uint8_t roles = 0; roles < 8; ++roles) {
        seeds.push_back({roles, NETMSG_CHAT, 1, 0, 0, 0, 0, 0, 0, 0, 'h', 'i', 0});
        seeds.push_back({roles, NETMSG_CURRENT_PLAYER, 1, 0});
        seeds.push_back({roles, NETMSG_ROUND_STATE, 0xFF, 0, 0, 0, 1, 3});
        seeds.push_back({roles, NETMSG_ASSIGN_SLOT, 2});
        seeds.push_back({roles, NETMSG_JOIN});
    }
    FuzzInput setup(25, 1);
    setup[0] = 2;
    setup[1] = NETMSG_GAME_SETUP;
    seeds.push_back(setup);
    FuzzInput record(51, 0);
    record[0] = 3;
    record[1] = NETMSG_PLAYER_RECORD;
    record[2] = 1;
    seeds.push_back(record);
    return seeds;
}

const FuzzTarget TARGETS[] = {
    {"net_packet", RunNetPacket, NetPacketSeeds, nullptr},
    {"game_messages", RunGameMessage, GameMessageSeeds, nullptr},
    {"received_shot", RunReceivedShot, ReceivedShotSeeds, nullptr},
    {"net_session", RunNetSession, NetSessionSeeds, nullptr},
};

}  // namespace

std::span<const FuzzTarget> NetworkReaderTargets()
{
    return TARGETS;
}
