// The one random generator of the whole program: a 32-bit linear congruential
// generator, seeded once at start-up. Every draw of the game comes from here, so a
// known seed replays a known game.
#pragma once

#include <cstdint>

// Seeds the generator with the current tick count; called once, first thing at start-up.
void SeedRandom();

// One step of the generator: 0..32767.
int Random();

// The generator's state, for tests and for replaying a known sequence.
void SetRandomState(uint32_t state);
uint32_t GetRandomState();
