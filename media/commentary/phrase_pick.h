// The draws of the commentary's phrase lists: each list owns a history sized from its
// own length, so a draw can neither read past its history nor share one with another list.
#pragma once

#include <cstdint>

#include "media/commentary/commentary.h"

// The history of a list of N entries: N - 2 bytes (one for N <= 2), 255 then zeros.
template <int N>
struct PickHistory {
    static_assert(N >= 1, "a list holds at least one entry");
    static constexpr int BYTES = N > 2 ? N - 2 : 1;
    uint8_t bytes[BYTES] = {255};
};

// A position 0..N - 1 of the list, drawn without recent repeats.
template <int N>
int PickPosition(PickHistory<N>& history)
{
    static_assert(PickHistory<N>::BYTES >= N - 2, "the history holds every remembered pick");
    return PickNonRepeating(0, N - 1, history.bytes);
}

// An entry of the list, drawn by its position.
template <int N>
int PickFrom(const int (&values)[N], PickHistory<N>& history)
{
    return values[PickPosition(history)];
}

// A value lo..hi drawn over the values themselves, as the game-flow remarks do.
template <int LO, int HI>
int PickValue(PickHistory<(HI - LO) + 1>& history)
{
    static_assert(HI < 256, "the history remembers values below 256 only");
    return PickNonRepeating(LO, HI, history.bytes);
}
