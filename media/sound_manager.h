// The game's sound manager: the fields the weather sets.
#pragma once

#include <cstdint>

struct SoundManager {
    uint8_t rainLevel;     // 0..10; thunder with a screen flash at 10
    uint8_t flashRequest;  // set with a thunder clap, cleared after the lightning frame
};

// Null while there is no sound manager.
extern SoundManager* TheSoundManager;
