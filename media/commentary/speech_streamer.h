// The speech streamer: one looping buffer that the commentary's phrases are streamed
// into. Standing in until speech is built: the record only, with no buffer and no timer.
#pragma once

#include <cstdint>

struct SampleLibrary;

struct SpeechStreamer {
    SampleLibrary* library;  // the open speech library; null while none is open
    uint8_t enabled;         // the speech switch
};

// A streamer without a library; null when memory runs out.
[[nodiscard]] SpeechStreamer* CreateSpeechStreamer();
// Frees the streamer; null is ignored.
void DestroySpeechStreamer(SpeechStreamer* streamer);
