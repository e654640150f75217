// The sound device: a list of devices, one open device with its primary buffer, secondary
// buffers mixed in software, 3D buffers and one listener. Calls answer with the sound
// codes of result_codes.h, as the interface the game was written against.
//
// Backends: sdl plays the mix through SDL's audio (22050 Hz, 16-bit stereo, 256-frame
// blocks; SDL converts for the hardware). null has no device unless BIRDWOOD_SOUND names
// a WAV file: then one device, "Birdwood WAV file", whose mix is written to that file in
// step with the host clock (16-bit stereo PCM). Before every buffer call, at every
// presented frame and at close the file is brought up to floor((now - opening) x rate /
// 1000) frames, so a run on the virtual clock writes the same sound every time.
//
// Every call is safe from any thread: one lock guards the mixer.
#pragma once

#include "host/system/result_codes.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr HostResult DS_OK = 0;

// Buffer capabilities.
inline constexpr uint32_t DSBCAPS_PRIMARYBUFFER = 0x00000001;
inline constexpr uint32_t DSBCAPS_STATIC = 0x00000002;
inline constexpr uint32_t DSBCAPS_LOCSOFTWARE = 0x00000008;
inline constexpr uint32_t DSBCAPS_CTRL3D = 0x00000010;
inline constexpr uint32_t DSBCAPS_CTRLFREQUENCY = 0x00000020;
inline constexpr uint32_t DSBCAPS_CTRLPAN = 0x00000040;
inline constexpr uint32_t DSBCAPS_CTRLVOLUME = 0x00000080;
inline constexpr uint32_t DSBCAPS_GLOBALFOCUS = 0x00008000;

inline constexpr uint32_t DSBPLAY_LOOPING = 0x1;
inline constexpr uint32_t DSBSTATUS_PLAYING = 0x1;
inline constexpr uint32_t DSBSTATUS_BUFFERLOST = 0x2;
inline constexpr uint32_t DSBSTATUS_LOOPING = 0x4;
inline constexpr uint32_t DSBLOCK_FROMWRITECURSOR = 0x1;
inline constexpr uint32_t DSBLOCK_ENTIREBUFFER = 0x2;

inline constexpr int32_t DSBVOLUME_MIN = -10000;
inline constexpr int32_t DSBVOLUME_MAX = 0;
inline constexpr int32_t DSBPAN_LEFT = -10000;
inline constexpr int32_t DSBPAN_RIGHT = 10000;
inline constexpr uint32_t DSBFREQUENCY_ORIGINAL = 0;
inline constexpr uint32_t DSBFREQUENCY_MIN = 100;
inline constexpr uint32_t DSBFREQUENCY_MAX = 100000;
inline constexpr uint32_t DSBSIZE_MIN = 4;
inline constexpr uint32_t DSBSIZE_MAX = 16u * 1024u * 1024u;

inline constexpr uint32_t DSSCL_NORMAL = 1;
inline constexpr uint32_t DSSCL_PRIORITY = 2;
inline constexpr uint32_t DSSCL_EXCLUSIVE = 3;
inline constexpr uint32_t DSSPEAKER_HEADPHONE = 1;
inline constexpr uint32_t DSSPEAKER_MONO = 2;
inline constexpr uint32_t DSSPEAKER_QUAD = 3;
inline constexpr uint32_t DSSPEAKER_STEREO = 4;
inline constexpr uint32_t DSSPEAKER_SURROUND = 5;

inline constexpr uint32_t DS3DMODE_NORMAL = 0;
inline constexpr uint32_t DS3DMODE_HEADRELATIVE = 1;
inline constexpr uint32_t DS3DMODE_DISABLE = 2;
inline constexpr uint32_t DS3D_IMMEDIATE = 0;
inline constexpr uint32_t DS3D_DEFERRED = 1;

inline constexpr uint16_t WAVE_FORMAT_PCM = 1;
inline constexpr uint32_t HOST_SOUND_RATE = 22050;          // the device's rate
inline constexpr uint32_t HOST_SOUND_BLOCK_FRAMES = 256;    // frames per device block
inline constexpr int HOST_SOUND_MIXED_BUFFERS = 32;         // loudest buffers heard at once

// The 18-byte wave format of a buffer.
struct HostWaveFormat {
    uint16_t formatTag = 0;  // 1: PCM, the only one accepted
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

// What a buffer is made with; size must be 20.
struct HostSoundBufferDesc {
    uint32_t size = 20;
    uint32_t flags = 0;
    uint32_t bufferBytes = 0;  // 0 for the primary buffer
    uint32_t reserved = 0;
    const HostWaveFormat* format = nullptr;  // null for the primary buffer
};

struct HostSoundDeviceInfo {
    uint8_t id[16] = {};
    std::string description;
    std::string module;
};

// A primary or secondary buffer; its 3D interface is the same handle.
struct HostSoundBuffer;

// The devices of this machine, in the backend's order.
std::vector<HostSoundDeviceInfo> HostListSoundDevices();

// Opens the device with the id (null: the first one). DSERR_NODRIVER when there is none
// or it cannot be opened (a line on stderr says why); DSERR_ALLOCATED while one is open.
[[nodiscard]] HostResult HostOpenSoundDevice(const uint8_t* id);
// Releases every buffer and closes the device; nothing when none is open.
void HostCloseSoundDevice();
int HostSoundDeviceOpen();
// The host tick at which the open device was opened (0 when none is open).
uint32_t HostSoundDeviceOpenTick();
// The description of the open device; empty when none is open.
std::string HostOpenSoundDeviceName();

// The cooperative level is only stored; of the speaker codes, mono mixes both sides to
// their mean and every other code mixes stereo.
[[nodiscard]] HostResult HostSetSpeakerConfig(uint32_t config);
[[nodiscard]] HostResult HostSetCooperativeLevel(uint32_t level);
uint32_t HostSpeakerConfig();
uint32_t HostCooperativeLevel();

// Creates a buffer (refused with DSERR_INVALIDPARAM unless the description is whole: PCM,
// 1 or 2 channels of 8 or 16 bits, 100..100000 Hz with matching block align and byte rate,
// 4 bytes to 16 MiB of whole blocks, no 3D with stereo). New buffers are silent.
[[nodiscard]] HostResult HostCreateSoundBuffer(const HostSoundBufferDesc* desc, HostSoundBuffer** buffer);
// Releases a buffer (a playing one stops); null is ignored.
void HostReleaseSoundBuffer(HostSoundBuffer* buffer);

// Primary buffer only: the output rate of the mix.
[[nodiscard]] HostResult HostSetSoundFormat(HostSoundBuffer* primary, const HostWaveFormat* format);
uint32_t HostSoundOutputRate();

// Secondary buffers.
[[nodiscard]] HostResult HostLockSoundBuffer(HostSoundBuffer* buffer, uint32_t offset, uint32_t bytes, void** part1,
                                             uint32_t* bytes1, void** part2, uint32_t* bytes2, uint32_t flags);
[[nodiscard]] HostResult HostUnlockSoundBuffer(HostSoundBuffer* buffer, void* part1, uint32_t bytes1, void* part2,
                                               uint32_t bytes2);
// Starts playing from the current position; a playing buffer only takes the new looping.
[[nodiscard]] HostResult HostPlaySoundBuffer(HostSoundBuffer* buffer, uint32_t flags);
// Stops and keeps the position.
[[nodiscard]] HostResult HostStopSoundBuffer(HostSoundBuffer* buffer);
[[nodiscard]] HostResult HostSetSoundVolume(HostSoundBuffer* buffer, int32_t volume);  // -10000..0, CTRLVOLUME
[[nodiscard]] HostResult HostSetSoundPan(HostSoundBuffer* buffer, int32_t pan);        // +-10000, CTRLPAN
[[nodiscard]] HostResult HostSetSoundFrequency(HostSoundBuffer* buffer, uint32_t hz);  // 0 or 100..100000
[[nodiscard]] HostResult HostGetSoundVolume(HostSoundBuffer* buffer, int32_t* volume);
[[nodiscard]] HostResult HostGetSoundPan(HostSoundBuffer* buffer, int32_t* pan);
[[nodiscard]] HostResult HostGetSoundStatus(HostSoundBuffer* buffer, uint32_t* status);
// Byte positions: the play cursor, and the write cursor one device block ahead.
[[nodiscard]] HostResult HostGetSoundPosition(HostSoundBuffer* buffer, uint32_t* play, uint32_t* write);
[[nodiscard]] HostResult HostSetSoundPosition(HostSoundBuffer* buffer, uint32_t position);
[[nodiscard]] HostResult HostRestoreSoundBuffer(HostSoundBuffer* buffer);

// 3D buffers (made with CTRL3D): DS_OK, or E_NOINTERFACE for a buffer without 3D.
[[nodiscard]] HostResult HostQuery3DBuffer(HostSoundBuffer* buffer);
[[nodiscard]] HostResult HostSet3DMode(HostSoundBuffer* buffer, uint32_t mode, uint32_t apply);
[[nodiscard]] HostResult HostSet3DPosition(HostSoundBuffer* buffer, float x, float y, float z, uint32_t apply);
[[nodiscard]] HostResult HostGet3DMode(HostSoundBuffer* buffer, uint32_t* mode);

// The listener, from a primary buffer made with CTRL3D (else E_NOINTERFACE).
[[nodiscard]] HostResult HostQuerySoundListener(HostSoundBuffer* primary);
void HostReleaseSoundListener();
[[nodiscard]] HostResult HostSetListenerPosition(float x, float y, float z, uint32_t apply);
[[nodiscard]] HostResult HostSetListenerOrientation(float frontX, float frontY, float frontZ, float topX, float topY,
                                                    float topZ, uint32_t apply);
[[nodiscard]] HostResult HostSetListenerVelocity(float x, float y, float z, uint32_t apply);
[[nodiscard]] HostResult HostSetListenerRolloffFactor(float factor, uint32_t apply);
[[nodiscard]] HostResult HostSetListenerDistanceFactor(float factor, uint32_t apply);
[[nodiscard]] HostResult HostCommitDeferredSettings();

// Whether the application has the foreground (the window layer reports ACTIVATE):
// while not, buffers without DSBCAPS_GLOBALFOCUS are muted.
void HostSoundSetApplicationActive(int active);
// The window layer calls this for every presented frame (the WAV file catches up).
void HostSoundFramePresented();

// Tests: faults of the device's steps, lost buffers, and devices that mix to memory.
enum class HostSoundFault {
    OPEN_CHOSEN,        // opening a device by its id fails
    OPEN_DEFAULT,       // opening the default device fails
    COOPERATIVE_LEVEL,
    PRIMARY_3D,         // a primary buffer with CTRL3D is refused
    PRIMARY,            // any primary buffer is refused
    FORMAT_16,          // a 16-bit primary format is refused
    FORMAT_8,           // an 8-bit primary format is refused
    LISTENER,           // the listener query fails
    BUFFER_3D,          // the 3D query of secondary buffers fails
    COUNT,
};
void SetHostSoundFaultForTest(HostSoundFault fault, int on);
// Every buffer made from now on (and every existing one when now is set) reports
// DSERR_BUFFERLOST until restored; with restoreFails set, Restore fails too.
void SetSoundBuffersLostForTest(int lost, int now, int restoreFails);
// A device the null backend lists after the WAV file; its mix goes to memory only.
void AddSoundDeviceForTest(const char* description, const char* module);
// Renders frames of the open memory device (16-bit stereo) and appends them to out.
void RenderSoundForTest(uint32_t frames, std::vector<int16_t>& out);
// Counts of calls that reach a buffer, for tests of bounded retries.
uint32_t SoundRestoreCallsForTest();
// Closes the device and forgets every test setting.
void ResetSoundForTest();
