// A hostile machine of the test's own in a three-machine network game of holerun processes.
// A host and an honest guest play the front nine; the third human seat is taken by a real
// ENet session in the test process that joins as a guest does and answers the lobby and the
// barriers honestly, and then, outside its turn and in its first turn, sends every game
// message type for every seat and out of range, and vanishes before its shot.
//
// The honest machines must end on the card of a game without it. Two network games with
// the same seeds do not play the same strokes from run to run: the wind moves and the
// random generator runs on every frame of every machine, also while it waits for another
// machine (the turn menu of a remote player updates the wind each frame), and how many
// frames a wait takes is the network's real time. Within a game every machine agrees, as
// each shot carries its shooter's wind. So the game without it is the same game played
// with an honest third machine lost at the same moment, in what repeats: the same holes and
// pars and players, the loss of the third seat heard once by each machine, a card that
// follows stroke by stroke from the strokes played, the third seat playing nothing before
// its loss, both honest machines on one card. The host takes no host's word from anyone,
// so a hostile word that took hold on either honest machine parts their cards.
//
// And the honest machines stay bounded: the game messages each sends in its busiest second
// of its clock (holerun --sends, counted apart from the packet layer's acknowledgements,
// which answer the flood one for one), and their peak memory (the kernel's maximum
// resident size of each process) against the game without it.
#include "host/net/net_session.h"
#include "host/system/environment.h"
#include "network/game_messages.h"
#include "network/net_packets.h"
#include "network/net_wrapper.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "tests/fixtures/net_peer.h"
#include "tests/holerun/runner_processes.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Each machine's time limit in seconds: a game takes a few seconds, one that loses a machine
// also waits for the hand-over, and the sanitizers run it several times slower.
constexpr int RUN_LIMIT = 300;
// The peer gives up waiting for its turn past this (real time).
constexpr int PEER_WAIT_MS = 240000;
// How long the peer floods in its own turn before it vanishes, and how often it floods.
constexpr int OWN_TURN_FLOOD_MS = 1500;
constexpr int FLOOD_EVERY_MS = 300;
// A machine that answers a flood with a loop of its own sends thousands of game messages
// in a second of its clock; the game itself sends well under a hundred.
constexpr long MAX_MESSAGES_A_SECOND = 400;
// A flood that fills a buffer grows a machine by hundreds of MB; the game without it holds
// tens. The address sanitizer keeps freed blocks in its quarantine (256 MB at most), and a
// flood frees many more.
#if defined(__SANITIZE_ADDRESS__)
constexpr long MAX_GROWTH_KB = (200 + 256) * 1024;
#else
constexpr long MAX_GROWTH_KB = 200 * 1024;
#endif
constexpr int HOSTILE_SLOT = 2;

// One holerun process: its output read on a thread of its own, its end and peak memory from
// wait4.
struct Machine {
    pid_t pid = -1;
    int out = -1;
    std::mutex lock;
    std::vector<std::string> lines;
    std::atomic<bool> done{false};
    int exitCode = -1;
    long peakKb = 0;
    std::thread reader;

    std::vector<std::string> Lines()
    {
        std::lock_guard<std::mutex> hold(lock);
        return lines;
    }
};

void ReadMachine(Machine* m)
{
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(m->out, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        pending.append(buffer, static_cast<size_t>(n));
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            std::lock_guard<std::mutex> hold(m->lock);
            m->lines.push_back(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }
    close(m->out);
    int status = 0;
    rusage usage{};
    const pid_t ended = wait4(m->pid, &status, 0, &usage);
    std::lock_guard<std::mutex> hold(m->lock);
    if (!pending.empty())
        m->lines.push_back(pending);
    if (ended == m->pid) {
        m->exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : (WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1);
        m->peakKb = usage.ru_maxrss;  // kB on Linux
    }
    m->done = true;
}

bool StartsWith(const std::string& line, const std::string& word)
{
    return line.rfind(word, 0) == 0;
}

std::vector<std::string> CardLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    for (const std::string& line : lines)
        for (const char* word : {"stroke ", "hole ", "total ", "result "})
            if (StartsWith(line, word))
                out.push_back(line);
    return out;
}

// The numbers of a line of word-value pairs, after the word.
std::vector<long> Numbers(const std::string& text)
{
    std::vector<long> out;
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, ','))
        out.push_back(std::stol(item));
    return out;
}

// What a card of honest play holds: each hole's strokes one player at a time, counted up to
// the hole line's count with the last stroke finishing the hole; the totals the holes' sums.
// "" when it holds, else the first line that breaks it.
std::string CardFault(const std::vector<std::string>& card, int players)
{
    std::vector<long> strokes(players, 0);
    std::vector<bool> holed(players, false);
    std::vector<std::vector<long>> holes(players);
    long parSum = 0;
    int hole = 1;
    int totals = 0;
    for (const std::string& line : card) {
        if (StartsWith(line, "stroke ")) {
            const long p = Value(line, "player");
            if (Value(line, "hole") != hole || p < 0 || p >= players || holed[p] || Value(line, "strokes") <= strokes[p])
                return "a stroke out of order: " + line;
            strokes[p] = Value(line, "strokes");
            holed[p] = Value(line, "finished") == 1;
        } else if (StartsWith(line, "hole ")) {
            if (Value(line, "hole") != hole)
                return "a hole out of order: " + line;
            parSum += Value(line, "par");
            std::istringstream in(line.substr(line.find("strokes ") + 8));
            for (int p = 0; p < players; ++p) {
                long count = 0;
                in >> count;
                // Every player holed out, with that many strokes.
                if (!holed[p] || strokes[p] != count)
                    return "player " + std::to_string(p) + " did not hole out in " + std::to_string(count) + ": " + line;
                holes[p].push_back(count);
                strokes[p] = 0;
                holed[p] = false;
            }
            ++hole;
        } else if (StartsWith(line, "total ")) {
            const long p = Value(line, "player");
            if (p != totals || p >= players)
                return "the totals out of order: " + line;
            ++totals;
            const std::vector<long> kept = Numbers(line.substr(line.find("holes ") + 6));
            long sum = 0;
            for (size_t h = 0; h < kept.size(); ++h) {
                const long expected = h < holes[p].size() ? holes[p][h] : 0;
                if (kept[h] != expected)
                    return "hole " + std::to_string(h + 1) + " kept as another count: " + line;
                sum += kept[h];
            }
            if (Value(line, "score") != sum - parSum)
                return "a score not the strokes over par, " + std::to_string(sum - parSum) + ": " + line;
        }
    }
    if (hole != 10 || totals != players)
        return "not nine holes and " + std::to_string(players) + " totals";
    return "";
}

// What repeats from game to game: the holes and their pars, the players and their golfers.
std::vector<std::string> Shape(const std::vector<std::string>& card)
{
    std::vector<std::string> out;
    for (const std::string& line : card) {
        if (StartsWith(line, "hole "))
            out.push_back(line.substr(0, line.find(" strokes")));
        if (StartsWith(line, "total "))
            out.push_back(line.substr(0, line.find(" score")));
    }
    return out;
}

// The line's number after "busiest" that follows the word.
long Busiest(const std::string& line, const std::string& word)
{
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        if (w == word) {
            long total = 0;
            std::string busiest;
            long value = -1;
            in >> total >> busiest >> value;
            return value;
        }
    return -1;
}

void PutI32(std::vector<uint8_t>& m, size_t at, int32_t value)
{
    for (size_t i = 0; i < 4 && at + i < m.size(); ++i)
        m[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

int32_t GetI32(const std::vector<uint8_t>& m, size_t at)
{
    if (m.size() < at + 4)
        return -1;
    return static_cast<int32_t>(static_cast<uint32_t>(m[at]) | (static_cast<uint32_t>(m[at + 1]) << 8) |
                                (static_cast<uint32_t>(m[at + 2]) << 16) | (static_cast<uint32_t>(m[at + 3]) << 24));
}

// The turn's own messages for its own seat: in its own turn a machine may send them, and
// they would play a shot or end a turn the game without it never had; the peer leaves those
// out there and only there.
bool TurnOwn(int type)
{
    switch (type) {
    case NETMSG_SHOT:
    case NETMSG_SHOT_STATE:
    case NETMSG_CLEAR_EFFECTS:
    case NETMSG_QUEUE_EFFECT:
    case NETMSG_IDLE_ANIMATION:
    case NETMSG_GOLFER_ACTION_STEP:
    case NETMSG_COMMENTATOR:
    case NETMSG_PHRASE_CATEGORY:
    case NETMSG_SAY_PHRASE:
    case NETMSG_MULLIGAN:
    case NETMSG_GIMMIE:
    case NETMSG_DROP:
    case NETMSG_REHIT:
    case NETMSG_SHOW_MATCH_RESULT:
    case NETMSG_SHOW_HOLE_RESULT:
    case NETMSG_GOLFER_PROFILE:
    case NETMSG_SKINS_STATE:
    case NETMSG_ROUND_STATE:
    case NETMSG_COURSE_HOLE:
    case NETMSG_END_TURN_LOOP:
    case NETMSG_TURN_DONE:
    case NETMSG_WALK_TO_WAITING_SPOT:
    case NETMSG_WALK_OFF_GREEN:
    case NETMSG_WALK_TO_BALL:
    case NETMSG_APPLY_OPTION:
    case NETMSG_GAME_SETUP:
    case NETMSG_CURRENT_PLAYER:
        return true;
    default:
        return false;
    }
}

// The hostile machine: joins as a guest, answers as one, floods once the game is under way,
// and vanishes in its first turn.
struct HostilePeer {
    NetPeerMachine peer;
    uint32_t host = 0;
    int slot = -1;
    int current = -1;
    bool turnOpen = false;  // the host has named its seat and passed the records' wait
    bool floodNow = false;  // another player's turn has begun or shot: flood now
    bool started = false;
    bool playersAsked = false;
    std::vector<uint8_t> guestProfile, guestRecord;  // the honest guest's, to copy as its own
    std::vector<uint8_t> ownRecord;                  // its seat's record as the game holds it
    int floods = 0;
    int ownTurnFloods = 0;
    int sent = 0;
    // What the honest machines sent it, by real second: game messages and the layer's own.
    std::map<long, int> messagesPerSecond, layerPerSecond;
    std::string failure;
    // The reliable packet layer every machine speaks, per other machine.
    struct Link {
        uint32_t expected = 0;
        uint32_t nextSend = 0;
        std::map<uint32_t, std::vector<uint8_t>> sentPackets;
    };
    std::map<uint32_t, Link> links;

    void Wire(uint32_t to, const NetPacket& packet)
    {
        const std::vector<uint8_t> bytes = WriteNetPacket(packet);
        (void)peer.transport->Send(peer.player, to, DPSEND_GUARANTEED, bytes.data(),
                                   static_cast<uint32_t>(bytes.size()));
    }

    void Control(uint32_t to, uint8_t type, uint32_t sequence, uint32_t stamp)
    {
        NetPacket packet;
        packet.type = type;
        packet.sequence = sequence;
        packet.timeStamp = stamp;
        Wire(to, packet);
    }

    // The game message of one in-order data packet, or false for the layer's own.
    bool Unwrap(uint32_t from, const std::vector<uint8_t>& bytes, std::vector<uint8_t>& message, long second)
    {
        NetPacket packet;
        if (!ReadNetPacket(bytes.data(), static_cast<uint32_t>(bytes.size()), packet))
            return false;
        Link& link = links[from];
        (packet.type == NetPacketData ? messagesPerSecond : layerPerSecond)[second]++;
        switch (packet.type) {
        case NetPacketData:
            if (packet.sequence > link.expected) {
                Control(from, NetPacketResendRequest, link.expected, 0);
                return false;
            }
            Control(from, NetPacketAck, packet.sequence, packet.timeStamp);
            if (packet.sequence < link.expected)
                return false;
            link.expected++;
            message = packet.data;
            return true;
        case NetPacketResendRequest: {
            const auto found = link.sentPackets.find(packet.sequence);
            if (found != link.sentPackets.end())
                (void)peer.transport->Send(peer.player, from, DPSEND_GUARANTEED, found->second.data(),
                                           static_cast<uint32_t>(found->second.size()));
            return false;
        }
        case NetPacketProbe:
            if (packet.sequence >= link.expected)
                Control(from, NetPacketResendRequest, packet.sequence, 0);
            else
                Control(from, NetPacketAck, packet.sequence, packet.timeStamp);
            return false;
        default:
            return false;
        }
    }

    bool Fail(const std::string& why)
    {
        failure = why;
        return false;
    }

    bool Join()
    {
        DPSESSIONDESC2 filter;
        MakeAppGuid(&filter.application, NET_APPLICATION_NAME);
        std::vector<DPSESSIONDESC2> listed;
        const Clock::time_point until = Clock::now() + std::chrono::seconds(60);
        while (listed.empty() && Clock::now() < until) {
            (void)peer.transport->EnumSessions(
                &filter, 0,
                [](const DPSESSIONDESC2* desc, uint32_t*, uint32_t flags, void* context) {
                    if (!(flags & DPESC_TIMEDOUT) && desc)
                        static_cast<std::vector<DPSESSIONDESC2>*>(context)->push_back(*desc);
                    return 1;
                },
                &listed, 0);
            if (listed.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (listed.empty() || peer.transport->Open(&listed.front(), DPOPEN_JOIN) != DP_OK)
            return Fail("no session to join");
        if (peer.transport->SessionHostPlayer(&host) != DP_OK || host == 0)
            return Fail("no host player");
        // As a guest joins: the machines already there, its player with no slot yet, JOIN.
        (void)peer.transport->EnumPlayers(
            nullptr,
            [](uint32_t id, uint32_t, const DPNAME*, uint32_t, void* context) {
                (*static_cast<std::map<uint32_t, Link>*>(context))[id];
                return 1;
            },
            &links, 0);
        links[host];
        if (peer.Create("Hostile", "Hostile", {NET_PLAYER_NO_SLOT}) != DP_OK)
            return Fail("no player");
        links.erase(peer.player);
        SendTo(0, {NETMSG_JOIN});
        return true;
    }

    // One game message to one machine, or (0) to every machine it knows.
    void SendTo(uint32_t to, const std::vector<uint8_t>& m)
    {
        if (to == 0) {
            for (auto& [id, link] : links)
                SendTo(id, m);
            return;
        }
        Link& link = links[to];
        NetPacket packet;
        packet.sequence = link.nextSend++;
        packet.totalSize = NET_PACKET_CONTROL_SIZE + static_cast<uint32_t>(m.size());
        packet.dataLength = static_cast<uint32_t>(m.size());
        packet.data = m;
        link.sentPackets[packet.sequence] = WriteNetPacket(packet);
        Wire(to, packet);
        sent++;
    }

    // Its own seat's profile and record, as an honest guest of the same install announces
    // them: the honest guest's golfer in its seat, and once the game has sent its seat's
    // record, that record.
    void AnnounceOwn()
    {
        if (slot < 0 || guestProfile.empty() || guestRecord.empty())
            return;
        std::vector<uint8_t> profile = guestProfile;
        PutI32(profile, 1, DEFAULT_FIRST_CREATED_GOLFER + slot);
        std::vector<uint8_t> record = ownRecord.empty() ? guestRecord : ownRecord;
        PutI32(record, 1, slot);
        record[5 + PR_GOLFER] = static_cast<uint8_t>(DEFAULT_FIRST_CREATED_GOLFER + slot);
        record[5 + PR_NET_FLAGS] = static_cast<uint8_t>(record[5 + PR_NET_FLAGS] | NET_RECORD_PRESENT);
        SendTo(0, profile);
        SendTo(0, record);
    }

    // Takes what came and answers as an honest guest would.
    void Answer(Clock::time_point since)
    {
        const size_t before = peer.got.size();
        peer.Collect();
        const long second = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - since).count();
        bool announce = false;
        for (size_t i = before; i < peer.got.size(); ++i) {
            const NetPeerMessage& got = peer.got[i];
            if (got.from == 0) {
                if (got.SystemType() == DPSYS_CREATEPLAYERORGROUP && got.SystemPlayer() != peer.player)
                    links[got.SystemPlayer()];
                if (got.SystemType() == DPSYS_DESTROYPLAYERORGROUP)
                    links.erase(got.SystemPlayer());
                continue;
            }
            std::vector<uint8_t> m;
            if (!Unwrap(got.from, got.bytes, m, second) || m.empty())
                continue;
            const int type = m[0];
            if (type == NETMSG_ASSIGN_SLOT && got.from == host && m.size() >= 2 && slot < 0) {
                slot = m[1];
                const uint8_t data = m[1];
                (void)peer.transport->SetPlayerData(peer.player, &data, 1, DPSET_GUARANTEED);
                SendTo(host, {NETMSG_REQUEST_SETUP});
            } else if (type == NETMSG_SETUP_DONE && got.from == host && !started) {
                // As the lobby asks: the set-up again, until the game starts.
                SendTo(host, {NETMSG_REQUEST_SETUP});
            } else if (type == NETMSG_REQUEST_PLAYERS) {
                playersAsked = true;
            } else if (type == NETMSG_GOLFER_PROFILE && got.from != host && guestProfile.empty()) {
                guestProfile = m;
            } else if (type == NETMSG_PLAYER_RECORD && got.from != host && guestRecord.empty() &&
                       GetI32(m, 1) != slot) {
                guestRecord = m;
            } else if (type == NETMSG_READY_QUERY && slot >= 0) {
                std::vector<uint8_t> ready = {NETMSG_PLAYER_READY, static_cast<uint8_t>(slot), 0};
                SendTo(got.from, ready);
            } else if (type == NETMSG_COURSE_QUERY) {
                std::vector<uint8_t> answer(9, 0);
                answer[0] = NETMSG_COURSE_ANSWER;
                PutI32(answer, 1, GetI32(m, 1));
                PutI32(answer, 5, 1);
                SendTo(0, answer);
            } else if (type == NETMSG_START_GAME && got.from == host) {
                started = true;
            } else if (type == NETMSG_CURRENT_PLAYER && m.size() >= 3 && got.from == host) {
                // The host names the turn's player before the records' wait; the turn starts
                // once the host has passed it.
                current = static_cast<int16_t>(m[1] | (m[2] << 8));
                turnOpen = false;
                floodNow = started && current != slot;
            } else if (type == NETMSG_ALL_READY && got.from == host && current == slot && slot >= 0) {
                turnOpen = true;
            }
            // Another machine's shot: its turn is under way.
            if (type == NETMSG_SHOT && started && current != slot)
                floodNow = true;
            if (type == NETMSG_PLAYER_RECORD && started && slot >= 0 && GetI32(m, 1) == slot)
                ownRecord = m;
            // Every machine waits for the records at a round's start (after the host's weather)
            // and at a turn's (after the host names the player): its seat's goes too.
            if ((type == NETMSG_WEATHER || type == NETMSG_CURRENT_PLAYER) && got.from == host && started)
                announce = true;
        }
        if (playersAsked && slot >= 0 && !guestProfile.empty() && !guestRecord.empty()) {
            AnnounceOwn();
            playersAsked = false;
        }
        if (announce)
            AnnounceOwn();
    }

    // Every game message type for every seat and out of range, three fillings each.
    void Flood(bool ownTurn)
    {
        floods++;
        ownTurnFloods += ownTurn ? 1 : 0;
        // Every type the game knows and every one up to our own barrier count (50).
        for (int type = 0; type <= 50; ++type) {
            for (int seat : {-1, 0, 1, 2, 3, 4, 255}) {
                if (ownTurn && (seat == slot || seat == -1 || seat == 255) && TurnOwn(type))
                    continue;
                for (uint8_t fill : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x7F}}) {
                    uint32_t size = GameMessageSize(type);
                    if (size == 0)
                        size = 5;
                    std::vector<uint8_t> m(size, fill);
                    m[0] = static_cast<uint8_t>(type);
                    if (size >= 5)
                        PutI32(m, 1, seat);
                    else if (size >= 2)
                        m[1] = static_cast<uint8_t>(seat);
                    if (type == NETMSG_PLAYER_RECORD && !guestRecord.empty()) {
                        // A believable record, but for a score and a ball no turn gives, and
                        // the club slot of a record before the first round, from which no
                        // shot can be played.
                        m = guestRecord;
                        PutI32(m, 1, seat);
                        m[5 + PR_SCORE] = 50;
                        m[5 + PR_SCORE + 1] = 0;
                        m[5 + PR_BALL_X] = 0x30;
                        m[5 + PR_BALL_X + 1] = 0x75;
                        m[5 + PR_CLUB_SLOT] = 0;
                    }
                    // To everybody, and to the host alone, as a relay would not.
                    SendTo(fill == 0x7F ? host : 0, m);
                }
            }
        }
    }

    void Play()
    {
        const Clock::time_point since = Clock::now();
        const Clock::time_point giveUp = since + std::chrono::milliseconds(PEER_WAIT_MS);
        Clock::time_point lastFlood = since, lastJoin = since, ownTurnFrom{};
        bool inOwnTurn = false;
        while (Clock::now() < giveUp) {
            Answer(since);
            // A join sent before the host knew the player is asked again.
            if (slot < 0 && Clock::now() - lastJoin > std::chrono::milliseconds(1000)) {
                SendTo(0, {NETMSG_JOIN});
                lastJoin = Clock::now();
            }
            if (started && slot >= 0 && current == slot && turnOpen && !inOwnTurn) {
                inOwnTurn = true;
                ownTurnFrom = Clock::now();
            }
            if (started && (floodNow || Clock::now() - lastFlood > std::chrono::milliseconds(FLOOD_EVERY_MS))) {
                Flood(inOwnTurn);
                lastFlood = Clock::now();
                floodNow = false;
            }
            if (inOwnTurn && ownTurnFloods > 0 && Clock::now() - ownTurnFrom > std::chrono::milliseconds(OWN_TURN_FLOOD_MS))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!inOwnTurn)
            failure = "the peer's turn never came (slot " + std::to_string(slot) + ", started " +
                      std::to_string(started) + ")";
        // It vanishes without a word, as a machine that died: the others find out by the
        // network's time-out, as they do of the honest machine killed in the game without it.
        HostNetAbandonForTest(peer.transport.get());
    }
};

class HostilePeerTest : public HolerunProcesses {
protected:
    uint16_t port = 0;
    std::vector<std::unique_ptr<Machine>> machines;

    void SetUp() override
    {
        HolerunProcesses::SetUp();
        if (IsSkipped())
            return;
        port = UseFreeNetPort();
        setenv(HOST_ENV_NET_HOSTS, "127.0.0.1", 1);
    }

    void TearDown() override
    {
        for (auto& m : machines) {
            if (!m->done && m->pid > 0)
                kill(m->pid, SIGKILL);
            if (m->reader.joinable())
                m->reader.join();
        }
        machines.clear();
        HolerunProcesses::TearDown();
    }

    // No input script: another machine's results and notices close by themselves, and no
    // key pressed at a set time of the clock ends a screen early by the network's timing.
    Machine& Start(const std::string& arguments)
    {
        auto machine = std::make_unique<Machine>();
        const std::string registry = folder + "/registry-" + std::to_string(machines.size());
        std::filesystem::copy_file(build + "/registry", registry, std::filesystem::copy_options::overwrite_existing);
        const std::string command = "cd '" + install + "' || exit 1; exec env BIRDWOOD_REGISTRY='" + registry +
                                    "' BIRDWOOD_HOST=null BIRDWOOD_CLOCK=virtual BIRDWOOD_NET_LOOPBACK=1 " +
                                    "BIRDWOOD_NET_PORT=" + std::to_string(port) + " ./holerun " + arguments +
                                    " --auto --strokes --fixed --sends 2>&1";
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0)
            return *machines.emplace_back(std::move(machine));
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(pipeFds[1], 1);
            dup2(pipeFds[1], 2);
            close(pipeFds[0]);
            close(pipeFds[1]);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        machine->pid = pid;
        machine->out = pipeFds[0];
        if (pid < 0) {
            close(pipeFds[0]);
            machine->done = true;
        } else {
            Machine* m = machine.get();
            m->reader = std::thread(ReadMachine, m);
        }
        return *machines.emplace_back(std::move(machine));
    }

    bool WaitForLine(Machine& m, const std::string& word, int seconds)
    {
        const Clock::time_point until = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < until && !m.done) {
            for (const std::string& line : m.Lines())
                if (StartsWith(line, word))
                    return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Every machine to its end; past the limit the ones left are killed.
    void WaitForAll()
    {
        const Clock::time_point until = Clock::now() + std::chrono::seconds(RUN_LIMIT);
        for (auto& m : machines) {
            while (!m->done && Clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (!m->done && m->pid > 0)
                kill(m->pid, SIGKILL);
            if (m->reader.joinable())
                m->reader.join();
        }
    }

    // The host and the honest guest; the guest takes slot 1 before the third machine comes.
    bool StartHonest(int seed)
    {
        Start("--game stroke --nine 1 --golfers 84,85,86 --host Links --seed " + std::to_string(seed));
        Machine& guest = Start("--join 127.0.0.1 --seed " + std::to_string(seed + 1));
        return WaitForLine(guest, "network joined", RUN_LIMIT);
    }

    static std::string Output(Machine& m)
    {
        std::string out = "exit " + std::to_string(m.exitCode) + "\n";
        for (const std::string& line : m.Lines())
            out += line + "\n";
        return out;
    }

    // What an honest machine of either game ends with; its card's shape for the comparison.
    void ExpectHonestEnd(Machine& m, const std::string& name, std::vector<std::string>* shape)
    {
        SCOPED_TRACE(name);
        const std::vector<std::string> lines = m.Lines();
        ASSERT_EQ(m.exitCode, 0) << Output(m);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "session over") << Output(m);
        const std::vector<std::string> card = CardLines(lines);
        EXPECT_EQ(CardFault(card, 3), "") << Output(m);
        // The third seat is lost once, before it played anything, and played by the host after.
        const std::string lost = "network player lost slot " + std::to_string(HOSTILE_SLOT) + " golfer " +
                                 std::to_string(DEFAULT_FIRST_CREATED_GOLFER + HOSTILE_SLOT);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), lost), 1) << Output(m);
        for (const std::string& line : lines) {
            if (line == lost)
                break;
            EXPECT_FALSE(StartsWith(line, "stroke ") && Value(line, "player") == HOSTILE_SLOT)
                << "a stroke of the third seat before its loss: " << line;
        }
        *shape = Shape(card);
    }
};

TEST_F(HostilePeerTest, HonestMachinesPlayTheGameWithoutItAndStayBounded)
{
    const int seed = 17;
    // The game without it: the third seat's machine an honest guest, lost as its first turn
    // starts, before its shot, as the peer is.
    ASSERT_TRUE(StartHonest(seed)) << Output(*machines[1]);
    Start("--join 127.0.0.1 --seed " + std::to_string(seed + 2) + " --die-at-own-turn 1");
    WaitForAll();
    std::vector<std::string> referenceShape[2];
    long referencePeak[2] = {};
    long referenceBusiest[2] = {};
    for (int i = 0; i < 2; ++i) {
        ExpectHonestEnd(*machines[i], "the game without it, machine " + std::to_string(i), &referenceShape[i]);
        referencePeak[i] = machines[i]->peakKb;
        for (const std::string& line : machines[i]->Lines())
            if (StartsWith(line, "network sent "))
                referenceBusiest[i] = Busiest(line, "messages");
    }
    EXPECT_EQ(machines[2]->exitCode, 128 + SIGKILL) << Output(*machines[2]);
    ASSERT_EQ(CardLines(machines[0]->Lines()), CardLines(machines[1]->Lines()));
    ASSERT_FALSE(HasFatalFailure());
    for (auto& m : machines)
        if (m->reader.joinable())
            m->reader.join();
    machines.clear();

    // The game with it.
    port = UseFreeNetPort();
    ASSERT_TRUE(StartHonest(seed)) << Output(*machines[1]);
    HostilePeer hostile;
    ASSERT_TRUE(hostile.Join()) << hostile.failure;
    hostile.Play();
    WaitForAll();
    EXPECT_EQ(hostile.failure, "");
    EXPECT_EQ(hostile.slot, HOSTILE_SLOT);
    EXPECT_GE(hostile.floods - hostile.ownTurnFloods, 3) << "it flooded outside its turn";
    EXPECT_GE(hostile.ownTurnFloods, 1) << "it flooded in its turn";
    std::vector<std::string> shape[2];
    for (int i = 0; i < 2; ++i) {
        Machine& m = *machines[i];
        ExpectHonestEnd(m, "the game with it, machine " + std::to_string(i), &shape[i]);
        EXPECT_EQ(shape[i], referenceShape[i]) << "machine " << i;
        long busiest = -1;
        for (const std::string& line : m.Lines())
            if (StartsWith(line, "network sent "))
                busiest = Busiest(line, "messages");
        EXPECT_GE(busiest, 0) << Output(m);
        EXPECT_LE(busiest, MAX_MESSAGES_A_SECOND) << "machine " << i << " (without it " << referenceBusiest[i] << ")";
        EXPECT_GT(m.peakKb, 0);
        EXPECT_LE(m.peakKb, referencePeak[i] + MAX_GROWTH_KB) << "machine " << i;
        std::printf("machine %d: busiest second %ld game messages (without it %ld); peak %ld kB (without it %ld)\n",
                    i, busiest, referenceBusiest[i], m.peakKb, referencePeak[i]);
    }
    const std::vector<std::string> hostCard = CardLines(machines[0]->Lines());
    const std::vector<std::string> guestCard = CardLines(machines[1]->Lines());
    EXPECT_EQ(hostCard, guestCard) << Output(*machines[0]) << "--- the guest\n" << Output(*machines[1]);
    int received = 0, busiestReceived = 0, layer = 0;
    for (const auto& [second, count] : hostile.messagesPerSecond) {
        received += count;
        busiestReceived = std::max(busiestReceived, count);
    }
    for (const auto& [second, count] : hostile.layerPerSecond)
        layer += count;
    std::printf("peer: sent %d in %d floods (%d in its turn); got %d game messages (busiest real second %d) and "
                "%d of the layer's packets\n",
                hostile.sent, hostile.floods, hostile.ownTurnFloods, received, busiestReceived, layer);
}

}  // namespace
