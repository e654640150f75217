/*
 * Keeps the process's one sound state and carries out device, buffer, 3D and listener calls on it.
 * A call on a buffer builds a Call, which takes the lock and lets the open backend mix up to the
 * present; then the arguments are checked and the state is read or changed. A device must be open
 * before buffers can be made, and a 3D primary must own the listener before listener settings are
 * taken. The lock is not recursive, so code that holds it must not call a function that takes it;
 * backends open and close without it but mix under it.
 */
#include "host/sound/sound.h"

#include "host/system/backend.h"
#include "host/system/clock.h"
#include "host/sound/sound_local.h"

#include <cstring>
#include <memory>

namespace {

// Secondary buffers are owned by mixer.buffers and primaries by this struct; the pointers callers
// hold are borrowed from either list.
struct SoundState {
    std::mutex lock;
    SoundMixer mixer;
    const HostSoundBackend* backend = nullptr;  // set while a device is open
    std::vector<std::unique_ptr<HostSoundBuffer>> primaries;
    HostSoundBuffer* listenerOwner = nullptr;
    uint32_t speakerConfig = DSSPEAKER_STEREO;
    uint32_t cooperativeLevel = DSSCL_NORMAL;
    int faults[static_cast<int>(HostSoundFault::COUNT)] = {};
    int newBuffersLost = 0;
    int restoreFails = 0;
    uint32_t restoreCalls = 0;
    std::vector<HostSoundDeviceInfo> testDevices;
    std::string openName;
    uint32_t openTick = 0;
};

SoundState& State()
{
    static SoundState state;
    return state;
}

int Fault(HostSoundFault f)
{
    return State().faults[static_cast<int>(f)];
}

const HostSoundBackend& Backend()
{
    // Decided anew at each call. SoundState::backend keeps the one that was opened, so closing
    // reaches it even if this choice has changed since.
    return CurrentHostBackend() == HostBackend::SDL ? SdlSoundBackend() : NullSoundBackend();
}

// Holds the lock and brings the device up to now before a call looks at a buffer.
class Call {
public:
    Call() : guard_(State().lock)
    {
        // SDL's version does nothing, as its own thread mixes. The WAV writer mixes what is due,
        // so that a stop or a new volume does not reach back over sound from before the call.
        if (State().backend)
            State().backend->catchUp(State().mixer);
    }

private:
    std::lock_guard<std::mutex> guard_;
};

bool IsPrimary(const HostSoundBuffer* b)
{
    return b && (b->flags & DSBCAPS_PRIMARYBUFFER);
}

bool FormatValid(const HostWaveFormat* f)
{
    if (!f || f->formatTag != WAVE_FORMAT_PCM || (f->channels != 1 && f->channels != 2))
        return false;
    if (f->bitsPerSample != 8 && f->bitsPerSample != 16)
        return false;
    if (f->samplesPerSec < DSBFREQUENCY_MIN || f->samplesPerSec > DSBFREQUENCY_MAX)
        return false;
    // Bytes in one frame, which the other two fields must match: 16-bit stereo at 22050 Hz needs a
    // blockAlign of 4 and 88200 bytes a second.
    const uint32_t align = (f->channels * f->bitsPerSample) / 8;
    return f->blockAlign == align && f->avgBytesPerSec == f->samplesPerSec * align;
}

// A secondary buffer's failure before its operation: lost buffers answer BUFFERLOST.
HostResult Usable(const HostSoundBuffer* b)
{
    // Primaries are given no sample data, so HostPlaySoundBuffer, which accepts one, tests for it
    // before coming here.
    if (!b || IsPrimary(b))
        return DSERR_INVALIDPARAM;
    if (b->lost)
        return DSERR_BUFFERLOST;
    return DS_OK;
}

void ResetListener(SoundMixer& m)
{
    // All three go together; a waiting copy left behind could bring the old settings back at the
    // next commit.
    m.listener = MixListener{};
    m.pendingListener = MixListener{};
    m.listenerPending = 0;
}

// Every change goes to the waiting copy; an immediate one also to the heard listener.
template <class Change>
HostResult ChangeListener(uint32_t apply, Change change)
{
    SoundState& s = State();
    if (!s.listenerOwner)
        return DSERR_INVALIDCALL;
    // The waiting copy has to follow immediate changes too: after an immediate position and a
    // deferred rolloff it holds both, so a commit does not take the position back.
    change(s.mixer.pendingListener);
    if (apply == DS3D_DEFERRED)
        s.mixer.listenerPending = 1;
    else
        change(s.mixer.listener);
    return DS_OK;
}

}  // namespace

std::mutex& HostSoundLock()
{
    return State().lock;
}

SoundMixer& HostSoundMixerLocked()
{
    return State().mixer;
}

const std::vector<HostSoundDeviceInfo>& SoundTestDevices()
{
    return State().testDevices;
}

std::vector<HostSoundDeviceInfo> HostListSoundDevices()
{
    std::vector<HostSoundDeviceInfo> devices;
    Backend().list(devices);
    return devices;
}

// A null id takes the first device listed; otherwise all 16 bytes must match. The mixer is made
// ready, the backend opened, and only then is the device published in the state.
HostResult HostOpenSoundDevice(const uint8_t* id)
{
    SoundState& s = State();
    if (s.backend)
        return DSERR_ALLOCATED;
    if (Fault(id ? HostSoundFault::OPEN_CHOSEN : HostSoundFault::OPEN_DEFAULT))
        return DSERR_NODRIVER;
    const HostSoundBackend& backend = Backend();
    std::vector<HostSoundDeviceInfo> devices;
    backend.list(devices);
    // One past the end means not found. An empty list leaves it there, and of two devices with the
    // same id the later one wins.
    size_t index = devices.size();
    if (!id) {
        index = devices.empty() ? devices.size() : 0;
    } else {
        for (size_t i = 0; i < devices.size(); ++i)
            if (std::memcmp(devices[i].id, id, 16) == 0)
                index = i;
    }
    if (index >= devices.size())
        return DSERR_NODRIVER;
    {
        // Done before the open, because SDL's audio thread may start mixing before open returns.
        // The lock is let go again at the end of the block: that thread needs it.
        std::lock_guard<std::mutex> guard(s.lock);
        s.mixer.outputRate = HOST_SOUND_RATE;
        MixForgetAll(s.mixer);
        ResetListener(s.mixer);
    }
    const uint32_t openTick = HostPeekTickCount();
    if (!backend.open(index, HOST_SOUND_RATE))
        return DSERR_NODRIVER;
    std::lock_guard<std::mutex> guard(s.lock);
    // From here on Call catches the device up; a failed open returns earlier and leaves the state
    // closed.
    s.backend = &backend;
    s.openName = devices[index].description;
    s.openTick = openTick;
    s.speakerConfig = DSSPEAKER_STEREO;
    s.mixer.speakerConfig = DSSPEAKER_STEREO;
    s.cooperativeLevel = DSSCL_NORMAL;
    return DS_OK;
}

void HostCloseSoundDevice()
{
    SoundState& s = State();
    const HostSoundBackend* backend = nullptr;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        backend = s.backend;
        if (backend)
            backend->catchUp(s.mixer);
    }
    if (!backend)
        return;
    // Called without the lock: SDL waits for its audio callback to finish, and the callback waits
    // for this lock, so holding it could block both for ever.
    backend->close();
    std::lock_guard<std::mutex> guard(s.lock);
    s.backend = nullptr;
    s.openName.clear();
    s.openTick = 0;
    MixForgetAll(s.mixer);
    s.primaries.clear();
    s.listenerOwner = nullptr;
    ResetListener(s.mixer);
}

int HostSoundDeviceOpen()
{
    std::lock_guard<std::mutex> guard(State().lock);
    return State().backend ? 1 : 0;
}

uint32_t HostSoundDeviceOpenTick()
{
    std::lock_guard<std::mutex> guard(State().lock);
    return State().openTick;
}

std::string HostOpenSoundDeviceName()
{
    std::lock_guard<std::mutex> guard(State().lock);
    return State().openName;
}

HostResult HostSetSpeakerConfig(uint32_t config)
{
    Call call;
    if (!State().backend)
        return DSERR_UNINITIALIZED;
    State().speakerConfig = config;
    State().mixer.speakerConfig = config;
    return DS_OK;
}

HostResult HostSetCooperativeLevel(uint32_t level)
{
    Call call;
    if (!State().backend)
        return DSERR_UNINITIALIZED;
    if (Fault(HostSoundFault::COOPERATIVE_LEVEL))
        return DSERR_INVALIDPARAM;
    if (level < DSSCL_NORMAL || level > 4)
        return DSERR_INVALIDPARAM;
    State().cooperativeLevel = level;
    return DS_OK;
}

uint32_t HostSpeakerConfig()
{
    std::lock_guard<std::mutex> guard(State().lock);
    return State().speakerConfig;
}

uint32_t HostCooperativeLevel()
{
    std::lock_guard<std::mutex> guard(State().lock);
    return State().cooperativeLevel;
}

HostResult HostCreateSoundBuffer(const HostSoundBufferDesc* desc, HostSoundBuffer** buffer)
{
    Call call;
    SoundState& s = State();
    if (!buffer)
        return DSERR_INVALIDPARAM;
    *buffer = nullptr;
    if (!s.backend)
        return DSERR_UNINITIALIZED;
    if (!desc || desc->size != 20)
        return DSERR_INVALIDPARAM;
    auto b = std::make_unique<HostSoundBuffer>();
    b->flags = desc->flags;
    if (desc->flags & DSBCAPS_PRIMARYBUFFER) {
        if (desc->bufferBytes != 0 || desc->format)
            return DSERR_INVALIDPARAM;
        if (Fault(HostSoundFault::PRIMARY) || ((desc->flags & DSBCAPS_CTRL3D) && Fault(HostSoundFault::PRIMARY_3D)))
            return DSERR_UNSUPPORTED;
        b->format = HostWaveFormat{WAVE_FORMAT_PCM, 2, s.mixer.outputRate, s.mixer.outputRate * 4, 4, 16, 0};
        *buffer = b.get();
        // The caller's pointer was taken before this move empties b. It stays good when the list
        // grows, since only the unique_ptrs move.
        s.primaries.push_back(std::move(b));
        return DS_OK;
    }
    if (!FormatValid(desc->format))
        return DSERR_INVALIDPARAM;
    const uint32_t bytes = desc->bufferBytes;
    // Only whole frames: with 4 bytes a frame, 1000 bytes pass and 1002 do not. FormatValid has
    // run, so blockAlign is not 0.
    if (bytes < DSBSIZE_MIN || bytes > DSBSIZE_MAX || (bytes % desc->format->blockAlign) != 0)
        return DSERR_INVALIDPARAM;
    if ((desc->flags & DSBCAPS_CTRL3D) && desc->format->channels != 1)
        return DSERR_INVALIDPARAM;
    b->format = *desc->format;
    // Silence: 0x80 in 8-bit samples, 0 in 16-bit ones.
    b->data.assign(bytes, desc->format->bitsPerSample == 8 ? 0x80 : 0);
    b->serial = s.mixer.nextSerial++;
    b->lost = s.newBuffersLost;
    *buffer = b.get();
    s.mixer.buffers.push_back(std::move(b));
    return DS_OK;
}

void HostReleaseSoundBuffer(HostSoundBuffer* buffer)
{
    if (!buffer)
        return;
    Call call;
    SoundState& s = State();
    // The buffer is in one list at most, so the other pass finds nothing. Returning right after
    // the erase matters, as the iterator is no longer valid.
    auto drop = [buffer](std::vector<std::unique_ptr<HostSoundBuffer>>& list) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == buffer) {
                list.erase(it);
                return;
            }
    };
    if (s.listenerOwner == buffer) {
        s.listenerOwner = nullptr;
        ResetListener(s.mixer);
    }
    // Has to come before the drops, which free the buffer the mixer may still refer to.
    MixForget(s.mixer, buffer);
    drop(s.mixer.buffers);
    drop(s.primaries);
}

HostResult HostSetSoundFormat(HostSoundBuffer* primary, const HostWaveFormat* format)
{
    Call call;
    if (!IsPrimary(primary))
        return DSERR_INVALIDCALL;
    if (!FormatValid(format))
        return DSERR_INVALIDPARAM;
    if (format->bitsPerSample == 16 && Fault(HostSoundFault::FORMAT_16))
        return DSERR_BADFORMAT;
    if (format->bitsPerSample == 8 && Fault(HostSoundFault::FORMAT_8))
        return DSERR_BADFORMAT;
    primary->format = *format;
    // The primary's rate becomes the rate of the whole mix. Channels and sample size are stored in
    // the buffer but not passed to the mixer here.
    State().mixer.outputRate = format->samplesPerSec;
    return DS_OK;
}

uint32_t HostSoundOutputRate()
{
    std::lock_guard<std::mutex> guard(State().lock);
    return State().mixer.outputRate;
}

// Hands out pointers straight into the buffer's data, in two parts when the range runs past the
// end: of 1000 bytes, 300 from offset 900 become 100 at 900 and 200 at 0.
HostResult HostLockSoundBuffer(HostSoundBuffer* b, uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1,
                               void** part2, uint32_t* bytes2, uint32_t flags)
{
    Call call;
    if (!part1 || !bytes1)
        return DSERR_INVALIDPARAM;
    *part1 = nullptr;
    *bytes1 = 0;
    if (part2)
        *part2 = nullptr;
    if (bytes2)
        *bytes2 = 0;
    if (const HostResult r = Usable(b); r != DS_OK)
        return r;
    const uint32_t size = static_cast<uint32_t>(b->data.size());
    if (flags & DSBLOCK_ENTIREBUFFER)
        bytes = size;
    if (flags & DSBLOCK_FROMWRITECURSOR) {
        // The high 32 bits of position count whole frames, the low 32 the fraction; frame 100 at 4
        // bytes a frame is byte 400.
        const uint32_t play = static_cast<uint32_t>((b->position >> 32) * b->format.blockAlign);
        // Replaces the offset passed in. A stopped buffer gets no lead, so its write cursor is its
        // play cursor.
        offset = b->playing ? (play + MixWriteLead(State().mixer, *b)) % size : play;
    }
    if (offset >= size || bytes == 0 || bytes > size)
        return DSERR_INVALIDPARAM;
    const uint32_t first = std::min(bytes, size - offset);
    // The range wraps but the caller gave no place for the second part; refused while the results
    // are still cleared.
    if (first < bytes && (!part2 || !bytes2))
        return DSERR_INVALIDPARAM;
    *part1 = b->data.data() + offset;
    *bytes1 = first;
    if (first < bytes) {
        *part2 = b->data.data();
        *bytes2 = bytes - first;
    }
    return DS_OK;
}

// Nothing is copied back, since the caller wrote into the data itself; the parts are only checked
// to lie within it. A buffer lost since the lock still passes.
HostResult HostUnlockSoundBuffer(HostSoundBuffer* b, void* part1, uint32_t bytes1, void* part2, uint32_t bytes2)
{
    Call call;
    if (!b || IsPrimary(b))
        return DSERR_INVALIDPARAM;
    auto inside = [b](void* p, uint32_t n) {
        if (!p)
            return n == 0;
        const uint8_t* start = b->data.data();
        const uint8_t* q = static_cast<const uint8_t*>(p);
        // n is compared first so that size - n cannot wrap. In 1000 bytes, 100 at offset 900 pass
        // (900 <= 900) and 101 do not (900 <= 899).
        return q >= start && n <= b->data.size() && static_cast<size_t>(q - start) <= b->data.size() - n;
    };
    return (inside(part1, bytes1) && inside(part2, bytes2)) ? DS_OK : DSERR_INVALIDPARAM;
}

HostResult HostPlaySoundBuffer(HostSoundBuffer* b, uint32_t flags)
{
    Call call;
    if (IsPrimary(b))
        return DS_OK;
    if (const HostResult r = Usable(b); r != DS_OK)
        return r;
    MixPlay(State().mixer, *b, (flags & DSBPLAY_LOOPING) ? 1 : 0);
    return DS_OK;
}

HostResult HostStopSoundBuffer(HostSoundBuffer* b)
{
    Call call;
    if (IsPrimary(b))
        return DS_OK;
    // No Usable here, so a lost buffer can still be stopped. The position is kept.
    if (!b)
        return DSERR_INVALIDPARAM;
    b->playing = 0;
    return DS_OK;
}

HostResult HostSetSoundVolume(HostSoundBuffer* b, int32_t volume)
{
    Call call;
    if (const HostResult r = Usable(b); r != DS_OK)
        return r;
    if (!(b->flags & DSBCAPS_CTRLVOLUME))
        return DSERR_CONTROLUNAVAIL;
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX)
        return DSERR_INVALIDPARAM;
    b->volume = volume;
    return DS_OK;
}

HostResult HostSetSoundPan(HostSoundBuffer* b, int32_t pan)
{
    Call call;
    if (const HostResult r = Usable(b); r != DS_OK)
        return r;
    if (!(b->flags & DSBCAPS_CTRLPAN))
        return DSERR_CONTROLUNAVAIL;
    if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT)
        return DSERR_INVALIDPARAM;
    b->pan = pan;
    return DS_OK;
}

HostResult HostSetSoundFrequency(HostSoundBuffer* b, uint32_t hz)
{
    Call call;
    if (const HostResult r = Usable(b); r != DS_OK)
        return r;
    if (!(b->flags & DSBCAPS_CTRLFREQUENCY))
        return DSERR_CONTROLUNAVAIL;
    // DSBFREQUENCY_ORIGINAL is let through by name, as it is not a rate within the range.
    if (hz != DSBFREQUENCY_ORIGINAL && (hz < DSBFREQUENCY_MIN || hz > DSBFREQUENCY_MAX))
        return DSERR_INVALIDPARAM;
    b->frequency = hz;
    return DS_OK;
}

HostResult HostGetSoundVolume(HostSoundBuffer* b, int32_t* volume)
{
    Call call;
    if (!b || !volume || IsPrimary(b))
        return DSERR_INVALIDPARAM;
    if (!(b->flags & DSBCAPS_CTRLVOLUME))
        return DSERR_CONTROLUNAVAIL;
    *volume = b->volume;
    return DS_OK;
}

HostResult HostGetSoundPan(HostSoundBuffer* b, int32_t* pan)
{
    Call call;
    if (!b || !pan || IsPrimary(b))
        return DSERR_INVALIDPARAM;
    if (!(b->flags & DSBCAPS_CTRLPAN))
        return DSERR_CONTROLUNAVAIL;
    *pan = b->pan;
    return DS_OK;
}

HostResult HostGetSoundStatus(HostSoundBuffer* b, uint32_t* status)
{
    Call call;
    if (!b || !status)
        return DSERR_INVALIDPARAM;
    uint32_t s = 0;
    if (b->playing)
        s |= DSBSTATUS_PLAYING | (b->looping ? DSBSTATUS_LOOPING : 0);
    if (b->lost)
        s |= DSBSTATUS_BUFFERLOST;
    *status = s;
    return DS_OK;
}

HostResult HostGetSoundPosition(HostSoundBuffer* b, uint32_t* play, uint32_t* write)
{
    Call call;
    if (const HostResult r = Usable(b); r != DS_OK)
        return r;
    const uint32_t size = static_cast<uint32_t>(b->data.size());
    const uint32_t at = static_cast<uint32_t>((b->position >> 32) * b->format.blockAlign);
    if (play)
        *play = at;
    // Wraps at the end: in 1000 bytes, play at 900 with a lead of 200 gives write at 100.
    if (write)
        *write = b->playing ? (at + MixWriteLead(State().mixer, *b)) % size : at;
    return DS_OK;
}

HostResult HostSetSoundPosition(HostSoundBuffer* b, uint32_t position)
{
    Call call;
    if (const HostResult r = Usable(b); r != DS_OK)
        return r;
    if (position >= b->data.size())
        return DSERR_INVALIDPARAM;
    // Rounds down to a whole frame and clears the fraction: byte 403 at 4 bytes a frame becomes
    // frame 100, which reads back as 400.
    b->position = static_cast<uint64_t>(position / b->format.blockAlign) << 32;
    return DS_OK;
}

HostResult HostRestoreSoundBuffer(HostSoundBuffer* b)
{
    Call call;
    if (!b)
        return DSERR_INVALIDPARAM;
    // Counted before the failure test, so refused attempts show in SoundRestoreCallsForTest as
    // well.
    ++State().restoreCalls;
    if (State().restoreFails)
        return DSERR_BUFFERLOST;
    b->lost = 0;
    return DS_OK;
}

HostResult HostQuery3DBuffer(HostSoundBuffer* b)
{
    Call call;
    if (!b || IsPrimary(b) || !(b->flags & DSBCAPS_CTRL3D) || Fault(HostSoundFault::BUFFER_3D))
        return E_NOINTERFACE_RESULT;
    return DS_OK;
}

HostResult HostSet3DMode(HostSoundBuffer* b, uint32_t mode, uint32_t apply)
{
    Call call;
    if (!b || !(b->flags & DSBCAPS_CTRL3D) || mode > DS3DMODE_DISABLE)
        return DSERR_INVALIDPARAM;
    // A deferred mode waits beside the current one, which HostGet3DMode goes on reporting. An
    // immediate one leaves a waiting mode and its flag as they are.
    if (apply == DS3D_DEFERRED) {
        b->pendingMode = mode;
        b->modePending = 1;
    } else {
        b->mode = mode;
    }
    return DS_OK;
}

HostResult HostSet3DPosition(HostSoundBuffer* b, float x, float y, float z, uint32_t apply)
{
    Call call;
    if (!b || !(b->flags & DSBCAPS_CTRL3D))
        return DSERR_INVALIDPARAM;
    if (apply == DS3D_DEFERRED) {
        b->pendingPosition = {x, y, z};
        b->positionPending = 1;
    } else {
        b->position3D = {x, y, z};
    }
    return DS_OK;
}

HostResult HostGet3DMode(HostSoundBuffer* b, uint32_t* mode)
{
    Call call;
    if (!b || !mode || !(b->flags & DSBCAPS_CTRL3D))
        return DSERR_INVALIDPARAM;
    *mode = b->mode;
    return DS_OK;
}

HostResult HostQuerySoundListener(HostSoundBuffer* primary)
{
    Call call;
    if (!IsPrimary(primary) || !(primary->flags & DSBCAPS_CTRL3D) || Fault(HostSoundFault::LISTENER))
        return E_NOINTERFACE_RESULT;
    // Settings are reset only when the listener was free; asking again, even through another
    // primary, keeps them and moves the ownership.
    if (!State().listenerOwner)
        ResetListener(State().mixer);
    State().listenerOwner = primary;
    return DS_OK;
}

void HostReleaseSoundListener()
{
    Call call;
    State().listenerOwner = nullptr;
    ResetListener(State().mixer);
}

HostResult HostSetListenerPosition(float x, float y, float z, uint32_t apply)
{
    Call call;
    return ChangeListener(apply, [&](MixListener& l) { l.position = {x, y, z}; });
}

HostResult HostSetListenerOrientation(float fx, float fy, float fz, float tx, float ty, float tz, uint32_t apply)
{
    Call call;
    return ChangeListener(apply, [&](MixListener& l) {
        l.front = {fx, fy, fz};
        l.top = {tx, ty, tz};
    });
}

HostResult HostSetListenerVelocity(float x, float y, float z, uint32_t apply)
{
    Call call;
    return ChangeListener(apply, [&](MixListener& l) { l.velocity = {x, y, z}; });
}

HostResult HostSetListenerRolloffFactor(float factor, uint32_t apply)
{
    Call call;
    if (factor < 0.0f || factor > 10.0f)
        return DSERR_INVALIDPARAM;
    return ChangeListener(apply, [&](MixListener& l) { l.rolloff = factor; });
}

HostResult HostSetListenerDistanceFactor(float factor, uint32_t apply)
{
    Call call;
    // Written as a negated test so that NaN is refused too.
    if (!(factor > 0.0f))
        return DSERR_INVALIDPARAM;
    return ChangeListener(apply, [&](MixListener& l) { l.distanceFactor = factor; });
}

HostResult HostCommitDeferredSettings()
{
    Call call;
    // Needs a listener even when only buffers have settings waiting.
    if (!State().listenerOwner)
        return DSERR_INVALIDCALL;
    MixCommit(State().mixer);
    return DS_OK;
}

void HostSoundSetApplicationActive(int active)
{
    Call call;
    State().mixer.applicationActive = active ? 1 : 0;
}

void HostSoundFramePresented()
{
    Call call;
    if (State().backend)
        State().backend->framePresented(State().mixer);
}

void SetHostSoundFaultForTest(HostSoundFault fault, int on)
{
    std::lock_guard<std::mutex> guard(State().lock);
    State().faults[static_cast<int>(fault)] = on;
}

void SetSoundBuffersLostForTest(int lost, int now, int restoreFails)
{
    std::lock_guard<std::mutex> guard(State().lock);
    SoundState& s = State();
    s.newBuffersLost = lost;
    s.restoreFails = restoreFails;
    // Works both ways: lost 0 with now set makes the existing secondary buffers usable again.
    if (now)
        for (auto& b : s.mixer.buffers)
            b->lost = lost;
}

void AddSoundDeviceForTest(const char* description, const char* module)
{
    std::lock_guard<std::mutex> guard(State().lock);
    HostSoundDeviceInfo info;
    // Counts from 1, low byte first: the third device gets 7E 03 00, the 256th 7E 00 01.
    const size_t n = State().testDevices.size() + 1;
    info.id[0] = 0x7E;
    info.id[1] = static_cast<uint8_t>(n);
    info.id[2] = static_cast<uint8_t>(n >> 8);
    info.description = description ? description : "";
    info.module = module ? module : "";
    State().testDevices.push_back(info);
}

void RenderSoundForTest(uint32_t frames, std::vector<int16_t>& out)
{
    // A plain guard instead of Call, so no catch-up mixes frames the test did not ask for.
    std::lock_guard<std::mutex> guard(State().lock);
    const size_t at = out.size();
    out.resize(at + (static_cast<size_t>(frames) * 2));
    MixRender(State().mixer, out.data() + at, frames);
}

uint32_t SoundRestoreCallsForTest()
{
    std::lock_guard<std::mutex> guard(State().lock);
    return State().restoreCalls;
}

void ResetSoundForTest()
{
    // Takes the lock itself, so it has to run before the guard.
    HostCloseSoundDevice();
    std::lock_guard<std::mutex> guard(State().lock);
    SoundState& s = State();
    for (int& f : s.faults)
        f = 0;
    s.newBuffersLost = 0;
    s.restoreFails = 0;
    s.restoreCalls = 0;
    s.testDevices.clear();
    s.mixer = SoundMixer{};
    NullSoundReset();
}
