// holerun's network game: --host NAME makes the session and waits for every human slot,
// --join ADDRESS finds the first session there and takes a slot; then both play the
// game the host set up. Lines: "network hosted NAME port P", "network joined NAME slot
// S", "network player lost slot S golfer G", "network became host", "network session
// lost".
#pragma once

#include <string>

struct NetModeSwitches {
    std::string host;  // the session's name; empty: not hosting
    std::string join;  // the address to ask; empty: not joining
    bool dieAfterOwnStroke = false;  // a machine lost at a known moment, for tests
    int dieAtOwnTurn = 0;            // 1, 2...: lost as its n-th turn starts, before it shoots
    bool cutAfterOwnStroke = false;  // cut off the network, but playing on, for tests
    bool sends = false;              // a line of what this machine sent, at the game's end
};

// 1 when s is a network switch it took (*used: the values it took with it), -1 when its
// value is missing, 0 when s is none of them.
int TakeNetSwitch(const std::string& s, const char* next, NetModeSwitches& switches, int* used);
bool WantsNetJoin(int argc, char** argv);

// The host's front end: the session made, every human slot joined (60 s at most), the
// start sent. false with the reason on standard error.
bool HostNetworkGame(const NetModeSwitches& switches, int humans);
// The guest's front end: joined within 10 s, then the host's set-up until it starts.
bool JoinNetworkGame(const NetModeSwitches& switches);
// A network game is being played: its lines.
bool InNetworkGame();
// After a stroke line: with --die-after-own-stroke, a stroke of a player this machine
// plays ends the process at once (SIGKILL), before the turn is reported to the others;
// with --cut-after-own-stroke the machine hears nothing more from then on and plays on.
void NetStrokePrinted(const NetModeSwitches& switches, int player);
// As a turn starts: with --die-at-own-turn N, the N-th turn of a player this machine plays
// ends the process at once (SIGKILL), before its shot.
void NetTurnStarting(const NetModeSwitches& switches);
// With --sends, at the game's end: "network sent messages M busiest B packets P busiest Q",
// the game messages and the packet layer's own packets this machine sent, each in all and
// in its busiest second of the host clock.
void PrintNetSends(const NetModeSwitches& switches);
// The session was lost (mid-game the game then ends as left, exit 1).
bool NetworkSessionLost();
void StopNetworkReport();
