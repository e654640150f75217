// The 3D listener at the camera, and the deferred effect queue: the code that computes a
// shot in advance queues sounds keyed to flight points, and the flight presentation plays
// each when it reaches its point. Entries stay queued, so a replay sounds them again; the
// queue travels to the other machines with the shot.
#pragma once

#include <cstdint>

inline constexpr int EFFECT_QUEUE_SIZE = 20;
inline constexpr int QUEUED_EFFECT_BYTES = 22;

// One entry; x = y = z = -1 marks a non-positional one.
struct QueuedEffect {
    uint32_t sample;  // as PlayEffect
    uint32_t key;     // the flight point it sounds at
    uint8_t volume;   // 0..255
    int8_t pan;       // -127..127; 0 for positional entries
    int32_t x;
    int32_t y;        // height: carried, not played
    int32_t z;        // ground y
};

// The 22 little-endian bytes of an entry (the queue-effect message's payload) and back.
void PackQueuedEffect(const QueuedEffect& effect, uint8_t* bytes);
QueuedEffect UnpackQueuedEffect(const uint8_t* bytes);

// Every frame after drawing: the listener at (x, 0, y), facing along the yaw (4096 a
// turn), then the deferred 3D settings applied. Nothing without a listener.
void SetSoundListener(int32_t x, int32_t height, int32_t y, int32_t pitch, int32_t yaw, int32_t roll);

// Empties the queue unless it is suppressed.
void ClearEffectQueue();
// Nonzero blocks clearing and queueing (around a received shot's own simulation).
void SuppressEffectQueue(uint32_t value);
// Appends an entry while fewer than 20 are queued; a full queue drops it silently.
void QueueEffect(int sample, int key, int volume, int pan);
void QueueEffect3D(int sample, int key, int volume, int x, int height, int z);
// Plays, in queue order, every entry with this key; the queue stays as it is.
void FlushEffects(int key);
// The clear message, then one message per entry in queue order, to every peer.
void SendEffectQueue();

// Entries queued now (0 without a sound manager), and entry i.
int QueuedEffectCount();
const QueuedEffect* QueuedEffectAt(int index);
