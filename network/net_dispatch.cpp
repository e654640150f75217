#include "network/net_dispatch.h"

#include "host/window/input_script.h"
#include "host/net/net_transport.h"
#include "host/system/clock.h"
#include "ingame_ui/flow/message_panels.h"
#include "ingame_ui/flow/network_panels.h"
#include "ingame_ui/kit/panel.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/ui_frame.h"
#include "network/game_messages.h"
#include "network/message_log.h"
#include "network/message_refusal.h"
#include "network/net_packets.h"
#include "network/net_wrapper.h"
#include "platform/display/display.h"
#include "platform/display/drawing.h"
#include "platform/display/library_entries.h"
#include "platform/core/little_endian.h"
#include "session/game_options.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "session/stroke_rules.h"
#include "simulation/course/course_list.h"
#include "simulation/golfers/walking_golfers.h"
#include "simulation/view/world_view.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr uint32_t RECEIVE_BUFFER_SIZE = 4000;
constexpr int TEXT_SECTION_NETWORK = 38;
constexpr int TEXT_SESSION_LOST = 10;
constexpr uint8_t NO_SLOT = 0xFF;

uint32_t g_remoteMask = 0;
uint32_t g_turnMachine = 0;
// On the host, the machine each slot was assigned to (0: none): a guest's own player data
// is its claim, not its slot.
uint32_t g_slotMachine[MAX_PLAYERS] = {};
int g_underWay = 0;
int g_migrated = 0;  // this machine became the host when the first one left
// The rule a refused sender broke, for the log line.
const char* g_senderRule = nullptr;
// Refusals of system messages are logged under this type, which no game message has.
constexpr uint8_t NET_SYSTEM_TYPE = 0xFF;
// On a guest, the machine each slot was last seen held by, and the host's slot: the data of a
// machine that leaves is gone before its DESTROY arrives, and its claim there proves nothing.
uint32_t g_knownMachine[MAX_PLAYERS] = {};
int g_hostSlot = NO_SLOT;
// On a guest, the seat table the host sent last (SEAT_TABLE): the machine of each seat, 0
// for one the host plays. Until one comes (a host that sends none) the machines' own
// claims stand in, checked against the host's records.
uint32_t g_seatTable[MAX_PLAYERS] = {};
bool g_haveSeatTable = false;
// On a guest, the host as this machine's queue has it: the transport names a new host as
// soon as the old one goes, but what the old host sent before it went is still its host's
// word, until this machine takes in the old host's loss.
uint32_t g_lastHost = 0;
uint32_t g_formerHost = 0;  // the host this machine took over from
// On the host, the machines that have come but not yet sent their JOIN, and since when
// (host ticks): one that has not joined within NET_JOIN_WAIT_MS holds a place for nobody.
struct PendingJoin {
    uint32_t id;
    uint32_t since;
};
constexpr int PENDING_JOINS_MAX = 16;
PendingJoin g_pendingJoins[PENDING_JOINS_MAX] = {};
int g_pendingCount = 0;

void ForgetPendingJoin(uint32_t id)
{
    for (int i = 0; i < g_pendingCount; ++i) {
        if (g_pendingJoins[i].id == id) {
            g_pendingJoins[i] = g_pendingJoins[--g_pendingCount];
            return;
        }
    }
}

void NotePendingJoin(uint32_t id)
{
    ForgetPendingJoin(id);
    // Full: the oldest has waited longest and goes first.
    if (g_pendingCount == PENDING_JOINS_MAX) {
        DropMachine(g_pendingJoins[0].id);
        ForgetPendingJoin(g_pendingJoins[0].id);
    }
    g_pendingJoins[g_pendingCount++] = {id, HostPeekTickCount()};
}

void DropSilentJoiners()
{
    const uint32_t now = HostPeekTickCount();
    for (int i = 0; i < g_pendingCount;) {
        if (now - g_pendingJoins[i].since >= NET_JOIN_WAIT_MS) {
            const uint32_t id = g_pendingJoins[i].id;
            ForgetPendingJoin(id);
            DropMachine(id);
        } else {
            ++i;
        }
    }
}
// The turn's machine has had its shot accepted here: only from then on may it speak for
// the other seats (their records and profiles at the turn's end) and name the next player,
// once.
bool g_turnShotSeen = false;
bool g_turnNextNamed = false;
// Its TURN_DONE closes the turn's end: what the machine sends after it (its own record at the
// next barrier, a new hole's tee) is what any guest sends between turns.
bool g_turnReported = false;
// The records as the turn began: what the turn's end may change is measured from them, so
// that a record sent again and again cannot add up.
PlayerRecord g_turnStartRecords[MAX_PLAYERS] = {};
uint32_t g_turnStartSkinsPot = 0;
// The turn's player and the foursomes sides as the turn began, and the choice its machine
// made after its shot (a mulligan or a rehit plays the shot again: no next player is
// chosen), for the check of the next player it names.
int g_turnStartPlayer = 0;
uint8_t g_turnStartSideA = 0;
uint8_t g_turnStartSideB = 0;
uint8_t g_turnChoice = 0;

// A message of ours, which a machine built to the game's original messages ignores (a type
// above 45): the number of barriers (ready and record waits alike) the sender has passed
// in this game. A host that goes may have released a barrier on some machines and not on
// others; the new host sends its count, and a machine still held in a barrier the host
// has passed goes on. A guest answers the host's count with its own: a new host still
// held where a guest has gone on passes too, and tells the others by its count, not by an
// ALL_READY that a machine already past would take for its next barrier.
constexpr uint8_t NETMSG_BARRIERS_PASSED = 50;
constexpr uint32_t BARRIERS_PASSED_SIZE = 5;
uint32_t g_barrierSerial = 0;    // barriers entered in this game
uint32_t g_barriersPassed = 0;   // barriers passed
uint32_t g_hostPassed = 0;       // a guest: the host's count, at most our own serial
uint32_t g_guestPassed = 0;      // the host: the highest count a guest gave, alike

bool HaveInterface()
{
    return NetworkConnection && NetworkConnection->directPlay2;
}

void ResetBarrierCounts()
{
    g_barrierSerial = 0;
    g_barriersPassed = 0;
    g_hostPassed = 0;
    g_guestPassed = 0;
}

// Who held which seat, who was host and how far the barriers went: nothing of a session
// outlives it.
void ForgetSessionMachines()
{
    g_turnMachine = 0;
    g_underWay = 0;
    g_migrated = 0;
    for (uint32_t& machine : g_slotMachine)
        machine = 0;
    for (uint32_t& machine : g_knownMachine)
        machine = 0;
    g_hostSlot = NO_SLOT;
    ResetBarrierCounts();
    for (uint32_t& machine : g_seatTable)
        machine = 0;
    g_haveSeatTable = false;
    g_lastHost = 0;
    g_formerHost = 0;
    g_pendingCount = 0;
    g_turnShotSeen = false;
    g_turnNextNamed = false;
    g_turnReported = false;
    g_turnChoice = 0;
}

void SendBarriersPassed(uint32_t to)
{
    if (!HaveInterface() || !LocalNetPlayer)
        return;
    uint8_t m[BARRIERS_PASSED_SIZE] = {NETMSG_BARRIERS_PASSED};
    WriteU32(m + 1, g_barriersPassed);
    (void)NetSend(NetworkConnection, LocalNetPlayer->id, to, DPSEND_GUARANTEED, m, sizeof m);
}

// The barrier serial is behind this game: the host (to a guest) or a guest (to a new host)
// has passed it. A host passing so tells the others by its count.
bool PassedElsewhere(uint32_t serial)
{
    if (!IsHost)
        return g_hostPassed >= serial;
    if (g_guestPassed < serial)
        return false;
    g_barriersPassed = serial;
    SendBarriersPassed(0);
    return true;
}

// Another machine's count: from the host, a guest notes it and answers with its own; on the
// host, a guest's. Never beyond the barrier this machine is in.
void HearBarriersPassed(const uint8_t* m, uint32_t sender)
{
    const uint32_t count = std::min(ReadU32(m + 1), g_barrierSerial);
    if (!IsHost && sender != 0 && sender == HostMachine()) {
        g_hostPassed = std::max(g_hostPassed, count);
        SendBarriersPassed(sender);
    } else if (IsHost && g_migrated) {
        // Only a host that took over asks: the first host hears no guest's count.
        g_guestPassed = std::max(g_guestPassed, count);
    }
}

int AssignedSlotOf(uint32_t dpid)
{
    for (int slot = 0; slot < MAX_PLAYERS; ++slot)
        if (dpid != 0 && g_slotMachine[slot] == dpid)
            return slot;
    return NO_SLOT;
}

int SessionPlayers()
{
    const int n = HumanPlayerCount + GameOptions.ComputerPlayerCount;
    return n < 0 ? 0 : (n > MAX_PLAYERS ? MAX_PLAYERS : n);
}

bool PlayerDataReadable(uint32_t dpid)
{
    uint8_t data[4] = {};
    uint32_t size = sizeof data;
    return NetworkConnection->directPlay2->GetPlayerData(dpid, data, &size, 0) == DP_OK && size >= 1;
}

// The slot each other machine claims that no second machine claims as well; NO_SLOT for the
// rest. Machines whose data is gone claim nothing.
void UniqueClaims(uint32_t claimant[MAX_PLAYERS], bool claimedTwice[MAX_PLAYERS])
{
    for (int slot = 0; slot < MAX_PLAYERS; ++slot) {
        claimant[slot] = 0;
        claimedTwice[slot] = false;
    }
    for (const NetPeer* peer = NetworkConnection->currentSession ? NetworkConnection->currentSession->peers : nullptr;
         peer; peer = peer->next) {
        if ((LocalNetPlayer && peer->id == LocalNetPlayer->id) || !PlayerDataReadable(peer->id))
            continue;
        const int slot = SlotOfMachine(peer->id);
        if (slot >= MAX_PLAYERS)
            continue;
        if (claimant[slot] != 0 && claimant[slot] != peer->id)
            claimedTwice[slot] = true;
        claimant[slot] = peer->id;
    }
}

// A guest notes who holds each slot while the machines can still be asked. A slot whose last
// holder has gone keeps it until its DESTROY comes.
void NoteKnownMachines()
{
    uint32_t claimant[MAX_PLAYERS];
    bool claimedTwice[MAX_PLAYERS];
    UniqueClaims(claimant, claimedTwice);
    const int own = LocalNetPlayer ? SlotOfMachine(LocalNetPlayer->id) : NO_SLOT;
    for (int slot = 0; slot < MAX_PLAYERS; ++slot) {
        uint32_t& known = g_knownMachine[slot];
        if (slot == own || claimedTwice[slot])
            known = 0;
        else if (claimant[slot] != 0)
            known = claimant[slot];
        else if (known != 0 && PlayerDataReadable(known))
            known = 0;
    }
    const uint32_t host = HostMachine();
    if (host != 0 && !(LocalNetPlayer && host == LocalNetPlayer->id) && PlayerDataReadable(host))
        g_hostSlot = SlotOfMachine(host);
}

// In-game options every machine applies alike.
bool SharedOption(int option)
{
    return option == 0 || option == 1 || (option >= 6 && option <= 9) || (option >= 11 && option <= 13);
}

// The turn's own messages: the shot, its sounds, commentary and choices, and the report.
bool TurnMessage(uint8_t type)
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
    case NETMSG_PLAYER_RECORD:
    case NETMSG_GOLFER_PROFILE:
    case NETMSG_SKINS_STATE:
    case NETMSG_ROUND_STATE:
    case NETMSG_COURSE_HOLE:
    case NETMSG_END_TURN_LOOP:
    case NETMSG_CURRENT_PLAYER:
    case NETMSG_TURN_DONE:
    case NETMSG_WALK_TO_WAITING_SPOT:
    case NETMSG_WALK_OFF_GREEN:
    case NETMSG_WALK_TO_BALL:
    case NETMSG_APPLY_OPTION:
    case NETMSG_GAME_SETUP:
        return true;
    default:
        return false;
    }
}

// The turn's messages that only a played shot can bring about.
bool AfterShotMessage(uint8_t type)
{
    switch (type) {
    case NETMSG_MULLIGAN:
    case NETMSG_GIMMIE:
    case NETMSG_DROP:
    case NETMSG_REHIT:
    case NETMSG_SHOW_MATCH_RESULT:
    case NETMSG_SHOW_HOLE_RESULT:
    case NETMSG_END_TURN_LOOP:
        return true;
    default:
        return false;
    }
}

// The turn's messages that its report (TURN_DONE) closes: what follows it from that machine
// is its golfer's walk and show, never another shot, choice, result, state or report.
bool ClosedByTheReport(uint8_t type)
{
    if (AfterShotMessage(type))
        return true;
    switch (type) {
    case NETMSG_SHOT:
    case NETMSG_SHOT_STATE:
    case NETMSG_SKINS_STATE:
    case NETMSG_ROUND_STATE:
    case NETMSG_COURSE_HOLE:
    case NETMSG_CURRENT_PLAYER:
    case NETMSG_TURN_DONE:
    case NETMSG_GAME_SETUP:
        return true;
    default:
        return false;
    }
}

// A slot the sending machine plays: its own, or on the host a computer player's.
bool PlaysSlot(uint32_t sender, bool host, int slot)
{
    if (slot < 0 || slot >= SessionPlayers())
        return false;
    if (SlotOfMachine(sender) == slot)
        return true;
    const PlayerRecord& record = Players[slot];
    return host && (!(record.flags & PLAYER_HUMAN) || record.golfer < DEFAULT_FIRST_CREATED_GOLFER);
}

bool Rule(const char* rule)
{
    g_senderRule = rule;
    return false;
}

// Who may send what, when. The messages themselves let any peer speak for any seat; here the
// host is the one authority on seats, and a guest speaks only for its own seat, on its own
// turn, within the game's rules (an honest machine of the original messages sends nothing
// refused).
bool MayPlayerSend(const uint8_t* m, uint32_t size, uint32_t sender)
{
    g_senderRule = nullptr;
    const uint8_t type = m[0];
    const bool host = sender != 0 && sender == TrustedHost();
    const bool turn = sender != 0 && sender == g_turnMachine;
    // The turn's end runs from its shot to its report (TURN_DONE).
    const bool afterShot = turn && g_turnShotSeen && !g_turnReported;
    switch (type) {
    case NETMSG_JOIN:
        // A game under way takes no newcomer, and a machine with a slot has joined already.
        if (g_underWay)
            return Rule("a join while a game is under way");
        return SlotOfMachine(sender) == NO_SLOT || Rule("a second join");
    case NETMSG_REQUEST_SETUP:
        // Asked by a joined machine (each answer is five messages: nobody else may set the
        // host answering). The host answers it in the lobby only; one still in flight as the
        // game starts is honest, and draws nothing.
        if (IsHost && SlotOfMachine(sender) == NO_SLOT)
            return Rule("a set-up asked for by a machine without a seat");
        return true;
    case NETMSG_COURSE_QUERY:
        // The host asks, at a join; every answer goes to every machine.
        return (host && !g_underWay) || Rule("a course query not from the host in the lobby");
    case NETMSG_COURSE_ANSWER:
        // Only a machine the host took in may prune its course list.
        if (g_underWay || SlotOfMachine(sender) == NO_SLOT)
            return Rule("a course answer from a machine without a seat");
        return true;
    case NETMSG_CHAT:
        return (size >= CHAT_MESSAGE_MIN_SIZE && PlaysSlot(sender, host, static_cast<int>(ReadU32(m + 1)))) ||
               Rule("chat in another seat's name");
    case NETMSG_PLAYER_READY:
        return host || PlaysSlot(sender, false, ReadI16(m + 1)) || Rule("ready for another seat");
    case NETMSG_SEAT_TABLE:
    case NETMSG_COURSE_REFUSED:
        return host || Rule("the host's word not from the host");
    default:
        break;
    }
    if (host)
        return true;
    if (type == NETMSG_PLAYER_RECORD) {
        // Its own seat at any time; every seat's at the end of its turn, after its shot (the
        // receiver then takes only what that turn can change).
        const int index = ReadI32(m + 1);
        return PlaysSlot(sender, false, index) || afterShot || Rule("the record of another seat");
    }
    if (type == NETMSG_GOLFER_PROFILE) {
        // A profile only of a golfer this machine knows for the slot: the sender's, or any
        // player's from the turn's machine after its shot.
        const int golfer = ReadI32(m + 1);
        const int slot = SlotOfMachine(sender);
        if (slot < SessionPlayers() && golfer == Players[slot].golfer)
            return true;
        for (int p = 0; afterShot && p < SessionPlayers(); ++p)
            if (golfer == Players[p].golfer)
                return true;
        return Rule("the profile of another seat's golfer");
    }
    if (!turn || !TurnMessage(type))
        return Rule("not the turn's machine");
    if (g_turnReported && ClosedByTheReport(type))
        return Rule("the turn's own message after its report");
    // What follows a shot (the choices after it, the hole's result, the hole's end) only
    // once the turn's shot has come: before it, it would end a turn or a hole that no
    // stroke ended.
    if (AfterShotMessage(type) && !afterShot)
        return Rule("a shot's sequel before the shot");
    if (type == NETMSG_CURRENT_PLAYER) {
        // The shooter names the next player once, at its turn's end.
        if (!afterShot || g_turnNextNamed)
            return Rule("the next player named outside the turn's end");
        g_turnNextNamed = true;
        return true;
    }
    if (type == NETMSG_APPLY_OPTION)
        return SharedOption(ReadI32(m + 1)) || Rule("an option not shared");
    return true;
}

bool AllPresent()
{
    for (int p = 0; p < SessionPlayers(); ++p)
        if (!(Players[p].netFlags & NET_RECORD_PRESENT))
            return false;
    return true;
}

bool RemotesReady()
{
    for (int p = 0; p < SessionPlayers(); ++p)
        if (!IsPlayerLocal(p) && !(Players[p].netFlags & NET_SLOT_TAKEN))
            return false;
    return true;
}

bool MessageWaiting()
{
    uint32_t count = 0;
    if (!LocalNetPlayer || NetMessageCount(NetworkConnection, LocalNetPlayer->id, &count) != DP_OK)
        return true;
    return count != 0;
}

// The status panel of a barrier and the black behind it: open while the barrier waits,
// when an in-game screen can show it.
struct BarrierStatus {
    BarrierStatus()
    {
        if (InGameSprites) {
            panel.Open();
            shown = &panel;
        }
        if (!TurnInProgress && LibraryEntries.GetNearestColourRender_)
            black = LibraryEntries.GetNearestColourRender_(0, 0, 0, 0);
    }
    ~BarrierStatus()
    {
        if (shown)
            panel.Close();
    }
    PlayerStatusPanel panel;
    PlayerStatusPanel* shown = nullptr;
    int black = 0;
};

// The whole screen black through the library: a display-sized window off the screen, so
// that its view draws nothing, and one quad over everything.
void DrawBlackScreen(int black)
{
    const LibraryEntryTable& lib = LibraryEntries;
    if (!TheDisplay || !lib.AddDisplayWindow_ || !lib.Begin3D_ || !lib.DrawPoly_ || !lib.End3D_)
        return;
    const int w = TheDisplay->width;
    const int h = TheDisplay->height;
    lib.AddDisplayWindow_(w, h, w, w, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0, 0);
    lib.Begin3D_();
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    const ScreenVertex corners[4] = {{0.0f, 0.0f}, {fw, 0.0f}, {fw, fh}, {0.0f, fh}};
    lib.DrawPoly_(corners, 4, black, nullptr, 0);
    lib.End3D_();
}

// One frame of a barrier: the course while a turn is shown, else black, and the players
// waited for over it (once the in-game display is up).
void DrawBarrierFrame(const BarrierStatus& barrier)
{
    ClearScreen();
    Begin2DDrawing();
    if (TurnInProgress) {
        UpdateWalkingGolfers();
        DrawGameView(0);
    } else {
        DrawBlackScreen(barrier.black);
    }
    if (barrier.shown)
        barrier.shown->Draw();
    End2DDrawing();
    PresentFrame();
}

// A record lost in a barrier is the host's now: present, for nobody else announces it.
void TakeOverLostRecords()
{
    if (!IsHost)
        return;
    for (int p = 0; p < SessionPlayers(); ++p)
        if (IsPlayerLocal(p))
            Players[p].netFlags = static_cast<uint8_t>(Players[p].netFlags | NET_RECORD_PRESENT);
}

int Drain(bool remoteGo)
{
    if (!HaveInterface() || !LocalNetPlayer)
        return NETEV_NONE;
    int event = NETEV_NONE;
    for (int taken = 0; taken < NET_POLL_DRAIN_MAX && event == NETEV_NONE; ++taken) {
        uint32_t count = 0;
        if (NetMessageCount(NetworkConnection, LocalNetPlayer->id, &count) == DP_OK && count == 0)
            return NETEV_NONE;
        event = PollNetwork().event;
    }
    if (remoteGo && (event == NETEV_START_GAME || event == NETEV_NETWORK_ERROR) && !IsPlayerLocal(CurrentPlayer))
        return NETEV_REMOTE_GO;
    return event;
}

}  // namespace

void (*NetPlayerLostObserver)(int slot, int golfer) = nullptr;
void (*NetBecameHostObserver)() = nullptr;
void (*NetSessionLostObserver)() = nullptr;

int DispatchGameMessage(const uint8_t* m, uint32_t size, uint32_t sender)
{
    if (HaveInterface() && m && size == BARRIERS_PASSED_SIZE && m[0] == NETMSG_BARRIERS_PASSED) {
        HearBarriersPassed(m, sender);
        return NETEV_NONE;
    }
    if (!HaveInterface() || !m || size == 0 || m[0] >= GAME_MESSAGE_TYPE_COUNT)
        return NETEV_NONE;
    const uint32_t expected = GameMessageSize(m[0]);
    if (expected == 0)
        return NETEV_NONE;
    const bool sizeOk = m[0] == NETMSG_CHAT ? (size >= CHAT_MESSAGE_MIN_SIZE && size <= CHAT_MESSAGE_MAX_SIZE)
                                            : size == expected;
    // What the old host sent before it went may come after this machine took its place:
    // its word no longer counts, and it is no peer's fault.
    if (IsHost && g_formerHost != 0 && sender == g_formerHost)
        return NETEV_NONE;
    if (!sizeOk) {
        RefuseMessage(REFUSED_SIZE, m[0], sender, "size");
        return NETEV_NONE;
    }
    if (!MayPlayerSend(m, size, sender)) {
        RefuseMessage(REFUSED_SENDER, m[0], sender, g_senderRule ? g_senderRule : "not this machine's to send");
        return NETEV_NONE;
    }
    const int event = HandleGameMessage(m, size, sender);
    if (event < 0)
        return NETEV_NONE;
    if (event == NETEV_REMOTE_SHOT && sender == g_turnMachine)
        g_turnShotSeen = true;
    if ((m[0] == NETMSG_MULLIGAN || m[0] == NETMSG_REHIT || m[0] == NETMSG_DROP) && TurnEndFrom(sender))
        g_turnChoice = m[0];
    if (m[0] == NETMSG_TURN_DONE && TurnOf(sender))
        g_turnReported = true;
    if (m[0] == NETMSG_JOIN)
        ForgetPendingJoin(sender);
    // Marks for scripts that wait on what another machine sent.
    if (m[0] == NETMSG_PLAYER_RECORD)
        HostInputMark("record");
    if (event == NETEV_SETUP_DONE)
        HostInputMark("setup");
    if (event == NETEV_CHAT)
        HostInputMark("chat");
    return event;
}

int HandleSystemMessage(const uint8_t* m, uint32_t size)
{
    if (!HaveInterface() || size < NET_SYS_PLAIN_SIZE)
        return NETEV_NONE;
    switch (ReadU32(m)) {
    case DPSYS_DESTROYPLAYERORGROUP: {
        int slot = NO_SLOT;
        if (size >= NET_SYS_DESTROY_SIZE) {
            const uint32_t offset = ReadU32(m + 20);
            const uint32_t length = ReadU32(m + 24);
            const int claimed = length >= 1 && offset < size ? m[offset] : NO_SLOT;
            const uint32_t gone = ReadU32(m + 8);
            ForgetPendingJoin(gone);
            if (IsHost) {
                slot = AssignedSlotOf(gone);
                // The old host's players were never assigned here: after a migration its
                // claim stands, for the slot it held and that no machine left holds.
                if (slot == NO_SLOT && g_migrated && claimed < SessionPlayers() && g_slotMachine[claimed] == 0 &&
                    (g_hostSlot == NO_SLOT || claimed == g_hostSlot) &&
                    !(LocalNetPlayer && Players[claimed].netPlayer == LocalNetPlayer))
                    slot = claimed;
            } else if (g_haveSeatTable) {
                for (int seat = 0; seat < MAX_PLAYERS && slot == NO_SLOT; ++seat)
                    if (gone != 0 && g_seatTable[seat] == gone)
                        slot = seat;
            } else if (claimed < MAX_PLAYERS && gone != 0 && g_knownMachine[claimed] == gone) {
                slot = claimed;
            }
            for (uint32_t& machine : g_seatTable)
                if (machine == gone)
                    machine = 0;
            if (gone != 0 && gone == g_lastHost)
                g_lastHost = HostMachine();
            if (slot == NO_SLOT && claimed != NO_SLOT)
                RefuseMessage(REFUSED_SENDER, NET_SYSTEM_TYPE, gone, "the loss of a seat the machine did not hold");
        }
        if (IsHost && slot != NO_SLOT) {
            g_slotMachine[slot] = 0;
            NetSendSeatTable(0);
        }
        if (slot < SessionPlayers()) {
            if (NetPlayerLostObserver)
                NetPlayerLostObserver(slot, Players[slot].golfer);
            if (InGameSprites) {
                NetworkMessagePanel notice;
                const int golfer = Players[slot].golfer;
                NetworkMessagePanelSetText(&notice, golfer < ROSTER_SIZE ? GolferRoster[golfer].name : "");
                HostInputMark("notice");
                RunPanel(&notice);
            }
            PlayerRecord& record = Players[slot];
            // In the lobby the seat stays a human one, free for the next machine to join
            // (made a computer player's there, it would be lost for good and the game full).
            if (g_underWay)
                record.flags = static_cast<uint8_t>(record.flags & ~PLAYER_HUMAN);
            record.netFlags = static_cast<uint8_t>(record.netFlags & ~(NET_RECORD_PRESENT | NET_SLOT_TAKEN));
            RefreshSessionDesc(NetworkConnection);
        }
        return NETEV_PLAYER_LOST;
    }
    case DPSYS_CREATEPLAYERORGROUP:
        // A machine that holds a seat already (one coming back to a new host) has joined.
        if (IsHost && size >= NET_SYS_CREATE_SIZE && ReadU32(m + 4) == DPPLAYERTYPE_PLAYER &&
            AssignedSlotOf(ReadU32(m + 8)) == NO_SLOT && !g_migrated)
            NotePendingJoin(ReadU32(m + 8));
        return NETEV_NONE;
    case DPSYS_SESSIONLOST:
        if (NetSessionLostObserver)
            NetSessionLostObserver();
        // An in-game screen is up: the player is told before the game ends.
        if (InGameSprites) {
            HostInputMark("notice");
            RunMessagePanel(InGameText(TEXT_SECTION_NETWORK, TEXT_SESSION_LOST));
        }
        QuitGameRequested = 1;
        return NETEV_SESSION_LOST;
    case DPSYS_HOST: {
        // The old host's assignments went with it: the claims of the machines left stand in,
        // each for a human slot of a guest that nobody else claims. Our own slot and the
        // departed host's are no one's.
        uint32_t claimant[MAX_PLAYERS];
        bool claimedTwice[MAX_PLAYERS];
        UniqueClaims(claimant, claimedTwice);
        const int own = LocalNetPlayer ? SlotOfMachine(LocalNetPlayer->id) : NO_SLOT;
        // The old host's table says who holds the seats: its own seats go with it.
        for (int slot = 0; g_haveSeatTable && slot < MAX_PLAYERS; ++slot) {
            const uint32_t machine = g_seatTable[slot];
            if (machine != 0 && machine != g_lastHost && slot != own && slot < SessionPlayers() &&
                IsPlayerInSession(NetworkConnection, machine))
                g_slotMachine[slot] = machine;
        }
        for (int slot = 0; !g_haveSeatTable && slot < MAX_PLAYERS; ++slot) {
            if (claimant[slot] == 0)
                continue;
            const PlayerRecord& record = Players[slot];
            if (slot == own || slot == g_hostSlot || claimedTwice[slot] || slot >= SessionPlayers() ||
                !(record.flags & PLAYER_HUMAN) || record.golfer < DEFAULT_FIRST_CREATED_GOLFER) {
                RefuseMessage(REFUSED_SENDER, NET_SYSTEM_TYPE, claimant[slot], "a claim to a seat not a guest's own");
                continue;
            }
            g_slotMachine[slot] = claimant[slot];
        }
        g_formerHost = g_lastHost;
        IsHost = 1;
        g_migrated = 1;
        g_haveSeatTable = false;
        NetSendSeatTable(0);
        g_guestPassed = 0;
        SendBarriersPassed(0);
        if (NetBecameHostObserver)
            NetBecameHostObserver();
        return NETEV_BECAME_HOST;
    }
    default:
        return NETEV_NONE;
    }
}

NetEventReport PollNetwork()
{
    if (!HaveInterface() || !LocalNetPlayer)
        return {NETEV_NONE, 0};
    if (!IsHost) {
        NoteKnownMachines();
        if (g_lastHost == 0)
            g_lastHost = HostMachine();
    }
    if (IsHost && g_pendingCount > 0)
        DropSilentJoiners();
    uint32_t count = 0;
    if (NetMessageCount(NetworkConnection, LocalNetPlayer->id, &count) != DP_OK)
        return {NETEV_NETWORK_ERROR, 0};
    if (count == 0)
        return {NETEV_NONE, 0};
    static uint8_t buffer[RECEIVE_BUFFER_SIZE];
    uint32_t from = 0;
    uint32_t to = 0;
    uint32_t size = RECEIVE_BUFFER_SIZE;
    if (NetReceive(NetworkConnection, &from, &to, DPRECEIVE_ALL, buffer, &size) != DP_OK || size == 0)
        return {NETEV_NONE, 0};
    if (to != 0)
        LocalNetPlayer->id = to;
    if (from == DPID_SYSMSG)
        return {HandleSystemMessage(buffer, size), 0};
    return {DispatchGameMessage(buffer, size, from), from};
}

int PollNetworkUntilHandled()
{
    return Drain(false);
}

int PollNetworkEvent()
{
    return Drain(true);
}

void PaceNetworkWait()
{
    if (!HaveInterface() || !LocalNetPlayer)
        return;
    // A message queued since the caller last looked ends the wait before it starts.
    // A failing count waits all the same: a loop that paces here never spins.
    const uint64_t seen = HostNetArrivals();
    uint32_t count = 0;
    if (NetMessageCount(NetworkConnection, LocalNetPlayer->id, &count) == DP_OK && count != 0)
        return;
    HostNetWaitAfter(seen, NET_PACE_WAIT_MS);
}

int WaitForPlayerRecords()
{
    if (!HaveInterface())
        return NETEV_NONE;
    const BarrierStatus barrier;
    const uint32_t serial = ++g_barrierSerial;
    AnnounceLocalPlayers();
    int event = NETEV_NONE;
    while (event == NETEV_NONE) {
        if (QuitGameRequested || RunUiFrame(nullptr))
            break;
        event = PollNetwork().event;
        if (PassedElsewhere(serial)) {
            g_barriersPassed = serial;
            return IsHost ? 1 : NETEV_ALL_READY;
        }
        if (event == NETEV_PLAYER_LOST || event == NETEV_BECAME_HOST)
            TakeOverLostRecords();
        if (event == NETEV_PLAYER_LOST || event == NETEV_SETUP_DONE || event == NETEV_CHAT ||
            event == NETEV_BECAME_HOST)
            event = NETEV_NONE;
        if (IsHost && AllPresent()) {
            NetSendAllPlayers();
            NetSendAllReady();
            g_barriersPassed = serial;
            return 1;
        }
        if (event != NETEV_START_GAME && !MessageWaiting()) {
            DrawBarrierFrame(barrier);
            PaceNetworkWait();
        }
    }
    if (event == NETEV_ALL_READY)
        g_barriersPassed = serial;
    return event;
}

int WaitForPlayersReady(int query)
{
    if (!HaveInterface())
        return NETEV_NONE;
    const BarrierStatus barrier;
    const uint32_t serial = ++g_barrierSerial;
    if (query && IsHost) {
        NetSendReadyQuery();
        AnnounceReadyPlayers(0);
    }
    int event = NETEV_NONE;
    for (;;) {
        if (QuitGameRequested || RunUiFrame(nullptr))
            break;
        event = PollNetwork().event;
        if (event == NETEV_ALL_READY)
            break;
        if (PassedElsewhere(serial)) {
            event = NETEV_ALL_READY;
            break;
        }
        // The host that asked is gone and its answers with it: this machine asks again, so
        // that the machines left, which wait for the new host's word, answer it.
        if (event == NETEV_BECAME_HOST) {
            NetSendReadyQuery();
            AnnounceReadyPlayers(0);
        }
        if (IsHost && RemotesReady()) {
            NetSendAllReady();
            event = NETEV_ALL_READY;
            break;
        }
        if (!MessageWaiting()) {
            DrawBarrierFrame(barrier);
            PaceNetworkWait();
        }
    }
    if (event == NETEV_ALL_READY)
        g_barriersPassed = serial;
    return event == NETEV_ALL_READY ? NETEV_NONE : event;
}

int CheckNetSessionSplit()
{
    if (!HaveInterface() || !LocalNetPlayer)
        return 0;
    if (!NetworkConnection->directPlay2->SplitFromLostMachines(NET_SPLIT_CHECK_MS))
        return 0;
    uint8_t lost[NET_SYS_PLAIN_SIZE] = {};
    WriteU32(lost, DPSYS_SESSIONLOST);
    (void)HandleSystemMessage(lost, sizeof lost);
    return 1;
}

int IsPlayerLocal(int n)
{
    if (n >= 0 && n < 32 && (g_remoteMask & (1u << n)))
        return 0;
    if (!LocalNetPlayer)
        return 1;
    if (n < 0 || n >= MAX_PLAYERS)
        return 0;
    const PlayerRecord& record = Players[n];
    if (record.netPlayer && (record.netFlags & NET_RECORD_PRESENT))
        return 1;
    if (IsHost && (!(record.flags & PLAYER_HUMAN) || record.golfer < DEFAULT_FIRST_CREATED_GOLFER))
        return 1;
    return 0;
}

int FindLocalPlayer()
{
    if (!LocalNetPlayer)
        return 0;
    for (int p = 0; p < SessionPlayers(); ++p)
        if (Players[p].netPlayer && (Players[p].netFlags & NET_RECORD_PRESENT))
            return p;
    return 0;
}

void DropMachine(uint32_t dpid)
{
    if (!IsHost || !HaveInterface() || dpid == 0 || (LocalNetPlayer && dpid == LocalNetPlayer->id))
        return;
    if (NetworkConnection->directPlay2->DestroyPlayer(dpid) == DP_OK)
        std::fprintf(stderr, "network: let machine %u go\n", static_cast<unsigned>(dpid));
}

void EndNetworkGame()
{
    const bool inNetworkPlay = LocalNetPlayer || (NetworkConnection && NetworkConnection->currentSession);
    if (!inNetworkPlay)
        return;
    for (int p = 0; p < SessionPlayers(); ++p) {
        PlayerRecord& record = Players[p];
        if (!record.netPlayer)
            continue;
        if (record.netPlayer == LocalNetPlayer)
            LocalNetPlayer = nullptr;
        DestroyPlayer(NetworkConnection, record.netPlayer);
        record.netPlayer = nullptr;
        if (record.golfer < ROSTER_SIZE) {
            GolferProfile& first = GolferRoster[DEFAULT_FIRST_CREATED_GOLFER];
            const uint16_t phrase = first.namePhrase;
            first = GolferRoster[record.golfer];
            first.namePhrase = phrase;
        }
        Players[0].netPlayer = nullptr;
        Players[0].netFlags = static_cast<uint8_t>(Players[0].netFlags & ~(NET_RECORD_PRESENT | NET_SLOT_TAKEN));
        GameOptions.ComputerPlayerCount = 0;
        PlayerCount = 1;
        HumanPlayerCount = 1;
    }
    if (LocalNetPlayer) {
        DestroyPlayer(NetworkConnection, LocalNetPlayer);
        LocalNetPlayer = nullptr;
    }
    IsHost = 1;
    if (NetworkConnection) {
        CloseSession(NetworkConnection);
        CloseServiceProvider(NetworkConnection);
    }
    ForgetSessionMachines();
    BuildCourseList();
    DestroyChatLog();
}

uint32_t MachineOfPlayer(int n)
{
    if (!HaveInterface() || !NetworkConnection->currentSession)
        return 0;
    if (LocalNetPlayer && SlotOfMachine(LocalNetPlayer->id) == n)
        return LocalNetPlayer->id;
    if (!IsHost && g_haveSeatTable && n >= 0 && n < MAX_PLAYERS)
        return g_seatTable[n] != 0 ? g_seatTable[n] : HostMachine();
    uint32_t found = 0;
    int matches = 0;
    for (const NetPeer* peer = NetworkConnection->currentSession->peers; peer; peer = peer->next) {
        if (SlotOfMachine(peer->id) == n) {
            found = peer->id;
            ++matches;
        }
    }
    return matches == 1 ? found : HostMachine();
}

uint32_t TrustedHost()
{
    if (IsHost)
        return LocalNetPlayer ? LocalNetPlayer->id : 0;
    return g_lastHost != 0 ? g_lastHost : HostMachine();
}

uint32_t HostMachine()
{
    if (!HaveInterface())
        return 0;
    uint32_t id = 0;
    if (NetworkConnection->directPlay2->SessionHostPlayer(&id) != DP_OK)
        return 0;
    return id;
}

int SlotOfMachine(uint32_t dpid)
{
    if (!HaveInterface() || dpid == 0)
        return NO_SLOT;
    // The host believes only its own assignments; a guest has its slot from the host.
    if (IsHost && !(LocalNetPlayer && dpid == LocalNetPlayer->id))
        return AssignedSlotOf(dpid);
    const bool self = LocalNetPlayer && dpid == LocalNetPlayer->id;
    // Once the host has said who holds each seat, nobody's own word counts for another.
    if (g_haveSeatTable && !self) {
        for (int seat = 0; seat < MAX_PLAYERS; ++seat)
            if (g_seatTable[seat] == dpid)
                return seat;
        return NO_SLOT;
    }
    uint8_t data[4] = {NO_SLOT};
    uint32_t size = sizeof data;
    if (NetworkConnection->directPlay2->GetPlayerData(dpid, data, &size, 0) != DP_OK || size < 1)
        return NO_SLOT;
    // The host's records say which slots it plays itself (computer players, built-in
    // golfers): another guest's claim to one of them is false.
    const int claimed = data[0];
    const bool own = LocalNetPlayer && dpid == LocalNetPlayer->id;
    if (!own && claimed < SessionPlayers() && dpid != HostMachine()) {
        const PlayerRecord& record = Players[claimed];
        if (!(record.flags & PLAYER_HUMAN) || record.golfer < DEFAULT_FIRST_CREATED_GOLFER)
            return NO_SLOT;
    }
    return claimed;
}

void NoteSlotAssigned(int slot, uint32_t dpid)
{
    if (slot >= 0 && slot < MAX_PLAYERS)
        g_slotMachine[slot] = dpid;
}

void FillSeatTable(uint32_t table[MAX_PLAYERS])
{
    for (int seat = 0; seat < MAX_PLAYERS; ++seat) {
        table[seat] = 0;
        if (seat >= SessionPlayers())
            continue;
        if (g_slotMachine[seat] != 0)
            table[seat] = g_slotMachine[seat];
        else if (LocalNetPlayer && Players[seat].netPlayer == LocalNetPlayer)
            table[seat] = LocalNetPlayer->id;
    }
}

int ReceiveSeatTable(const uint8_t* m)
{
    uint32_t table[MAX_PLAYERS];
    for (int seat = 0; seat < MAX_PLAYERS; ++seat) {
        table[seat] = ReadU32(m + 1 + (seat * 4));
        if (table[seat] == 0)
            continue;
        if (seat >= SessionPlayers() || !IsPlayerInSession(NetworkConnection, table[seat]))
            return 0;
        for (int earlier = 0; earlier < seat; ++earlier)
            if (table[earlier] == table[seat])
                return 0;
    }
    for (int seat = 0; seat < MAX_PLAYERS; ++seat)
        g_seatTable[seat] = table[seat];
    g_haveSeatTable = true;
    return 1;
}

void NoteTurnMachine(uint32_t dpid)
{
    for (int p = 0; p < MAX_PLAYERS; ++p)
        g_turnStartRecords[p] = Players[p];
    g_turnStartSkinsPot = SkinsPot;
    g_turnStartPlayer = CurrentPlayer;
    g_turnStartSideA = SideALast;
    g_turnStartSideB = SideBLast;
    g_turnMachine = dpid;
    g_turnShotSeen = false;
    g_turnNextNamed = false;
    g_turnReported = false;
    g_turnChoice = 0;
}

void NoteNetGameUnderWay(int underWay)
{
    if (underWay && !g_underWay)
        ResetBarrierCounts();
    g_underWay = underWay ? 1 : 0;
    if (!underWay)
        g_turnMachine = 0;
}

int NetGameUnderWay()
{
    return g_underWay;
}

int TurnOf(uint32_t sender)
{
    return (sender != 0 && sender == g_turnMachine) ? 1 : 0;
}

const PlayerRecord& TurnStartRecord(int n)
{
    return g_turnStartRecords[(n >= 0 && n < MAX_PLAYERS) ? n : 0];
}

uint32_t TurnStartSkinsPot()
{
    return g_turnStartSkinsPot;
}

int TurnStartPlayer()
{
    return g_turnStartPlayer;
}

void TurnStartSides(uint8_t* sideA, uint8_t* sideB)
{
    *sideA = g_turnStartSideA;
    *sideB = g_turnStartSideB;
}

uint8_t TurnPostShotChoice()
{
    return g_turnChoice;
}

int TurnNextNamed()
{
    return g_turnNextNamed ? 1 : 0;
}

int TurnIsThisMachines()
{
    if (!LocalNetPlayer || g_turnMachine == 0)
        return 1;
    return g_turnMachine == LocalNetPlayer->id ? 1 : 0;
}

int TurnEndFrom(uint32_t sender)
{
    return (TurnOf(sender) && g_turnShotSeen && !g_turnReported) ? 1 : 0;
}

void OnNetGameInit() {}
void OnNetGameFree() {}
void OnNetGameEnter() {}
void OnNetMessageSent() {}

int RefusedMessageCountForTest()
{
    return RefusalTotal();
}

void NoteTurnShotForTest()
{
    g_turnShotSeen = true;
}

void SetRemotePlayersForTest(uint32_t mask)
{
    g_remoteMask = mask;
}

void ResetNetDispatchForTest()
{
    ForgetSessionMachines();
    g_remoteMask = 0;
    ResetRefusalsForTest();
}
