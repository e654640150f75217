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

// For tests: the next draws answer these values (each taken as 0..32767) in order,
// then the generator goes on from its state. An empty script ends scripting.
void ScriptRandomForTest(const int* values, int count);
// Scripted values not yet drawn.
int ScriptedRandomLeft();
