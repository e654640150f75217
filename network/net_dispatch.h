// Receiving in a network game: the events a poll reports, the dispatch of game and system
// messages with the check of who may send what, the three polls, the two barriers where
// the machines meet, which players this machine plays, and the way out of network play.
// A refused message changes nothing and gives NETEV_NONE.
#pragma once

#include <cstdint>

enum NetEvent : int {
    NETEV_NONE = 0,
    NETEV_START_GAME = 1,
    NETEV_REMOTE_GO = 2,
    NETEV_SHOW_MATCH_RESULT = 3,
    NETEV_REMOTE_SHOT = 4,
    NETEV_PLAYER_LOST = 5,
    NETEV_SESSION_LOST = 6,
    NETEV_SHOW_HOLE_RESULT = 7,
    NETEV_SETUP_DONE = 8,
    NETEV_ALL_READY = 9,
    NETEV_END_TURN_LOOP = 10,
    NETEV_MULLIGAN = 11,
    NETEV_GIMMIE = 12,
    NETEV_DROP = 13,
    NETEV_REHIT = 14,
    NETEV_GAME_FULL = 15,
    NETEV_SLOT_ASSIGNED = 16,
    NETEV_TURN_DONE = 17,
    NETEV_CHAT = 18,
    NETEV_BECAME_HOST = 19,
    // The message count failed; no message was taken. An event of its own, not a start of the
    // game: a lobby that read a broken connection as a start would begin a game nobody joined.
    // The turn menu ends its turn on it as on a start.
    NETEV_NETWORK_ERROR = 20,
};

// What one poll handled and which machine sent it (0: a system message or nothing).
struct NetEventReport {
    int event;
    uint32_t sender;
};

// Messages one drain of PollNetworkUntilHandled or PollNetworkEvent takes at most.
inline constexpr int NET_POLL_DRAIN_MAX = 64;

// One game message from sender: its size and sender checked, then handled.
int DispatchGameMessage(const uint8_t* bytes, uint32_t size, uint32_t sender);
// One system message (from DPID 0) as the packet layer delivered it.
int HandleSystemMessage(const uint8_t* bytes, uint32_t size);

// Receives and dispatches at most one message.
NetEventReport PollNetwork();
// Drains the queue until a message yields an event; at most NET_POLL_DRAIN_MAX messages.
int PollNetworkUntilHandled();
// As PollNetworkUntilHandled; a start or a network error while the current player is
// remote becomes NETEV_REMOTE_GO.
int PollNetworkEvent();
// After an empty poll in a loop that waits for another machine: a short wait on the
// network, so that the virtual clock keeps to real network time (a vanished machine takes
// real seconds to be reported). Nothing outside network play.
void PaceNetworkWait();
inline constexpr uint32_t NET_PACE_WAIT_MS = 5;

// Round and turn start: until the host holds every record. 0 outside network games.
int WaitForPlayerRecords();
// Between steps: until every machine is ready; with query nonzero the host asks first.
// 0 when passed (or outside network games), else the event that ended it.
int WaitForPlayersReady(int query);

// 1 when player n is played on this machine (always outside network games).
int IsPlayerLocal(int n);
// The first player of the session this machine plays through its network player; 0.
int FindLocalPlayer();
// On the host: lets another machine go (it broke the game's rules or never joined); its
// players are lost as when it leaves. Nothing on a guest.
void DropMachine(uint32_t dpid);
// How long the host waits for a machine that has come to send its JOIN, host ticks.
inline constexpr uint32_t NET_JOIN_WAIT_MS = 5000;
// Leaves network play and falls back to one local player; nothing outside network play.
void EndNetworkGame();

// The network id of the machine that plays player n: this machine for its own slot, else the
// one machine holding n (on the host, by its own assignment), else the host's. 0 outside
// network play.
uint32_t MachineOfPlayer(int n);
uint32_t HostMachine();
// The machine whose word on seats and set-up this machine takes: itself when hosting, else
// the host as the messages it has taken in so far have it (what an old host sent before it
// went is still the host's).
uint32_t TrustedHost();
// The slot a machine plays, 0xFF when none: on the host the slot it assigned that machine
// (its own from its player data); on a guest the slot the machine's player data names,
// unless the host's records give that slot to the host (a computer or built-in golfer).
int SlotOfMachine(uint32_t dpid);

// The machine whose turn this machine began last, which may send the turn's messages;
// 0 in the front end (set by the session at each turn and at its start and end).
// The host gave slot to machine dpid (ASSIGN_SLOT): the only slot it believes that machine plays.
void NoteSlotAssigned(int slot, uint32_t dpid);
// On the host: the machine of each seat as SEAT_TABLE carries it (0: the host plays it).
void FillSeatTable(uint32_t table[4]);
// On a guest: the host's table, 1 when every machine it names is in the session, none twice
// and none for a seat outside the session (nothing changed otherwise).
[[nodiscard]] int ReceiveSeatTable(const uint8_t* message);
void NoteTurnMachine(uint32_t dpid);
// 1 while a game is under way (no joins are answered then).
void NoteNetGameUnderWay(int underWay);
int NetGameUnderWay();
// 1 when sender is the machine of the turn under way; TurnEndFrom: and its shot has been
// accepted here, so that the turn's end (records, profiles, the next player) may come, until
// its TURN_DONE.
int TurnOf(uint32_t sender);
// 1 when the turn under way is this machine's to play (and outside network play, or before
// any turn): only then does it send the turn's idle animations, so that nothing a peer says
// about the current player can set this machine sending them.
int TurnIsThisMachines();
int TurnEndFrom(uint32_t sender);
// Player n's record as this machine held it when the turn under way began.
struct PlayerRecord;
const PlayerRecord& TurnStartRecord(int n);
// The skins pot as the turn began: the most a skin won in it pays.
uint32_t TurnStartSkinsPot();
// The turn's player as the turn began, and the foursomes sides' last players then: the
// next player is worked out from them.
int TurnStartPlayer();
void TurnStartSides(uint8_t* sideA, uint8_t* sideB);
// What the turn's machine chose after its shot in the post-shot menu, as it told: 0 for
// nothing, else NETMSG_MULLIGAN, NETMSG_REHIT or NETMSG_DROP (the latest).
uint8_t TurnPostShotChoice();
// 1 once the turn's machine has named the next player (CURRENT_PLAYER) at its turn's end.
int TurnNextNamed();

// At a game's end: a machine left alone whose lost machines turn out to play on without it
// (each side took the other for gone) has not ended the game, it has lost the session: that
// is reported as a lost session (its notice, QuitGameRequested). 1 then, else 0.
int CheckNetSessionSplit();
inline constexpr uint32_t NET_SPLIT_CHECK_MS = 2000;

// Empty hooks of the game's life and of sent shot messages.
void OnNetGameInit();
void OnNetGameFree();
void OnNetGameEnter();
void OnNetMessageSent();

// Told of a lost player's slot and golfer before the record turns into a computer
// player; null for none.
extern void (*NetPlayerLostObserver)(int slot, int golfer);
// Told when this machine becomes the host; null for none.
extern void (*NetBecameHostObserver)();
// Told when the session is lost, before its notice; null for none.
extern void (*NetSessionLostObserver)();

// For tests: messages refused since the reset; players not played here (bit n for
// player n) as an override of the records.
int RefusedMessageCountForTest();
void SetRemotePlayersForTest(uint32_t mask);
// For tests: the turn's shot as if accepted from its machine (the turn's end may come).
void NoteTurnShotForTest();
void ResetNetDispatchForTest();
