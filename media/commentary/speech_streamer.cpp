#include "media/commentary/speech_streamer.h"

#include "platform/memory.h"

// Standing in until speech is built: the record, with nothing to stream.
SpeechStreamer* CreateSpeechStreamer()
{
    auto* streamer = static_cast<SpeechStreamer*>(MemNew(sizeof(SpeechStreamer)));
    if (streamer) {
        streamer->library = nullptr;
        streamer->enabled = 1;
    }
    return streamer;
}

void DestroySpeechStreamer(SpeechStreamer* streamer)
{
    MemFree(streamer);
}
