// The speech streamer: phrases of a speech library played one at a time through one
// looping one-second buffer, refilled in 100 ms chunks by a timer, with a small queue of
// sample numbers; libraries open on a worker so that a change of commentator does not
// stall the game. One streamer, made by the sound device layer at start-up.
//
// Threads: the main thread (every public call), the timer (the refill) and the loader.
// The flags are one atomic byte, each change one operation; the timer's test of
// loading, closing and stopping and its setting of "in timer" are one step, and a stop
// or close sets its bit before it waits for "in timer" to clear.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>

struct HostSoundBuffer;
struct HostTimer;
struct HostWorker;
struct SampleLibrary;
struct SampleRecord;
struct KeptSpeechLibraries;

inline constexpr uint32_t SPEECH_BUFFER_BYTES = 22050;  // one second of 22050 Hz 8-bit mono
inline constexpr uint32_t SPEECH_CHUNK_BYTES = 2205;    // 100 ms
inline constexpr uint32_t SPEECH_QUEUE_SIZE = 5;        // a ring: four entries, the playing one included
inline constexpr uint32_t SPEECH_TIMER_MS = 100;

inline constexpr uint8_t SPEECH_IDLE = 1;
inline constexpr uint8_t SPEECH_STARTING = 2;
inline constexpr uint8_t SPEECH_PLAYING = 3;

inline constexpr uint8_t SPEECH_ENABLED = 0x01;
inline constexpr uint8_t SPEECH_LOADING = 0x04;
inline constexpr uint8_t SPEECH_CLOSING = 0x08;
inline constexpr uint8_t SPEECH_IN_TIMER = 0x10;
inline constexpr uint8_t SPEECH_STOPPING = 0x20;

struct SpeechStreamer {
    std::atomic<SampleLibrary*> library;  // published before loading clears
    HostSoundBuffer* buffer;
    std::atomic<const SampleRecord*> current;
    uint8_t chunk[SPEECH_CHUNK_BYTES];
    uint32_t chunkSize;
    uint32_t bytesRead;    // of the current sample, the chunk in hand included
    uint32_t lastRead;     // length of the chunk in hand
    uint32_t queueSize;
    uint16_t queue[SPEECH_QUEUE_SIZE];
    std::atomic<uint32_t> writeIndex;
    std::atomic<uint32_t> readIndex;
    HostTimer* timer;
    std::FILE* dataFile;
    std::atomic<uint8_t> state;
    std::atomic<uint8_t> volume;
    std::atomic<int8_t> pan;
    std::atomic<uint8_t> flags;
    char libraryPath[256];
    uint32_t startTick;
    HostWorker* loader;    // the last loader, joined before the next
    KeptSpeechLibraries* kept;  // libraries closed unchanged, opened again without a read
};

// The streamer with its buffer and timer (null when either cannot be had), opening the
// library when a name is given.
[[nodiscard]] SpeechStreamer* CreateSpeechStreamer(const char* name = nullptr);
// Waits for a load, closes the library, stops the timer and frees everything; null: nothing.
void DestroySpeechStreamer(SpeechStreamer* streamer);

// Into the sound system's streamer (nothing without one).
void SetSpeechVolume(int volume);
void SetSpeechPan(int pan);

// Opens the commentary root + name + ".DSL" on the loader; speech stops and the queue
// empties. A damaged library, or a data file that does not open, leaves none. A library
// this streamer has closed before is not read again while its files stand unchanged (a
// change of commentator at every hole would read 2000 phrases each time).
void OpenSpeechLibrary(const char* name);
void CloseSpeechLibrary(SpeechStreamer* streamer);
void WaitCloseSpeechLibrary(SpeechStreamer* streamer);

// Appends a sample number; with the queue full, waits (1 ms sleeps) for the playing
// sample to end, dropping the number after 60 s of host time. 0.
int QueueSpeech(uint16_t sample);
// Stops the playing sample and empties the queue.
void StopSpeechStream(SpeechStreamer* streamer);
// Pumps messages, then: 1 without a streamer; 2 while loading or while samples wait;
// else the state.
uint8_t GetSpeechState();
// The sample's length in ms (64-bit; 0 without a library, past the count or at rate 0).
uint32_t GetSampleDuration(int sample);

// The timer procedure (tests call it on their own streamer).
void SpeechTimerTick(void* streamer);
// The enabled switch of a streamer; EnableSpeech sets the device's.
void SetStreamerEnabled(SpeechStreamer* streamer, int on);
// The sound system's speech switch: on nonzero speaks; 0 also stops speech and empties its queue.
void EnableSpeech(int on);
