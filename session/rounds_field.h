// The rounds of a game: what the top of every round prepares (a plain game's scoring
// flags; a competition's new event or next round) and the switch to the next hole.
#pragma once

#include <cstdint>

// The course of each hole of the tour's invitational event.
extern const uint8_t InvitationalCourseTable[18];

// Prepares the round; the session has reset the players.
void SetupRound();

// Tears the current hole down and starts the next one.
void SwitchToNextHole();

// The competition steps of SetupRound: a tour or championship stroke-play round, and a
// tour match-play round.
void SetupCompetitionStrokeRound();
void SetupMatchPlayTourRound();
