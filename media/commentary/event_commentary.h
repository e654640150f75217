// The commentary of the game flow: a round's opening, each hole's and turn's start, the
// score of a hole, a hole's winner in the match games, the leaderboard and a round's end.
// Every remark is chosen from the session's state by each machine itself, except the
// turn-start name, which goes to the peers. Session values that index a table are checked:
// one out of range gives no remark.
#pragma once

#include <cstdint>

// Set when a hole's introduction has been queued, cleared by the next turn start.
extern uint32_t HoleIntroSpoken;

// Category 42, the phrase of the hole index; nothing outside holes 0..17.
void SayHalvedHoleRemark();

// Speech over the leaderboard or match board about to be shown: said only once every
// player has finished the hole, after the speech before it.
void PlayLeaderboardCommentary();
// The opening speech of a round: the kind of event, the course and the game type.
void PlayRoundIntroCommentary();
// The closing remark of a plain game's round; returns once the speech is idle.
void PlayEndOfRoundCommentary();
// The remark on the score of the hole just holed by the current player.
void PlayScoreCommentary();
// The remark on the hole's winner in the match games and the play-off, in the voice
// last chosen.
void PlayEndOfHoleCommentary();
// holeStart 1: the hole's introduction (the hole-start screen chooses the voice first);
// 0: a turn's start, which names a local player of a game of several to every machine,
// unless the introduction has just done so.
void ChooseHoleIntroCommentary(int holeStart);

// For tests: every choice's history and the flag as at program start.
void ResetEventCommentary();
