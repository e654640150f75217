// Small helpers shared by the session, the rules, the competitions and the physics.
#pragma once

// Random() modulo n, n taken as a signed 16-bit value: 0..n-1 for n from 1 to 32767.
// An n of 0 gives 0 instead of dividing by zero.
int RandomBelow(int n);
