/*
 * Opens a sound device, keeps its state in one block reached through TheSoundSystem, and converts
 * volume and pan to device units. InitSound shuts down any earlier system, picks a device, then
 * sets up the primary buffer and the speech streamer. Once the block exists, a failure goes
 * through Fail, which undoes the work so far with ShutdownSound. The flags record whether sound,
 * effects and 3D are on; sample loading and playing read them.
 */
#include "media/sound/sound.h"

#include "host/window/message_box.h"
#include "host/system/registry.h"
#include "host/sound/sound.h"
#include "media/commentary/speech_streamer.h"
#include "platform/display/main_window.h"
#include "platform/core/memory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

SoundSystem* TheSoundSystem = nullptr;

namespace {

constexpr char CAPTION[] = "DSound Error";
constexpr char DRIVER_VALUE[] = "DSDriver";

// The copy includes the NUL and is freed with MemFree. Null when memory runs out, so users of a
// node's texts test for it.
char* CopyText(const std::string& text)
{
    auto* copy = static_cast<char*>(MemNew(static_cast<uint32_t>(text.size() + 1)));
    if (copy)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

void FreeDeviceList(SoundDeviceNode* node)
{
    while (node) {
        // Read before the node is freed, since the link goes with it.
        SoundDeviceNode* next = node->next;
        MemFree(node->description);
        MemFree(node->module);
        MemFree(node);
        node = next;
    }
}

// Each device found goes to the front: the list is newest first.
SoundDeviceNode* EnumerateDevices()
{
    SoundDeviceNode* head = nullptr;
    for (const HostSoundDeviceInfo& d : HostListSoundDevices()) {
        auto* node = static_cast<SoundDeviceNode*>(MemNew(sizeof(SoundDeviceNode)));
        // Out of memory ends the search but keeps the devices found so far.
        if (!node)
            break;
        std::memcpy(node->guid, d.id, 16);
        node->description = CopyText(d.description);
        node->module = CopyText(d.module);
        node->next = head;
        head = node;
    }
    return head;
}

// The value read within its stored length: one stored without its NUL is not read past.
int ReadDriverName(std::string* name)
{
    if (!TheAppWindow || !TheAppWindow->installKey.open)
        return 0;
    RegistryType type = RegistryType::STRING;
    uint32_t size = 0;
    // The first call passes no buffer and only asks for the size; the second fetches the value
    // into a buffer of that size.
    if (RegistryQueryValue(TheAppWindow->installKey, DRIVER_VALUE, &type, nullptr, &size) != RegistryResult::OK ||
        size == 0)
        return 0;
    std::vector<char> buffer(size);
    if (RegistryQueryValue(TheAppWindow->installKey, DRIVER_VALUE, &type, buffer.data(), &size) != RegistryResult::OK)
        return 0;
    // The search is bounded by both the returned size and the buffer. If no NUL turns up, the text
    // ends at that bound.
    const auto end = std::find(buffer.begin(), buffer.begin() + std::min<size_t>(size, buffer.size()), '\0');
    name->assign(buffer.begin(), end);
    return 1;
}

// Null means the default device. With no stored name that is silent; a stored name that matches no
// description exactly is noted on stderr with the names found.
const SoundDeviceNode* ChooseDevice(const SoundDeviceNode* list)
{
    std::string wanted;
    if (!ReadDriverName(&wanted))
        return nullptr;
    for (const SoundDeviceNode* n = list; n; n = n->next)
        if (n->description && wanted == n->description)
            return n;
    std::string found;
    for (const SoundDeviceNode* n = list; n; n = n->next)
        found += std::string(found.empty() ? "" : ", ") + "\"" + (n->description ? n->description : "") + "\"";
    std::fprintf(stderr, "birdwood: no sound device is called \"%s\" (found: %s); the default one plays\n",
                 wanted.c_str(), found.empty() ? "none" : found.c_str());
    return nullptr;
}

// Always returns 1, so InitSound can return its result directly. Null text skips the box.
int Fail(const char* text)
{
    if (text)
        HostMessageBox(CAPTION, text);
    ShutdownSound();
    return 1;
}

// The derived fields must agree with the bit depth: 16 bits in stereo give 4 bytes a frame and
// 88200 a second, 8 bits give 2 and 44100.
int SetPrimaryFormat(HostSoundBuffer* primary, uint16_t bits)
{
    HostWaveFormat f;
    f.formatTag = WAVE_FORMAT_PCM;
    f.channels = 2;
    f.samplesPerSec = 22050;
    f.bitsPerSample = bits;
    f.blockAlign = static_cast<uint16_t>((2 * bits) / 8);
    f.avgBytesPerSec = f.samplesPerSec * f.blockAlign;
    return HostSetSoundFormat(primary, &f) == DS_OK;
}

}  // namespace

int InitSound()
{
    ShutdownSound();
    SoundDeviceNode* devices = EnumerateDevices();
    const SoundDeviceNode* chosen = ChooseDevice(devices);
    // Without a chosen device the error value just leads into the fallback below, which tries the
    // default device if any was listed.
    HostResult opened = chosen ? HostOpenSoundDevice(chosen->guid) : DSERR_NODRIVER;
    if (opened != DS_OK)
        opened = devices ? HostOpenSoundDevice(nullptr) : DSERR_NODRIVER;
    // Having no usable device is not an error: 0 is returned with TheSoundSystem still null.
    // HasSoundSystem tells this from a working system.
    if (opened != DS_OK) {
        FreeDeviceList(devices);
        return 0;
    }
    void* block = MemNew(sizeof(SoundSystem));
    if (!block) {
        FreeDeviceList(devices);
        // Closed by hand, because ShutdownSound does nothing while TheSoundSystem is null.
        HostCloseSoundDevice();
        return Fail("Cannot Alloc Data Block");
    }
    // Built inside memory from MemNew, so ShutdownSound calls the destructor itself and then
    // MemFree; delete would not match.
    TheSoundSystem = new (block) SoundSystem{};
    TheSoundSystem->flags.store(SOUND_FLAG_SOUND | SOUND_FLAG_EFFECTS);
    TheSoundSystem->devices = devices;
    // Set before the next step that can fail, so that ShutdownSound closes the device.
    TheSoundSystem->device = 1;
    (void)HostSetSpeakerConfig(DSSPEAKER_STEREO);
    if (HostSetCooperativeLevel(DSSCL_EXCLUSIVE) != DS_OK)
        return Fail("Cannot Set Cooperative Level");
    HostSoundBufferDesc desc;
    desc.flags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D;
    // A primary buffer with 3D control is tried first. If it is refused, a plain one is made and
    // the 3D flag stays clear, so samples load as plain buffers.
    if (HostCreateSoundBuffer(&desc, &TheSoundSystem->primary) == DS_OK) {
        TheSoundSystem->flags.fetch_or(SOUND_FLAG_3D);
    } else {
        desc.flags = DSBCAPS_PRIMARYBUFFER;
        if (HostCreateSoundBuffer(&desc, &TheSoundSystem->primary) != DS_OK)
            return Fail("Cannot Get the Primary Buffer");
    }
    // The 8-bit format is tried only when 16 bits is refused.
    if (!SetPrimaryFormat(TheSoundSystem->primary, 16) && !SetPrimaryFormat(TheSoundSystem->primary, 8))
        return Fail(nullptr);
    TheSoundSystem->speech = CreateSpeechStreamer();
    return 0;
}

void ShutdownSound()
{
    SoundSystem* s = TheSoundSystem;
    if (!s)
        return;
    // Must run while TheSoundSystem is still set, as it finds the system there. The listener and
    // primary buffer are released before the device is closed.
    Release3DListener();
    DestroySpeechStreamer(s->speech);
    s->speech = nullptr;
    HostReleaseSoundBuffer(s->primary);
    s->primary = nullptr;
    if (s->device) {
        (void)HostSetCooperativeLevel(DSSCL_NORMAL);
        HostCloseSoundDevice();
    }
    FreeDeviceList(s->devices);
    TheSoundSystem = nullptr;
    s->~SoundSystem();
    MemFree(s);
}

// Returns 0 only when the listener is on; switching off gives 1, as failures do.
uint8_t Set3DListener(int on)
{
    SoundSystem* s = TheSoundSystem;
    if (!s)
        return 1;
    if (!on) {
        Release3DListener();
        return 1;
    }
    // Queried once and kept, so a repeated call only sets the factors again. They are deferred and
    // wait for a commit, such as the one in SetSoundListener.
    if (!s->listener) {
        if (HostQuerySoundListener(s->primary) != DS_OK)
            return 1;
        s->listener = 1;
    }
    (void)HostSetListenerRolloffFactor(0.0f, DS3D_DEFERRED);
    (void)HostSetListenerDistanceFactor(440.0f, DS3D_DEFERRED);
    s->flags.fetch_or(SOUND_FLAG_3D);
    return 0;
}

int HasSoundSystem()
{
    return TheSoundSystem ? 1 : 0;
}

// Clears the 3D flag even when there was no listener; libraries loaded after this get plain
// buffers.
void Release3DListener()
{
    SoundSystem* s = TheSoundSystem;
    if (!s)
        return;
    if (s->listener)
        HostReleaseSoundListener();
    s->listener = 0;
    s->flags.fetch_and(~SOUND_FLAG_3D);
}

void EnableSound(int on)
{
    if (!TheSoundSystem)
        return;
    // Only the lowest bit counts: 1 and 3 switch sound on, 0 and 2 switch it off. The effects flag
    // is left alone.
    if (on & 1)
        TheSoundSystem->flags.fetch_or(SOUND_FLAG_SOUND);
    else
        TheSoundSystem->flags.fetch_and(~SOUND_FLAG_SOUND);
}

// 1 tells the caller that the buffer was lost and a restore was requested, so the failed call can
// be tried again. Other errors give 0.
int RetryIfBufferLost(HostSoundBuffer* buffer, HostResult result)
{
    if (result != DSERR_BUFFERLOST)
        return 0;
    (void)HostRestoreSoundBuffer(buffer);
    return 1;
}

int32_t SoundAttenuation(int volume)
{
    const int v = std::clamp(volume, 0, 255);
    // Adding 1 avoids dividing by zero. Volume 255 gives 500 - 500 = 0, full level; 127 gives 500
    // - 1000 = -500; 0 to 11 fall below the floor and give -10000, silence.
    return std::clamp(500 - (128000 / (v + 1)), -10000, 0);
}

// Scales -127..127 to the device's -10000..10000, dropping the fraction: 64 gives 5039.
int32_t SoundPan(int pan)
{
    return static_cast<int32_t>((pan * 10000.0) / 127.0);
}

// Each setting is retried on its own, so a buffer lost between the two calls is still handled.
void SetBufferVolumePan(HostSoundBuffer* buffer, int volume, int pan)
{
    if (!buffer)
        return;
    (void)CallRetryingLost(buffer, [&] { return HostSetSoundPan(buffer, SoundPan(pan)); });
    (void)CallRetryingLost(buffer, [&] { return HostSetSoundVolume(buffer, SoundAttenuation(volume)); });
}
