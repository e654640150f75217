/*
 * Aims the 3D listener along a yaw and keeps a small array of deferred sounds in the SoundManager.
 * New entries go in at the write pointer. Flushing and sending walk from the start of the array up
 * to that pointer without moving it; of the functions here, only ClearEffectQueue moves it back.
 * Without a sound manager the queue functions do nothing or report an empty queue.
 */
#include "media/sound/effects.h"

#include "host/sound/sound.h"
#include "media/sound/sound.h"
#include "media/sound/sound_manager.h"
#include "network/game_messages.h"
#include "platform/core/fixed_math.h"

namespace {

// Shifts put the low byte first whatever the machine's own byte order, so both ends of a message
// agree.
void Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t Get32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// All three must be -1 to mean no position: (-1, 0, -1) still plays in 3D.
bool Positional(const QueuedEffect& e)
{
    return !(e.x == -1 && e.y == -1 && e.z == -1);
}

// Both queue functions come through here. The write pointer stands one past the last entry, so it
// equals queueEnd when the array is full.
void Append(const QueuedEffect& e)
{
    SoundManager* m = TheSoundManager;
    if (!m || m->queueSuppressed || m->queueWrite >= m->queueEnd)
        return;
    *m->queueWrite = e;
    ++m->queueWrite;
}

}  // namespace

// Fields go to fixed offsets instead of copying the struct, whose alignment padding would add
// bytes: 4 + 4 + 1 + 1 + 3 * 4 = 22. UnpackQueuedEffect must use the same offsets.
void PackQueuedEffect(const QueuedEffect& e, uint8_t* b)
{
    Put32(b + 0, e.sample);
    Put32(b + 4, e.key);
    b[8] = e.volume;
    b[9] = static_cast<uint8_t>(e.pan);
    Put32(b + 10, static_cast<uint32_t>(e.x));
    Put32(b + 14, static_cast<uint32_t>(e.y));
    Put32(b + 18, static_cast<uint32_t>(e.z));
}

QueuedEffect UnpackQueuedEffect(const uint8_t* b)
{
    QueuedEffect e;
    e.sample = Get32(b + 0);
    e.key = Get32(b + 4);
    e.volume = b[8];
    // The cast restores the sign: a pan of -1 travels as 255.
    e.pan = static_cast<int8_t>(b[9]);
    e.x = static_cast<int32_t>(Get32(b + 10));
    e.y = static_cast<int32_t>(Get32(b + 14));
    e.z = static_cast<int32_t>(Get32(b + 18));
    return e;
}

void SetSoundListener(int32_t x, int32_t, int32_t y, int32_t, int32_t yaw, int32_t)
{
    if (!TheSoundSystem || !TheSoundSystem->listener)
        return;
    // A yaw of 4096 a turn becomes an angle of 65536 a turn: 1024, a quarter, becomes 16384.
    const Angle16 a = static_cast<Angle16>(yaw * 16);
    // Sine and cosine are scaled by 65536, so the division gives a unit vector. Yaw 0 faces (0, 0,
    // 1).
    const float frontX = -static_cast<float>(Sin16(a)) / 65536.0f;
    const float frontZ = static_cast<float>(Cos16(a)) / 65536.0f;
    (void)HostSetListenerPosition(static_cast<float>(x), 0.0f, static_cast<float>(y), DS3D_DEFERRED);
    (void)HostSetListenerOrientation(frontX, 0.0f, frontZ, 0.0f, -1.0f, 0.0f, DS3D_DEFERRED);
    (void)HostSetListenerVelocity(0.0f, 0.0f, 0.0f, DS3D_DEFERRED);
    (void)HostCommitDeferredSettings();
}

void ClearEffectQueue()
{
    SoundManager* m = TheSoundManager;
    if (m && !m->queueSuppressed)
        m->queueWrite = m->queue;
}

void SuppressEffectQueue(uint32_t value)
{
    if (TheSoundManager)
        TheSoundManager->queueSuppressed = value;
}

void QueueEffect(int sample, int key, int volume, int pan)
{
    Append(QueuedEffect{static_cast<uint32_t>(sample), static_cast<uint32_t>(key), static_cast<uint8_t>(volume),
                        static_cast<int8_t>(pan), -1, -1, -1});
}

void QueueEffect3D(int sample, int key, int volume, int x, int height, int z)
{
    Append(QueuedEffect{static_cast<uint32_t>(sample), static_cast<uint32_t>(key), static_cast<uint8_t>(volume), 0, x,
                        height, z});
}

void FlushEffects(int key)
{
    SoundManager* m = TheSoundManager;
    if (!m)
        return;
    for (const QueuedEffect* e = m->queue; e < m->queueWrite; ++e) {
        if (e->key != static_cast<uint32_t>(key))
            continue;
        const int sample = static_cast<int>(e->sample);
        if (Positional(*e))
            PlayEffect3D(sample, e->volume, e->x, e->y, e->z);
        else
            PlayEffect(sample, e->volume, e->pan);
    }
}

void SendEffectQueue()
{
    SoundManager* m = TheSoundManager;
    if (!m)
        return;
    NetSendClearEffects();
    for (const QueuedEffect* e = m->queue; e < m->queueWrite; ++e) {
        uint8_t bytes[QUEUED_EFFECT_BYTES];
        PackQueuedEffect(*e, bytes);
        NetSendQueueEffect(bytes);
    }
}

int QueuedEffectCount()
{
    SoundManager* m = TheSoundManager;
    return m ? static_cast<int>(m->queueWrite - m->queue) : 0;
}

// Points into the live queue: after a clear, the next append can overwrite the entry seen here.
const QueuedEffect* QueuedEffectAt(int index)
{
    SoundManager* m = TheSoundManager;
    if (!m || index < 0 || index >= QueuedEffectCount())
        return nullptr;
    return &m->queue[index];
}
