// The player and golfer a shot belongs to, and the shot's table indices, checked: the
// values come from saved games, settings files and peers, and index fixed tables.
#pragma once

struct PlayerRecord;
struct GolferProfile;

// The record of CurrentPlayer; null when CurrentPlayer is outside the player slots.
PlayerRecord* ShotPlayer();

// The current player's golfer; null without a player or with a golfer index outside
// the roster.
GolferProfile* ShotGolfer();

// Par of the hole being played; 0 without one.
int CurrentHolePar();

// TheShotSettings.club as a table index: 0..18, any other value read as the driver.
int ShotClubIndex();

// TheShotSettings.shotType as a table index: 0..11, any other value read as Normal (0).
int ShotTypeIndex();
