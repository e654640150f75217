// The rounds of a competition: a new event's format, weather, field and prize table,
// the pairs of each round, the start of a round with the pairs ahead of the humans
// brought on, and the human pair that the session plays.
#pragma once

// The competition branches of the round set-up: a new tour or championship event, or
// the next round of the running one. Returns 1 when it set the round up, 0 for a plain
// game (nothing done).
int SetupCompetitionRound();

// Chooses the field (the humans first) and, in the tour, builds PrizeTable.
void BuildCompetitionField();

// The prize table of the current tour event.
void BuildPrizeTable();

// Pairs the field for a round (pairing option 1: the humans together, 2: each with a
// computer golfer) and shows the pairings.
void PairField();

// Starts a round of the field: finds the first human pair and brings the pairs ahead
// of it to where they would be on the course.
void StartFieldRound();

// The playing pair becomes players 0 and 1 and PlayerCount 2; in a playoff both start
// at 0, as do the first two leaderboard places.
void LoadHumanPairPlayers();

// As LoadHumanPairPlayers without PlayerCount or the playoff, and the hole that pair
// plays next.
void SwitchToPlayingPair();

// In the invitational, CourseNumber becomes the course of HoleNumber.
void ApplyInvitationalCourse();
